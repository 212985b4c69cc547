#pragma once

#include <future>
#include <string>

#include <QMainWindow>

#include "catalogue/rom_scan.h"

#include "launcher/mouse_button.h"

class ElidedLabel;
class GameListModel;
class GameListView;
class MouseDownButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct LauncherSettings;

// The launcher's one window: the games of the program's folder, the emulator options, Play and
// the About button, and a status bar naming the selected game.
class MainForm final : public QMainWindow
{
    Q_OBJECT

public:
    // appFolder: the folder that holds the program and its images, without a trailing separator.
    explicit MainForm(std::u16string appFolder, QWidget *parent = nullptr);
    ~MainForm() override;

    // The status bar panel with the given key ("Filename" or "CGB").
    QLabel *statusPanel(const QString &key) const;

private:
    void createControls();
    void createStatusBar();

    void Form_Load();
    void RefreshGameList();
    void List1_Click();
    void List1_MouseDown(Qt::MouseButton button);
    void List1_DblClick();
    void Command2_MouseDown(Qt::MouseButton button);
    void Command1_Click();

    void LoadLauncherSettings();
    LauncherSettings currentSettings() const;

    std::u16string appFolder_;
    // The folder is read while the window builds its controls and loads its fonts.
    std::future<GameLines> startScan_;
    GameListModel *games_ = nullptr;
    QGroupBox *Frame1 = nullptr;
    GameListView *List1 = nullptr;
    QLineEdit *OptionsText = nullptr;
    QCheckBox *AltCmdCheck = nullptr;
    QLineEdit *AltCmdText = nullptr;
    QPushButton *Command1 = nullptr;
    MouseDownButton *Command2 = nullptr;
    ElidedLabel *fileNamePanel_ = nullptr;
    ElidedLabel *systemPanel_ = nullptr;
};

// The core's name for a mouse button.
MouseButton MouseButtonOf(Qt::MouseButton button);
