#pragma once
// A list window as a declaration: the file it lists, its key orders (tabs), columns,
// locators, filter, form, rights check and the few hooks a window adds. The browse logic
// (browse_logic.h) and its Qt view work from it, so a code table's browse is a short
// declaration.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"
#include "shared/browse/child_list.h"

namespace sh::browse {

class BrowseLogic;

// ABM: list plus "&Agregar", "&Cambiar", "&Borrar" calling the form; Select: reads only.
enum class Shape { Abm, Select };

enum class LocatorKind {
    None,
    Typed,  // typed characters collect in the locator text and the list locates on it
    Entry,  // an entry bound to the key's text field, and typing in the list as well
    Step,   // a letter walks through the records that begin with it
};

struct Locator {
    LocatorKind kind = LocatorKind::None;
    rt::Fld field{};        // the field the order's key begins with
    std::string picture{};  // of the entry ("@s40")
    std::string prompt{};   // of the entry ("Dependencia:")
    std::string tip{};
};

struct Order {
    std::string tab{};  // the tab's text (with one order there are no tabs)
    rt::Key key{};      // invalid: the file's record order
    Locator locator{};
};

enum class Align { Default, Left, Center, Right };

struct Column {
    std::string header{};
    rt::Fld field{};                                       // a field of the listed record, or
    std::function<std::string(const rt::Record&)> text{};  // a text computed from it
    std::string picture{};
    int width = 0;
    Align align = Align::Default;
    std::string group{};  // the heading over a group of columns
    // An icon column: the icon's name for the row (empty: none).
    std::function<std::string(const rt::Record&)> icon{};
    // The row's text colour in this column ("#RRGGBB"; empty: the list's own); the
    // highlighted row shows the list's highlight colours, unless the colour is kept there too.
    std::function<std::string(const rt::Record&)> colour{};
    bool colourHighlighted = false;
};

// The button texts; the popup menu is built from them. An empty select text gives the
// disabled empty item of a browse whose select button has no caption.
struct Labels {
    std::string insert = "&Agregar";
    std::string change = "&Cambiar";
    std::string erase = "&Borrar";
    std::string select = "&Seleccionar";
    std::string exit = "Salir";
};

// A button of the window's own, shown above "Salir". Pressing it re-reads the highlighted
// record into the file's record buffer (cleared on an empty list) and runs the action.
struct ExtraButton {
    std::string text{};
    std::function<void(BrowseLogic&)> action{};
};

// A check box of the window's own, shown above its own buttons; it only keeps its value
// (1 ticked, 0 not) for the window's actions to read.
struct CheckBox {
    std::string text{};
    std::shared_ptr<int> value = std::make_shared<int>(0);
};

// An option box of the window's own (radios), shown above its own buttons: a choice keeps
// its value, and the list is read anew (the filter reads the value).
struct OptionBox {
    std::string prompt{};
    std::vector<std::pair<std::string, int>> choices{};  // text, value
    std::shared_ptr<int> value = std::make_shared<int>(0);
};

// A function key (F1 .. F12) of the window's own, wherever the focus is. With a row
// highlighted it re-reads that record (watched for other stations' changes) into the file's
// record buffer and runs the action; on an empty list it does nothing.
struct FunctionKey {
    int number = 0;
    std::function<void(BrowseLogic&)> action{};
};

// A text under the list, with the icon of an icon column it explains; it does nothing.
struct Legend {
    std::string text{};
    std::string icon{};  // empty: a plain line
};

// A multi-line box under the list showing a text field of the highlighted row; it only shows.
struct RowText {
    std::string prompt{};
    rt::Fld field{};
    int lines = 3;
    // A text made from the row, in place of the field.
    std::function<std::string(const rt::Record&)> text{};
};

struct BrowseDecl {
    const rt::FileDef* file = nullptr;
    std::string caption{};
    Shape shape = Shape::Abm;
    // An ABM browse may lack "&Seleccionar" (its popup then ends after "&Borrar").
    bool hasSelectButton = true;
    // A list that never deletes shows no "&Borrar" (its Delete key and popup item stay off).
    bool hasDeleteButton = true;
    std::vector<Order> orders{};  // at least one; with more, tabs choose
    std::vector<Column> columns{};
    Labels labels{};
    std::string statusText = "Registros";
    // Files opened beside the listed one (for computed columns and the like).
    std::vector<const rt::FileDef*> otherFiles{};
    // Records the view shows; empty: all. Call BrowseLogic::filterChanged() when an input
    // of it changes.
    std::function<bool(const rt::Record&)> filter{};
    // Fields every record shown holds at one value: asked whenever the list reads from its
    // start, it sets their values into the record and returns them (they may change with
    // the window's values). The list reads only that range, from an index, instead of
    // passing every record of the file through the filter.
    std::function<std::vector<rt::Fld>(rt::Record& values)> range{};
    // Sends "QUICKSCAN=on" before and "QUICKSCAN=off" after every read of several rows.
    bool quickScan = false;

