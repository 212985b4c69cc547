#include "main_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>

#include "about_box.h"
#include "app_info.h"
#include "elided_label.h"
#include "game_entry.h"
#include "game_list.h"
#include "game_list_view.h"
#include "launcher_settings.h"
#include "message_box.h"
#include "mouse_down_button.h"
#include "play_action.h"
#include "rom_scan.h"
#include "ui_units.h"

MainForm::MainForm(const QString &appFolder, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      appFolder_(appFolder),
      games_(new GameList(this))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("dudavav's %1").arg(AppTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/program.png")));
    setFont(TahomaFont(7.8));
    setFixedSize(Px(4452), Px(5064));

    createControls();
    createStatusBar();
    setTabOrderAndFocus();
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

    Frame1 = MakeControl<QGroupBox>(client, "Frame1", tr("Games"), TwipsRect(120, 120, 4212, 4092));
    Frame1->setTitle(tr("Games"));

    List1 = MakeControl<GameListView>(Frame1, "List1", tr("Games list"),
                                      TwipsRect(120, 240, 3972, 3312));
    List1->setModel(games_);
    List1->setFont(CourierFont(9.6));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    List1->setWordWrap(false);

    OptionsText = MakeControl<QLineEdit>(Frame1, "OptionsText", tr("Emulator options"),
                                         TwipsRect(120, 3720, 3972, 252));
    OptionsText->setFont(TahomaFont(7.2));

    AltCmdCheck = MakeControl<QCheckBox>(client, "AltCmdCheck", tr("Use other command"),
                                         TwipsRect(120, 4200, 1212, 252));
    AltCmdCheck->setText(tr("Use other:"));

    AltCmdText = MakeControl<QLineEdit>(client, "AltCmdText", tr("Other command"),
                                        TwipsRect(120, 4440, 2412, 252));
    AltCmdText->setFont(TahomaFont(7.2));

    Command1 =
        MakeControl<QPushButton>(client, "Command1", tr("About"), TwipsRect(2640, 4320, 372, 372));
    Command1->setText(QStringLiteral("?"));
    Command1->setFont(TahomaFont(10.2, true));
    Command1->setAutoDefault(false);

    Command2 = MakeControl<MouseDownButton>(client, "Command2", tr("Play"),
                                            TwipsRect(3120, 4320, 1212, 372));
    Command2->setText(tr("Play"));
    Command2->setFont(TahomaFont(10.2, true));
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
    bar->setFixedHeight(Px(252));

    fileNamePanel_ = new ElidedLabel(QStringLiteral("Filename..."), bar);
    fileNamePanel_->setObjectName(QStringLiteral("Filename"));
    fileNamePanel_->setAccessibleName(tr("File name"));
    fileNamePanel_->setTextFormat(Qt::PlainText);
    fileNamePanel_->setMinimumWidth(0);
    bar->addWidget(fileNamePanel_, 1);

    systemPanel_ = new ElidedLabel(QStringLiteral("CGB"), bar);
    systemPanel_->setObjectName(QStringLiteral("CGB"));
    systemPanel_->setAccessibleName(tr("System"));
    systemPanel_->setTextFormat(Qt::PlainText);
    systemPanel_->setAlignment(Qt::AlignCenter);
    systemPanel_->setFixedWidth(Px(502));
    bar->addPermanentWidget(systemPanel_);
}

void MainForm::setTabOrderAndFocus()
{
    setTabOrder(List1, Command2);
    setTabOrder(Command2, AltCmdCheck);
    setTabOrder(AltCmdCheck, AltCmdText);
    setTabOrder(AltCmdText, Command1);
    setTabOrder(Command1, OptionsText);
    List1->setFocus();
}

QLabel *MainForm::statusPanel(const QString &key) const
{
    return statusBar()->findChild<QLabel *>(key, Qt::FindDirectChildrenOnly);
}

void MainForm::Form_Load()
{
    RefreshGameList(*games_, appFolder_);
    if (games_->rowCount() > 0)
    {
        List1->setCurrentIndex(games_->index(0));
        Frame1->setTitle(tr("Games [%1]").arg(games_->rowCount()));
    }
    else
    {
        games_->addLine(NoGamesLine);
    }
    LoadLauncherSettings();
}

void MainForm::List1_Click()
{
    // Emptying the list clears the selection too; the status bar keeps the last game until the
    // user picks another.
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QString &line = games_->line(selected.first().row());
    fileNamePanel_->setText(FileNameOf(line));
    systemPanel_->setText(SystemTagOf(line));
}

void MainForm::List1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        RefreshGameList(*games_, appFolder_);
}

void MainForm::List1_DblClick()
{
    Command2_MouseDown(Qt::LeftButton);
}

void MainForm::Command2_MouseDown(Qt::MouseButton button)
{
    // Only the three buttons a mouse always has; extra side buttons do nothing.
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    SaveLauncherSettings();
    std::optional<QString> line;
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        line = games_->line(selected.first().row());
    Play(button, currentSettings(), line, appFolder_, this);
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
    AltCmdCheck->setCheckState(CheckStateOf(settings.altCmdCheck));
    AltCmdText->setText(settings.altCmdText);
    OptionsText->setText(settings.optionsText);
}

void MainForm::SaveLauncherSettings()
{
    const QString failure = WriteLauncherSettings(currentSettings());
    if (!failure.isEmpty())
        ShowMessage(this, failure);
}

LauncherSettings MainForm::currentSettings() const
{
    LauncherSettings settings;
    settings.altCmdCheck = AltCmdCheckOf(AltCmdCheck->checkState());
    settings.altCmdText = AltCmdText->text();
    settings.optionsText = OptionsText->text();
    return settings;
}
