/*
 * Keeps a code window's state without any display. Each declared code becomes an Entry holding
 * either a plain value or a CodeLookup over a file that files_ keeps open for the window's life.
 * press copies the codes and the option into a CodeWindowState, runs the action, then takes back
 * the option and any focus the action requested.
 */
#include "factura/admin/code_window.h"

#include "runtime/storage/storage.h"

namespace factura::admin {

CodeWindow::CodeWindow(CodeWindowDecl decl) : decl_(std::move(decl)), chosen_(decl_.chosen) {
    for (const CodeField& f : decl_.codes) {
        Entry e;
        if (f.lookup) {
            // The lookup's file is opened into files_ before the lookup is built on it.
            files_.take(rt::fileOf(*f.lookup->file));
            e.lookup.emplace(*f.lookup);
        }
        entries_.push_back(std::move(e));
    }
}

long CodeWindow::code(int entry) const {
    const Entry& e = entries_.at(std::size_t(entry));
    return e.lookup ? e.lookup->value() : e.value;
}

std::optional<std::string> CodeWindow::name(int entry) const {
    const Entry& e = entries_.at(std::size_t(entry));
    return e.lookup ? e.lookup->description() : std::nullopt;
}

bool CodeWindow::typed(int entry, long code) {
    Entry& e = entries_.at(std::size_t(entry));
    if (!e.lookup) {
        e.value = code;
        return true;
    }
    if (e.lookup->typed(code)) return true;
    // A refused lookup leaves a focus request that takeFocus hands out once.
    focus_ = entry;
    return false;
}

void CodeWindow::lookupButton(int entry) {
    Entry& e = entries_.at(std::size_t(entry));
    if (e.lookup) e.lookup->button();
}

void CodeWindow::press(int action, const std::function<void(long)>& progress) {
    CodeWindowState state;
    // Codes are narrowed to short, the type actions receive.
    for (std::size_t i = 0; i < entries_.size(); ++i) state.codes.push_back(short(code(int(i))));
    state.chosen = chosen_;
    // An empty progress becomes a no-op, so actions may always call it.
    state.progress = progress ? progress : [](long) {};
    decl_.actions.at(std::size_t(action)).run(state);
    chosen_ = state.chosen;
    if (state.focus >= 0) focus_ = state.focus;
}

}  // namespace factura::admin
