#pragma once
// A form window as a declaration: the file and the fields it edits, how it inserts, the
// unique keys it names after a duplicate, the link rules it writes through and the hooks
// a form adds. The form logic (form_logic.h) and its Qt view work from it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"
#include "shared/browse/child_list.h"
#include "shared/links/file_rules.h"

namespace sh::browse {

class FormLogic;

// What closing with unsaved changes asks.
enum class CloseQuestion {
    None,
    ConfirmCancel,  // warning 23: Yes closes, No stays
    OfferSave,      // warning 33: Yes saves, No closes, Cancel stays
};

// A field whose value is the key of another file, with a picker for it.
struct Lookup {
    const rt::FileDef* file = nullptr;  // the related file
    rt::Key key{};                      // read by this key
    rt::Fld keyField{};                 // the related file's field that the value goes to
    rt::Fld description{};              // shown beside the field, trailing blanks removed
    std::function<void()> picker{};     // the select browse, called with GlobalRequest 4
    bool required = false;              // a zero or blank value is looked up as well
    bool clearOnCancel = true;          // a cancelled lookup button clears the field
    // The value was taken from a found or picked record (still in the related file's
    // buffer): a form copies what else it needs from it.
    std::function<void(FormLogic&)> taken{};
    // The description read by the form itself, from its record (a city found by order and
    // postal code); nullopt hides it. Empty: read by `key` with the field's value.
    std::function<std::optional<std::string>(const rt::Record&)> describe{};
};

// What stands for a field in the window.
enum class Control {
    Entry,      // a one-line entry through the picture
    Radios,     // an option box: one radio per choice, the box titled by the prompt
    Check,      // a check box with its own text (`text`), storing `on` or `off`
    DropList,   // a drop list of choices, fixed or read from a file as the window opens
    Memo,       // a multi-line text box, cut to the field's picture width
    Picture,    // a picture box showing the image `textIf`, the field or `text` names
    ChildList,  // a second list tied to the record (`childList`); no field of its own
    Button,     // a push button captioned `text`; pressing it runs `accepted`; no field
    Text,       // a fixed line: what `textIf` gives, else the field through its picture, else `text`
};

// A radio or a fixed entry of a drop list: its text and the value stored.
struct Choice {
    std::string text{};
    std::string value{};
};

// Drop-list entries read from a file as the window opens: `text` of every row in the
// order of `key`, sorted by text when asked. A read error gives warning 35 with the
// file's name and closes the form.
struct FileChoices {
    const rt::FileDef* file = nullptr;
    rt::Key key{};
    rt::Fld text{};
    bool sorted = false;
};

// A rule on the form's state (its request, its record ...): true enables or shows.
using FormRule = std::function<bool(const FormLogic&)>;

// A tab page; the fields naming it by title are drawn on it, those naming none above the tabs.
struct Tab {
    std::string title{};
    FormRule visibleIf{};  // empty: always shown
};

struct FormField {
    std::string prompt{};
    rt::Fld field{};
    std::string picture{};
    std::string tip{};
    std::string note{};           // a text beside the entry ("(Abreviatura)")
    bool history = true;          // Ctrl+' restores it from the history copy
    bool lockedOnChange = false;  // disabled when the form changes a record
    bool hidden = false;
    // A text field that takes what was typed as it stands, whatever its picture: the
    // form's own check judges it ("SOLO NUMEROS").
    bool typedAsIs = false;
    // A password: what is typed shows as dots.
    bool masked = false;
    // Shown on "Aceptar" while the field is zero or blank: a record without it is no record.
    std::string required{};
    std::optional<Lookup> lookup{};

    Control control = Control::Entry;
    std::string text{};               // a check box's own text; a fixed picture's name
    std::string on = "1", off = "0";  // a check box's values
    std::vector<Choice> choices{};    // radios; a drop list's fixed entries
    std::optional<FileChoices> choicesFrom{};
    // A drop list's entries read by the form's own code (false: it warned; the form closes).
    std::function<bool(std::vector<std::string>&)> loadChoices{};
    int lines = 0;  // a memo's height in lines (0: three)
    std::optional<ChildList> childList{};
    std::string box{};  // the group box it stands in: next fields naming one box share it
    std::string tab{};  // the tab page it stands on (Tab::title)
    FormRule enabledIf{};
    FormRule visibleIf{};
    // The prompt (a check box's, button's or text's own text, a picture's file) as the
    // form's state has it; empty: the declared one.
    std::function<std::string(const FormLogic&)> textIf{};
    // The user gave the control a value (after its lookup, if any); a button was pressed.
    std::function<void(FormLogic&)> accepted{};
};

// An auto-numbered insert: the highest code by `key`, plus 1, goes into `code`.
struct Numbering {
    rt::Key key{};
    rt::Fld code{};
    // The lowest code a new record may take (codes freed by deletes stay unused); empty: 1.
    std::function<long long()> lowest{};
};

// The data-link rules of the form's file (its LINKSAVEKEY, LINKUPDATE and LINKDELETE
// procedures), as links::rulesOf(file) finds them.
using LinkRules = links::LinkRules;

// Kept per form for the whole run of the program.
struct FormMemory {
    std::optional<rt::Record> history{};  // the last record the form tried to save
    bool placed = false;                  // the window position below is set
    int x = 0, y = 0;
};

struct FormDecl {
    const rt::FileDef* file = nullptr;
    // False: the record is kept outside the data folders (the installation's settings);
    // no data file is opened, and `rules.update` keeps a changed record.
    bool dataFile = true;
    std::string caption = "Update Records...";
    // The caption becomes the action text for an insert or a change.
    bool actionCaption = true;
    std::string insertCaption = "Agregando Registro";
    std::string changeCaption = "Modificando Registro";
    std::vector<FormField> fields{};
    std::vector<Tab> tabs{};
    int firstField = 0;
    std::vector<const rt::FileDef*> otherFiles{};
    std::optional<Numbering> numbering{};  // empty: the record is added on save
    // Tested in this order after a duplicate key; warning 24 names the one taken as its
    // declaration does ("TIP1:KeyCodigo").
    std::vector<rt::Key> uniqueKeys{};
    LinkRules rules{};
    CloseQuestion closeQuestion = CloseQuestion::OfferSave;
    // Shows a record and writes nothing: insert, change and delete are refused with
    // warning 19, 20 or 21.
    bool readOnly = false;
    bool keepsHistory = true;
    bool remembersPlace = true;  // opens where it first opened in the run
    bool tracksMoves = false;    // ... or where it was last moved to
    bool hasCancel = true;
    // The user may enlarge the window, never below the size it opened with; the controls
    // follow through the window resizer.
    bool grows = false;
    std::string okText = "Aceptar";
    std::string cancelText = "Cancelar";

    // Hooks.
    // Fills fields of a new record after the numbering (before the window opens).
    std::function<void(FormLogic&)> primeInsert{};
    // The form's own opening code, once the window is open; false closes it cancelled.
    std::function<bool(FormLogic&)> onOpen{};
    // The form's own checks on OK; false stays open.
    std::function<bool(FormLogic&)> checks{};
    // A new record closed without being saved: what the form wrote beside it goes too.
    std::function<void(FormLogic&)> abandoned{};

    // What the form keeps for the run of the program.
    mutable FormMemory memory{};

    // The place of the field in `fields` (-1: none); fields are named by their handle.
    int indexOf(rt::Fld f) const;
    FormField& operator[](rt::Fld f);
    const FormField& operator[](rt::Fld f) const;
};

}  // namespace sh::browse
