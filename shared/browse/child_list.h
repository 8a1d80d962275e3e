#pragma once
// A child list: a second list tied to a record (a form's record, or the highlighted row of
// a list window), its rows made by its declaration for each window that shows it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/record.h"

namespace sh::browse {

class FormLogic;

enum class Scroll { LineUp, LineDown, PageUp, PageDown, First, Last };

// The rows of a child list and what its buttons do; made for each window that shows it.
class ChildRows {
public:
    virtual ~ChildRows() = default;
    // A form's window opened, before the form's own opening code.
    virtual void opened(FormLogic&) {}
    // The parent record (the form's, or the list's highlighted row) may have changed.
    // `reread`: the parent's window read its records anew (after an edit, for instance).
    virtual void follow(const rt::Record& parent, bool reread) = 0;
    virtual std::vector<std::vector<std::string>> cells() const = 0;
    virtual int current() const = 0;  // from 1; 0 when empty
    virtual void choose(int row) = 0;
    virtual void typed(const std::string&) {}
    // The buttons of ChildList::buttons, from 0: shown, enabled, and pressed.
    virtual bool buttonVisible(int) const { return true; }
    virtual bool buttonEnabled(int) const { return true; }
    virtual void press(int, FormLogic&) {}
    // The right-click menu (empty: none) and the item chosen in it (popupMenu's number).
    virtual std::string popupText() const { return {}; }
    virtual void popupChosen(int, FormLogic&) {}
    // Rows that come a page at a time: the window says how many it shows and passes the
    // scrolling keys and the wheel on; otherwise every row is there and the table scrolls.
    virtual bool pages() const { return false; }
    virtual void pageSize(int) {}
    virtual void scroll(Scroll) {}
};

// A second list under or beside the record: its heading, columns and buttons. The Insert
// key presses button 0, Ctrl+Enter and a double click button 1, the Delete key button 2.
struct ChildList {
    std::string title{};
    std::vector<std::string> headers{};
    std::vector<int> widths{};  // in characters
    std::vector<std::string> buttons{};
    std::function<std::unique_ptr<ChildRows>()> rows{};
};

}  // namespace sh::browse
