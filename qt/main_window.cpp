#include "qt/main_window.h"

#include <limits>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>

#include "launcher/launcher_settings.h"
#include "launcher/main_window.h"
#include "launcher/play_action.h"
#include "qt/about_box.h"
#include "qt/elided_label.h"
#include "qt/fonts.h"
#include "qt/game_list_model.h"
#include "qt/game_list_view.h"
#include "qt/icons.h"
#include "qt/message_box.h"
#include "qt/mouse_down_button.h"
#include "qt/text.h"

namespace layout = main_window;

namespace
{

Qt::CheckState checkStateOf(int altCmdCheck)
{
    switch (altCmdCheck)
    {
        case 1:
            return Qt::Checked;
        case 2:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

int altCmdCheckOf(Qt::CheckState state)
{
    switch (state)
    {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Unchecked:
            break;
    }
    return 0;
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

MainForm::MainForm(std::u16string appFolder, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appFolder_(std::move(appFolder)),
      startScan_(std::async(std::launch::async, [this] { return ScanGameFolder(appFolder_); })),
      games_(new GameListModel(this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QText(layout::Title));
    setWindowIcon(ProgramIcon());
    setFont(FontFor(layout::WindowFont));
    setFixedSize(Px(layout::ClientWidth), Px(layout::ClientHeight));

    createControls();
    createStatusBar();
    ApplyTabOrder(this, layout::TabOrder);
    Form_Load();

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainForm::~MainForm() = default;

void MainForm::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    Frame1 = MakeControl<QGroupBox>(client, layout::Frame1);
    Frame1->setTitle(QText(layout::Frame1.text));

    // Screen readers hear a control's own text; only the controls that show none get a name.
    List1 = MakeControl<GameListView>(Frame1, layout::List1);
    List1->setAccessibleName(tr("Games list"));
    List1->setModel(games_);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    List1->setWordWrap(false);

    OptionsText = MakeControl<QLineEdit>(Frame1, layout::OptionsText);
    OptionsText->setAccessibleName(tr("Emulator options"));
    // QLineEdit cuts texts at 32,767 characters by default; the store holds longer ones.
    OptionsText->setMaxLength(std::numeric_limits<int>::max());

    AltCmdCheck = MakeControl<QCheckBox>(client, layout::AltCmdCheck);
    AltCmdCheck->setText(QText(layout::AltCmdCheck.text));

    AltCmdText = MakeControl<QLineEdit>(client, layout::AltCmdText);
    AltCmdText->setAccessibleName(tr("Other command"));
    AltCmdText->setMaxLength(std::numeric_limits<int>::max());

    Command1 = MakeControl<QPushButton>(client, layout::Command1);
    Command1->setText(QText(layout::Command1.text));
    Command1->setAccessibleName(tr("About"));
    Command1->setAutoDefault(false);

    Command2 = MakeControl<MouseDownButton>(client, layout::Command2);
    Command2->setText(QText(layout::Command2.text));
    Command2->setAutoDefault(false);

    connect(List1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainForm::List1_Click);
    connect(List1, &GameListView::mouseDown, this, &MainForm::List1_MouseDown);
    connect(List1, &GameListView::lineDoubleClicked, this, &MainForm::List1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &MainForm::Command1_Click);
    connect(Command2, &MouseDownButton::mouseDown, this, &MainForm::Command2_MouseDown);
    // A greyed box only ever comes from the stored options; once the user changes it, it is a
    // plain two-state box again.
    connect(AltCmdCheck, &QCheckBox::stateChanged, this,
            [this](int state)
            {
                if (state != Qt::PartiallyChecked)
                    AltCmdCheck->setTristate(false);
            });
}

void MainForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(Px(layout::StatusBarHeight));

    fileNamePanel_ = new ElidedLabel(QText(layout::FileNamePanelAtStart), bar);
    fileNamePanel_->setObjectName(QText(layout::FileNamePanel));
    fileNamePanel_->setTextFormat(Qt::PlainText);
    fileNamePanel_->setMinimumWidth(0);
    bar->addWidget(fileNamePanel_, 1);

    systemPanel_ = new ElidedLabel(QText(layout::SystemPanelAtStart), bar);
    systemPanel_->setObjectName(QText(layout::SystemPanel));
    systemPanel_->setTextFormat(Qt::PlainText);
    systemPanel_->setAlignment(Qt::AlignCenter);
    systemPanel_->setFixedWidth(Px(layout::SystemPanelWidth));
    bar->addPermanentWidget(systemPanel_);
}

QLabel *MainForm::statusPanel(const QString &key) const
{
    return statusBar()->findChild<QLabel *>(key, Qt::FindDirectChildrenOnly);
}

void MainForm::Form_Load()
{
    layout::StartList start = layout::StartListOf(startScan_.get());
    games_->setLines(std::move(start.lines));
    if (start.firstSelected)
        List1->setCurrentIndex(games_->index(0));
    Frame1->setTitle(QText(start.frameCaption));
    LoadLauncherSettings();
}

void MainForm::RefreshGameList()
{
    games_->setLines(ScanGameFolder(appFolder_));
}

void MainForm::List1_Click()
{
    // Emptying the list clears the selection too; the status bar keeps the last game until the
    // user picks another.
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const layout::StatusTexts status = layout::StatusOf(games_->line(selected.first().row()));
    fileNamePanel_->setText(QShown(status.fileName));
    systemPanel_->setText(QText(status.systemTag));
}

void MainForm::List1_MouseDown(Qt::MouseButton button)
{
    if (layout::RefreshesGameList(MouseButtonOf(button)))
        RefreshGameList();
}

void MainForm::List1_DblClick()
{
    Command2_MouseDown(Qt::LeftButton);
}

void MainForm::Command2_MouseDown(Qt::MouseButton button)
{
    std::optional<std::u16string_view> line;
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        line = games_->line(selected.first().row());
    PressPlay(MouseButtonOf(button), currentSettings(), line, appFolder_,
              [this](std::u16string_view text) { ShowMessage(this, text); });
}

void MainForm::Command1_Click()
{
    // Built for each showing and gone once closed, so it never holds stale state.
    FrmAboutkov box(appFolder_, this);
    box.exec();
}

void MainForm::LoadLauncherSettings()
{
    const LauncherSettings settings = ReadLauncherSettings();
    AltCmdCheck->setTristate(settings.altCmdCheck == 2);
    AltCmdCheck->setCheckState(checkStateOf(settings.altCmdCheck));
    AltCmdText->setText(QText(settings.altCmdText));
    OptionsText->setText(QText(settings.optionsText));
}

LauncherSettings MainForm::currentSettings() const
{
    LauncherSettings settings;
    settings.altCmdCheck = altCmdCheckOf(AltCmdCheck->checkState());
    settings.altCmdText = U16(AltCmdText->text());
    settings.optionsText = U16(OptionsText->text());
    return settings;
}
