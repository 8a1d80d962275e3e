#pragma once
// The small windows of billing administration that act on codes (the purge and the copy
// of a centre, the patient lists, the rebuild): fixed texts, one entry per code with its
// lookup and the name beside it, an option box, the action buttons and a line of
// progress. The window's state and what its buttons do live here, without a display.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/browse/code_lookup.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

struct CodeField {
    std::string prompt;
    // The related file, its picker and the name shown beside the code; none: a bare code.
    std::optional<sh::browse::Lookup> lookup{};
};

// What an action reads and may change.
struct CodeWindowState {
    std::vector<short> codes;  // the entries' codes, in order
    short chosen = 0;          // the option box's value; an action may leave one no radio shows
    int focus = -1;            // the entry the focus goes to after the action
    std::function<void(long)> progress;
};

struct CodeWindowDecl {
    std::string caption;
    std::vector<std::string> texts;
    std::vector<CodeField> codes;
    std::string progressPrompt;
    // An option box under the entries: its prompt, its radios (text and value) and the
    // value chosen as it opens.
    std::string choicePrompt;
    std::vector<std::pair<std::string, short>> choices;
    short chosen = 0;
    struct Action {
        std::string text;
        std::function<void(CodeWindowState&)> run;
    };
    std::vector<Action> actions;
    std::string exitText = "Salir";
};

class CodeWindow {
public:
    // Opens the files the entries' lookups read, for the window's life.
    explicit CodeWindow(CodeWindowDecl decl);

    const CodeWindowDecl& decl() const { return decl_; }
    long code(int entry) const;
    // The name beside an entry; nullopt hides it (no code, or one no record holds).
    std::optional<std::string> name(int entry) const;

    // A code typed into an entry (on accept). False when its lookup was cancelled: the
    // focus goes back to the entry.
    bool typed(int entry, long code);
    // The lookup button of an entry.
    void lookupButton(int entry);
    void choose(short value) { chosen_ = value; }
    short chosen() const { return chosen_; }
    // An action button; `progress` is told the action's count.
    void press(int action, const std::function<void(long)>& progress = {});
    // The entry to give the focus to, once (-1: none).
    int takeFocus() { return std::exchange(focus_, -1); }

private:
    struct Entry {
        long value = 0;
        std::optional<sh::browse::CodeLookup> lookup;
    };
    CodeWindowDecl decl_;
    std::vector<Entry> entries_;
    short chosen_ = 0;
    int focus_ = -1;
    sh::OpenFiles files_;
};

}  // namespace factura::admin
