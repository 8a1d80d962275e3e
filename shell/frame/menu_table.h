#pragma once
// The main menu and the toolbar as one table each: where an item sits, its caption, what
// it runs and how. The frame builds its menus from them in table order.
#include <string>
#include <vector>

namespace sh {

enum class How {
    Start,      // the procedure opens its own window beside the others; the frame goes on
    Call,       // the procedure runs on the frame's turn; the frame waits until it returns
    RunNoWait,  // an outside program, started beside the frame
    RunWait,    // an outside program; the frame waits until it ends
    Standard,   // an action of the window layer itself
    Separator,
};

struct MenuEntry {
    std::vector<std::string> path;  // the menu of the bar, then sub-menus; empty: on the bar itself
    std::string caption;
    How how = How::Start;
    std::string target;     // the procedure; for a program or a standard action one of the names below
    std::string statusTip;  // empty when none
};

// Targets of the items that are not procedures.
inline constexpr const char* kPrinterSetup = "PRINTERSETUP";
inline constexpr const char* kCloseFrame = "CLOSE";
inline constexpr const char* kRemoteDesktop = "ESCRITORIOREMOTO";
inline constexpr const char* kDrugTraceability = "TRAZABILIDAD";
inline constexpr const char* kWebBrowser = "NAVEGADOR";

struct ToolbarButton {
    std::string caption;
    std::string procedure;
};

// `clinicalHistoryName`: the outside clinical-history system named in item "6.13"
// (blank: the caption names none).
std::vector<MenuEntry> mainMenu(const std::string& clinicalHistoryName);
std::vector<ToolbarButton> toolbarButtons();

}  // namespace sh
