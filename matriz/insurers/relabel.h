#pragma once
// The coverage form's Facturación tab is relabelled by billing type and coverage code: the
// same amount field holds one charge for one coverage and another for the next, so the
// form shows, hides and renames its lines by these tables. Some coverages also get rule
// texts on the "  Conceptos" tabs. The routine only sets what the tables name; it never
// restores the initial layout first, so a line set for an earlier type keeps its state.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/storage/decl.h"

namespace matriz::insurers {

// What a change acts on.
enum class Target {
    Line,        // the prompt and entry (or check box) of one field
    UpperLabel,  // the limits labels over the km and session-limit pairs
    LowerLabel,
    RangeBlock,         // the range text with the lines of RANGODESDE and RANGOHASTA
    DepartmentsButton,  // "Departamentos"
    ConceptsTab,        // "  Conceptos", lines 1 to 15
    ConceptsContTab,    // "Conceptos Cont.", lines C1 to C8
    RuleLine,           // a line of "  Conceptos"
    RuleLineCont,       // a line of "Conceptos Cont."
};

struct Control {
    Target target = Target::Line;
    int id = 0;  // the field's slot for a line, the line number for a rule line
    friend auto operator<=>(const Control&, const Control&) = default;
};

struct Change {
    Control control;
    std::optional<bool> visible;      // unset: visibility unchanged
    std::optional<std::string> text;  // unset: text unchanged
};

// The changes for a coverage, in the order they apply.
std::vector<Change> relabel(int billingType, int coverage, bool includesTransport);

Control line(rt::Fld f);

// The state of the relabelled controls as the form shows them: controls not yet touched
// keep the window's initial state, which the form knows.
class Layout {
public:
    void apply(const std::vector<Change>& changes);
    std::optional<bool> visible(Control c) const;
    std::optional<std::string> text(Control c) const;

private:
    std::map<Control, bool> visible_;
    std::map<Control, std::string> text_;
};

}  // namespace matriz::insurers
