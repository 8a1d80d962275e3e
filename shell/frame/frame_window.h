#pragma once
// MENUPRINCIPAL's window: the frame with its menu bar, toolbar, child-window area and
// wallpaper. Menu items start procedures from the registry; the caption is rebuilt every
// second. What the items decide lives in the menu table and the procedures themselves.
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/procedures/procedure_registry.h"
#include "shell/frame/menu_table.h"

class QAction;

namespace sh {

// The child-window area, with the centre's picture stretched over its background.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;
    void setWallpaper(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

struct FrameHooks {
    // The caption for this moment; nullopt leaves it as it is.
    std::function<std::optional<std::string>()> caption;
    // An outside program of the menu (its entry from the table).
    std::function<void(const MenuEntry&)> runProgram;
    // The user closes the frame: the shutdown runs, then closeForGood() ends it.
    std::function<void()> closeRequested;
};

class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    FrameWindow(const std::vector<MenuEntry>& menu, const std::vector<ToolbarButton>& toolbar,
                const ProcedureRegistry& procedures, FrameHooks hooks);

    WallpaperArea* area() const { return area_; }
    void setWallpaper(const std::string& file);
    // Starts the one-second caption timer.
    void startTimer();
    // Reads the caption now (one tick of the timer).
    void refreshCaption();
    // Closes without asking the shutdown again.
    void closeForGood();

    // The action of a menu item, by its path and caption; null when none.
    QAction* findItem(const std::vector<std::string>& path, const std::string& caption) const;
    bool timerActive() const { return timer_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(const MenuEntry& entry);
    // A new, independent window of the procedure beside the others.
    void start(const std::string& procedure);
    void printerSetup();

    const ProcedureRegistry& procedures_;
    FrameHooks hooks_;
    WallpaperArea* area_;
    QTimer timer_;
    bool closing_ = false;
};

}  // namespace sh
