#pragma once

#include <memory>
#include <string>

#include <QWidget>

#include "launcher/main_window.h"
#include "launcher/mouse_button.h"
#include "qt/control_set.h"

class CheckBox;
class ElidedLabel;
class GameListModel;
class GameListView;
class QLabel;
class QLineEdit;

// The launcher's one window: the games of the program's folder, the emulator options, Play and
// the About button, and a status bar naming the selected game. Its behaviour is the core's
// (launcher/main_window.h); this makes the controls and passes the events on.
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

    GameListView *gameList() const;

    // This window as the core sees it, through its controls.
    class CoreView;

    GameListModel *games_ = nullptr;
    ControlSet controls_;
    ElidedLabel *statusPanels_[main_window::StatusPanelCount] = {};
    std::unique_ptr<CoreView> view_;
    main_window::Controller controller_;
};

// The core's name for a mouse button.
MouseButton MouseButtonOf(Qt::MouseButton button);