    // ABM: the form procedure, called with GlobalRequest 1, 2 or 3.
    std::function<void()> form{};
    // Asked with the request (1, 2, 3) before the form is called; false refuses.
    std::function<bool(long request)> rights{};
    // Asked once as the window opens, with 1, 2 and 3: false disables "&Agregar",
    // "&Cambiar" or "&Borrar" for the window's life, with its keys and popup item.
    std::function<bool(long request)> offers{};
    // Asked likewise: false hides the button for the window's life, with its keys.
    std::function<bool(long request)> shows{};
    std::vector<ExtraButton> extraButtons{};
    std::vector<CheckBox> checkBoxes{};
    std::vector<OptionBox> optionBoxes{};
    // The window's own buttons stand in a row under the list instead of above "Salir",
    // leaving the list the window's width.
    bool extraButtonsBelow = false;
    std::vector<FunctionKey> functionKeys{};
    // The popup menu's own text; empty: built from the buttons. Items 1 to 3 still press
    // "&Agregar", "&Cambiar" and "&Borrar".
    std::string popup{};

    std::vector<Legend> legends{};
    std::optional<RowText> rowText{};
    // Pictures in a column at the window's right, by name (pictures.h).
    std::vector<std::string> pictures{};
    // The user may enlarge the window, never below the size it opened with; the controls
    // follow through the window resizer.
    bool grows = false;
    // A second list under the first, following its highlighted row.
    std::optional<ChildList> childList{};

    // Hooks.
    // The window's own start-up steps, after the files are open.
    std::function<void(BrowseLogic&)> onOpen{};
    // Its steps once it is first shown: a form it calls then opens over it.
    std::function<void(BrowseLogic&)> onShown{};
    // A double click of the window's own, in place of the form or the pick: runs with the
    // highlighted record re-read into the file's record buffer; an empty list ignores it.
    std::function<void(BrowseLogic&)> doubleClick{};
    // Before "&Seleccionar" answers: false keeps the browse open (the record to pick is in
    // the file's record buffer).
    std::function<bool(BrowseLogic&)> beforeSelect{};
    // Scroll stops: for a thumb dropped at p (2 to 99), puts the key value to locate on
    // into the record and returns true; empty: a drop between the ends does nothing.
    std::function<bool(rt::Record&, int p)> scrollStop{};
    // Before each read of rows from the file (a page, a row on): computed columns that look
    // other files up may keep what they found until then, once per page instead of per row.
    std::function<void()> beforeRows{};
    // After the page was filled anew from the file (first display, refreshes, locating).
    std::function<void(BrowseLogic&)> onFill{};
    // The thumb (0 to 100) while the page is full, in place of 0, 50 or 100 by the last
    // move: where the highlighted record lies among the scroll stops.
    std::function<int(const BrowseLogic&)> thumbAt{};
};

}  // namespace sh::browse
