#pragma once
// Popup menus from the runtime's menu text: items separated by "|", "-" a separator line,
// a leading "~" greys an item out ("&Agregar|~&Cambiar|-|&Seleccionar").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QPoint>

namespace rt {

struct MenuItem {
    std::string text;  // without the "~"
    bool enabled = true;
    bool separator = false;
};

std::vector<MenuItem> parseMenuText(std::string_view text);

// Shows the menu at `where` (screen coordinates) and returns the number of the chosen
// item, counting items but not separators, from 1; 0 when nothing was chosen.
int popupMenu(std::string_view text, QPoint where);

// Tests answer popups without showing them: the answerer gets the items and returns
// what popupMenu() returns. An empty function shows the real menu again.
using PopupAnswerer = std::function<int(const std::vector<MenuItem>& items)>;
void setPopupAnswerer(PopupAnswerer answerer);

}  // namespace rt
