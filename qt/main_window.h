#pragma once

#include <string>

#include <QWidget>

#include "form/show_message.h"
#include "launcher/mouse_button.h"
#include "qt/control_set.h"

class CheckBox;
class ElidedLabel;
class GameListModel;
class GameListView;
class QLabel;
class QLineEdit;
struct LauncherSettings;

// The launcher's one window: the games of the program's folder, the emulator options, Play and
// the About button, and a status bar naming the selected game.
class MainWindow final : public QWidget
{
    Q_OBJECT

public:
    // appFolder: the folder that holds the program and its images, without a trailing separator.
    explicit MainWindow(std::u16string appFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The status bar panel with the given key ("Filename" or "CGB").
    QLabel *statusPanel(const QString &key) const;

private:
    void createStatusPanels();
    void connectControls();

    void load();
    void refreshGameList();
    void onSelectionChanged();
    void onGameListMouseDown(Qt::MouseButton button);
    void onGameDoubleClicked();
    void onPlayPressed(Qt::MouseButton button);
    void onAboutClicked();

    ShowMessageFn showMessage();
    void loadSettings();
    LauncherSettings currentSettings() const;

    GameListView *gameList() const;
    CheckBox *useOtherBox() const;
    QLineEdit *otherCommandBox() const;
    QLineEdit *optionsBox() const;

    std::u16string appFolder_;
    GameListModel *games_ = nullptr;
    ControlSet controls_;
    ElidedLabel *fileNamePanel_ = nullptr;
    ElidedLabel *systemPanel_ = nullptr;
};

// The core's name for a mouse button.
MouseButton MouseButtonOf(Qt::MouseButton button);
