/*
 * Implements the core's window view with Qt widgets. The constructor builds the controls from
 * Table through the control set, gives the game list its model, adds the status panels and routes
 * the widgets' signals to the controller. Only then does it start the controller, so whatever the
 * controller shows at start lands on a list that has its model and is connected. The controller
 * then drives the window through the View overrides, which turn its UTF-16 text into QString and
 * its line numbers into model rows.
 */
#include "qt/main_window.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "qt/about_box.h"
#include "qt/check_box.h"
#include "qt/elided_label.h"
#include "qt/fonts.h"
#include "qt/game_list_model.h"
#include "qt/game_list_view.h"
#include "qt/icons.h"
#include "qt/message_box.h"
#include "qt/mouse_down_button.h"
#include "qt/text.h"
#include "qt/twips.h"

using namespace main_window;

namespace
{

// A plain widget is a filler to a screen reader, which announces windows by their frame role
// and title as they open or come back to the front: the main window says it is a window.
QAccessibleInterface *accessibleWindow(const QString &className, QObject *object)
{
    // The factory is asked about every object, so it matches by class name; returning null leaves
    // every other class to the toolkit's own interfaces.
    if (className == QLatin1String(MainWindow::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

// Buttons beyond the three the core names, such as Qt::BackButton, all become Other.
MouseButton MouseButtonOf(Qt::MouseButton button)
{
    switch (button)
    {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Other;
    }
}

MainWindow::MainWindow(System &system, std::u16string appFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      games_(new GameListModel(this)),
      controls_(Table, this),
      controller_(*this, system, std::move(appFolder))
{
    // A static set by a comma expression installs the factory once per process, however many
    // windows are made.
    static const bool accessibleAsWindow = (QAccessible::installFactory(&accessibleWindow), true);
    Q_UNUSED(accessibleAsWindow);
    setObjectName(QLatin1String(Table.name));
    setWindowTitle(QText(Table.caption));
    setWindowIcon(ProgramIcon());
    setFont(FontFor(Table.font));
    // The size from the table is only a start: createStatusPanels may make the window taller.
    setFixedSize(Px(Table.clientWidth), Px(Table.clientHeight));

    GameListView *list = gameList();
    list->setModel(games_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows all share one font, so the view may measure one row and size the rest alike, which
    // spares sizing thousands of lines.
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text wider than the list is cut at its edge, with no ellipsis and no sideways scrolling.
    list->setTextElideMode(Qt::ElideNone);
    list->setWordWrap(false);
    createStatusPanels();
    connectControls();
    controller_.start();

    // Centred on the available area: a 400 x 300 window and a 1920 x 1040 area at the origin have
    // centres (199, 149) and (959, 519), which put the window at (760, 370).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::createStatusPanels()
{
    auto *bar = controls_.get<QStatusBar>(StatusBar);
    for (const int panel : {FileNamePanel, SystemPanel})
    {
        // Each label's object name is its panel key, which statusPanel later looks up.
        auto *label = new ElidedLabel(QText(StatusPanelsAtStart[panel]), bar);
        label->setObjectName(QText(StatusPanelKeys[panel]));
        label->setTextFormat(Qt::PlainText);
        statusPanels_[panel] = label;
    }
    // With no least width and a stretch of 1, the file name panel takes what is left of the bar
    // and elides, rather than pushing the system panel out.
    statusPanels_[FileNamePanel]->setMinimumWidth(0);
    bar->addWidget(statusPanels_[FileNamePanel], 1);
    statusPanels_[SystemPanel]->setAlignment(Qt::AlignCenter);
    statusPanels_[SystemPanel]->setFixedWidth(Px(SystemPanelWidth));
    bar->addPermanentWidget(statusPanels_[SystemPanel]);
    // Where the panels' letters need more than the bar's place leaves, the bar grows downwards,
    // and the window with it: every other control keeps its place.
    bar->layout()->activate();
    // The layout is activated first so the hint counts the panels just added. For a 20-pixel bar
    // whose hint asks 24, grow is 4 and the window becomes 4 pixels taller; a smaller hint gives
    // 0.
    const int grow = std::max(0, bar->minimumSizeHint().height() - bar->height());
    bar->resize(bar->width(), bar->height() + grow);
    setFixedSize(width(), height() + grow);
}

void MainWindow::connectControls()
{
    connect(gameList()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { controller_.onSelectionChanged(); });
    connect(gameList(), &GameListView::mouseDown, this,
            [this](Qt::MouseButton button)
            { controller_.onGameListMouseDown(MouseButtonOf(button)); });
    connect(gameList(), &GameListView::lineDoubleClicked, this,
            [this] { controller_.onLineDoubleClicked(); });
    connect(controls_.get<QPushButton>(AboutButton), &QPushButton::clicked, this,
            [this] { controller_.onAboutClicked(); });
    connect(controls_.get<MouseDownButton>(PlayButton), &MouseDownButton::mouseDown, this,
            [this](Qt::MouseButton button) { controller_.onPlayPressed(MouseButtonOf(button)); });
}

QLabel *MainWindow::statusPanel(const QString &key) const
{
    // Only the bar's direct children are searched; an unknown key gives null.
    return controls_.get<QStatusBar>(StatusBar)->findChild<QLabel *>(key,
                                                                     Qt::FindDirectChildrenOnly);
}

GameListView *MainWindow::gameList() const
{
    return controls_.get<GameListView>(GameList);
}

void MainWindow::showLines(const GameLines &lines)
{
    games_->showLines(lines);
}

void MainWindow::select(std::size_t line)
{
    gameList()->setCurrentIndex(games_->index(int(line)));
}

std::optional<std::size_t> MainWindow::selectedLine() const
{
    const QModelIndexList selected = gameList()->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    return std::size_t(selected.first().row());
}

void MainWindow::setText(Control control, std::u16string_view text)
{
    controls_.setText(control, QText(text));
}

void MainWindow::setStatusText(StatusPanel panel, std::u16string_view text)
{
    statusPanels_[panel]->setText(QText(text));
}

void MainWindow::setCheckState(Control control, CheckState state)
{
    controls_.get<CheckBox>(control)->setState(state);
}

LauncherSettings MainWindow::launcherSettings() const
{
    LauncherSettings settings;
    settings.useOther = controls_.get<CheckBox>(UseOtherBox)->state();
    settings.otherCommand = U16(controls_.get<QLineEdit>(OtherCommandBox)->text());
    settings.emulatorArguments = U16(controls_.get<QLineEdit>(OptionsBox)->text());
    return settings;
}

void MainWindow::showAboutBox(System &system, std::u16string_view appFolder)
{
    // Built for each showing and gone once closed, so it never holds stale state.
    AboutBox box(system, std::u16string(appFolder), this);
    box.exec();
}

void MainWindow::showText(std::u16string_view text)
{
    ShowMessage(this, text);
}
