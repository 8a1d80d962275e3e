/*
 * Splits menu text into items and either shows them or hands them to the test answerer. The
 * answerer is held in a function-local static until setPopupAnswerer replaces it. Item numbers
 * skip separators because only non-separator actions are collected.
 */
#include "runtime/window/popup_menu.h"

#include <QAction>
#include <QMenu>

namespace rt {

namespace {
PopupAnswerer& answerer() {
    static PopupAnswerer a;
    return a;
}
}  // namespace

std::vector<MenuItem> parseMenuText(std::string_view text) {
    std::vector<MenuItem> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        std::string_view part =
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // A trailing "|" ends the text; it opens no empty item.
        if (!(bar == std::string_view::npos && part.empty() && start > 0)) {
            MenuItem item;
            if (part == "-") {
                item.separator = true;
                item.enabled = false;
            } else {
                // Only one leading "~" is stripped, so "~" alone gives a disabled item with empty
                // text.
                if (!part.empty() && part.front() == '~') {
                    item.enabled = false;
                    part.remove_prefix(1);
                }
                item.text = std::string(part);
            }
            items.push_back(std::move(item));
        }
        // Example: "A||B" gives A, an empty item, and B, while "A|" gives only A.
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return items;
}

int popupMenu(std::string_view text, QPoint where) {
    const auto items = parseMenuText(text);
    if (answerer()) return answerer()(items);
    QMenu menu;
    std::vector<QAction*> actions;
    for (const auto& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromStdString(item.text));
        a->setEnabled(item.enabled);
        actions.push_back(a);
    }
    QAction* chosen = menu.exec(where);
    // Example: for "A|-|B" with B chosen, actions holds A and B, so the result is 2.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return int(i) + 1;
    return 0;
}

void setPopupAnswerer(PopupAnswerer a) { answerer() = std::move(a); }

}  // namespace rt
