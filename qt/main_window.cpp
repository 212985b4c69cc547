#include "qt/main_window.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "launcher/launcher_settings.h"
#include "launcher/main_window.h"
#include "launcher/play_action.h"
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
    if (className == QLatin1String(MainWindow::staticMetaObject.className()) &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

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

MainWindow::MainWindow(std::u16string appFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appFolder_(std::move(appFolder)),
      games_(new GameListModel(this)),
      controls_(Table, this)
{
    static const bool accessibleAsWindow = (QAccessible::installFactory(&accessibleWindow), true);
    Q_UNUSED(accessibleAsWindow);
    setObjectName(QLatin1String(Table.name));
    setWindowTitle(QText(Table.caption));
    setWindowIcon(ProgramIcon());
    setFont(FontFor(Table.font));
    setFixedSize(Px(Table.clientWidth), Px(Table.clientHeight));

    GameListView *list = gameList();
    list->setModel(games_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    list->setWordWrap(false);
    createStatusPanels();
    connectControls();
    load();

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::createStatusPanels()
{
    auto *bar = controls_.get<QStatusBar>(StatusBar);
    fileNamePanel_ = new ElidedLabel(QText(FileNamePanelAtStart), bar);
    fileNamePanel_->setObjectName(QText(FileNamePanel));
    fileNamePanel_->setTextFormat(Qt::PlainText);
    fileNamePanel_->setMinimumWidth(0);
    bar->addWidget(fileNamePanel_, 1);

    systemPanel_ = new ElidedLabel(QText(SystemPanelAtStart), bar);
    systemPanel_->setObjectName(QText(SystemPanel));
    systemPanel_->setTextFormat(Qt::PlainText);
    systemPanel_->setAlignment(Qt::AlignCenter);
    systemPanel_->setFixedWidth(Px(SystemPanelWidth));
    bar->addPermanentWidget(systemPanel_);
}

void MainWindow::connectControls()
{
    connect(gameList()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::onSelectionChanged);
    connect(gameList(), &GameListView::mouseDown, this, &MainWindow::onGameListMouseDown);
    connect(gameList(), &GameListView::lineDoubleClicked, this, &MainWindow::onGameDoubleClicked);
    connect(controls_.get<QPushButton>(AboutButton), &QPushButton::clicked, this,
            &MainWindow::onAboutClicked);
    connect(controls_.get<MouseDownButton>(PlayButton), &MouseDownButton::mouseDown, this,
            &MainWindow::onPlayPressed);
}

QLabel *MainWindow::statusPanel(const QString &key) const
{
    return controls_.get<QStatusBar>(StatusBar)->findChild<QLabel *>(key,
                                                                     Qt::FindDirectChildrenOnly);
}

GameListView *MainWindow::gameList() const
{
    return controls_.get<GameListView>(GameList);
}

CheckBox *MainWindow::useOtherBox() const
{
    return controls_.get<CheckBox>(UseOtherBox);
}

QLineEdit *MainWindow::otherCommandBox() const
{
    return controls_.get<QLineEdit>(OtherCommandBox);
}

QLineEdit *MainWindow::optionsBox() const
{
    return controls_.get<QLineEdit>(OptionsBox);
}

void MainWindow::load()
{
    StartList start = LoadStartList(appFolder_, showMessage());
    games_->setLines(std::move(start.lines));
    if (start.firstSelected)
        gameList()->setCurrentIndex(games_->index(0));
    controls_.setText(GamesFrame, QText(start.frameCaption));
    loadSettings();
}

void MainWindow::refreshGameList()
{
    games_->setLines(ScanGameFolder(appFolder_, showMessage()));
}

void MainWindow::onSelectionChanged()
{
    // Emptying the list clears the selection too; the status bar keeps the last game until the
    // user picks another.
    const QModelIndexList selected = gameList()->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const StatusTexts status = StatusOf(games_->line(selected.first().row()));
    fileNamePanel_->setText(QShownName(status.fileName));
    systemPanel_->setText(QText(status.systemTag));
}

void MainWindow::onGameListMouseDown(Qt::MouseButton button)
{
    if (RefreshesGameList(MouseButtonOf(button)))
        refreshGameList();
}

void MainWindow::onGameDoubleClicked()
{
    onPlayPressed(Qt::LeftButton);
}

void MainWindow::onPlayPressed(Qt::MouseButton button)
{
    std::optional<std::u16string_view> line;
    const QModelIndexList selected = gameList()->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        line = games_->line(selected.first().row());
    PressPlay(MouseButtonOf(button), currentSettings(), line, appFolder_, showMessage());
}

void MainWindow::onAboutClicked()
{
    // Built for each showing and gone once closed, so it never holds stale state.
    AboutBox box(appFolder_, this);
    box.exec();
}

ShowMessageFn MainWindow::showMessage()
{
    return [this](std::u16string_view text) { ShowMessage(this, text); };
}

void MainWindow::loadSettings()
{
    const LauncherSettings settings = ReadLauncherSettings();
    useOtherBox()->setState(settings.useOther);
    otherCommandBox()->setText(QText(settings.otherCommand));
    optionsBox()->setText(QText(settings.options));
}

LauncherSettings MainWindow::currentSettings() const
{
    LauncherSettings settings;
    settings.useOther = useOtherBox()->state();
    settings.otherCommand = U16(otherCommandBox()->text());
    settings.options = U16(optionsBox()->text());
    return settings;
}
