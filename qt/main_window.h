#pragma once

#include <string>

#include <QWidget>

#include "launcher/main_window.h"
#include "launcher/mouse_button.h"
#include "qt/control_set.h"

class ElidedLabel;
class GameListModel;
class GameListView;
class QLabel;
class System;

// The launcher's one window: the games of the program's folder, the emulator options, Play and
// the About button, and a status bar naming the selected game. Its behaviour is the core's
// (launcher/main_window.h); this makes the controls, shows what the core has it show and passes
// the events on.
class MainWindow final : public QWidget, private main_window::View
{
    Q_OBJECT

public:
    // appFolder: the folder that holds the program and its images, without a trailing separator;
    // system: what the window's behaviour asks of the system it runs on.
    MainWindow(System &system, std::u16string appFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The status bar panel with the given key ("Filename" or "CGB").
    QLabel *statusPanel(const QString &key) const;

private:
    void createStatusPanels();
    void connectControls();

    GameListView *gameList() const;

    // main_window::View
    void showLines(const GameLines &lines) override;
    void select(std::size_t line) override;
    std::optional<std::size_t> selectedLine() const override;
    void setText(main_window::Control control, std::u16string_view text) override;
    void setStatusText(main_window::StatusPanel panel, std::u16string_view text) override;
    void setCheckState(main_window::Control control, CheckState state) override;
    LauncherSettings launcherSettings() const override;
    void showAboutBox(System &system, std::u16string_view appFolder) override;
    void showText(std::u16string_view text) override;

    GameListModel *games_ = nullptr;
    ControlSet controls_;
    ElidedLabel *statusPanels_[main_window::StatusPanelCount] = {};
    main_window::Controller controller_;
};

// The core's name for a mouse button.
MouseButton MouseButtonOf(Qt::MouseButton button);
