/*
 * Sets up the fixture the window tests share: a code table with CODIGO and TEXTO fields in test
 * storage, and a form and a list declared over it. FormSession drives a FormLogic the way a window
 * would, but without Qt: open, announce the opening, then accept, cancel or close, settling any
 * close the logic asks for. Each call of CodeTable's browse.form takes the next queued script, or
 * cancels when none is queued, and runs it in a fresh session. The update rule saves the buffer,
 * and when another station changed the record it warns and rereads their version.
 */
#include <gtest/gtest.h>

#include "code_table.h"

#include "runtime/errors.h"
#include "shared/warnings/standard_warning.h"

namespace browse_test {

// This is a function-local static, built on its first call, so every test shares one declaration
// of the table.
const Codes& codes() {
    static const Codes c;
    return c;
}

// ---- FormSession ------------------------------------------------------------------------

FormSession::FormSession(const sh::browse::FormDecl& decl) : logic_(decl) {
    // When the form refuses to open, opened_ stays false: the session reports no window, and the
    // destructor closes nothing.
    if (!logic_.open()) return;
    opened_ = true;
    // The logic is told first that its window is open, then settle() closes at once a form that
    // asks to close on opening.
    logic_.windowOpened();
    settle();
}

FormSession::~FormSession() {
    // A script that leaves the window open: it is closed as the program ends.
    if (opened_ && !closed_) logic_.closed();
}

void FormSession::settle() {
    if (logic_.wantsClose()) tryClose();
}

// The closed_ guard turns repeated close attempts into no-ops, so closed() reaches the logic at
// most once.
void FormSession::tryClose() {
    if (closed_) return;
    if (logic_.mayClose()) {
        logic_.closed();
        closed_ = true;
        return;
    }
    // "Yes" to warning 33 saved: a successful save asks to close again.
    if (logic_.wantsClose()) tryClose();
}

// Accept and cancel each settle afterwards, so a form that now wants to close is closed as its
// window would be.
void FormSession::ok() {
    logic_.accept();
    settle();
}

void FormSession::cancel() {
    logic_.cancel();
    settle();
}

// This acts like the window's close box: it skips accept and cancel and goes straight to asking
// whether the form may close.
void FormSession::closeBox() { tryClose(); }

void FormSession::historyKey(int field) { logic_.restoreHistory(field); }

// ---- CodeTable --------------------------------------------------------------------------

CodeTable::CodeTable() : f(st.file(codes())), held{&f} {
    // The globals are reset so that no test inherits the request or response left by the one
    // before it.
    GlobalRequest = 0;
    GlobalResponse = 0;
    VCRRequest = 0;

    using namespace sh::browse;
    form.file = &C;
    form.fields = {
        FormField{"Texto:", C.TEXTO, "@s10"},
        FormField{"Codigo:", C.CODIGO, "@n2b"},
    };
    // Numbering over KeyCodigo and CODIGO gives a new record its code; on an empty table the first
    // record inserted gets 1.
    form.numbering = Numbering{C.KeyCodigo, C.CODIGO};
    form.uniqueKeys = {C.KeyCodigo, C.KeyTexto};
    // Link rules of the table's own: write the buffer, or report the other station's version.
    form.rules.saveKey = [] {};
    // The position is taken before put so that reget can reread the record after a clash. The rule
    // returns 0 when saved, 2 when another station changed the record, and 1 on any other failure.
    // A flag of 1 chooses warning 38, any other flag warning 15.
    form.rules.update = [this](int flag) {
        ++updates_;
        const std::string at = f.position();
        const int rc = f.put();
        if (rc == 0) return 0;
        if (rc == rt::RecordChangedByAnotherStation) {
            sh::STANDARDWARNING(flag == 1 ? 38 : 15, "Record Changed by Another Station");
            f.watch();
            (void)f.reget(at);  // the other station's version, if still there
            return 2;
        }
        sh::STANDARDWARNING(15, f.decl().name);
        return 1;
    };
    form.rules.erase = [this] {
        if (f.erase() == 0) return 0;
        sh::STANDARDWARNING(17, f.decl().name);
        return 1;
    };
    // Every test starts a fresh run of the program: no history, no place.
    form.memory = {};

    browse.file = &C;
    browse.caption = "Codigos";
    browse.orders = {Order{"", C.KeyTexto, Locator{LocatorKind::Entry, C.TEXTO, "@s10", "Texto:"}}};
    browse.columns = {Column{"Cod.", C.CODIGO, {}, "@n2b", 17}, Column{"Texto", C.TEXTO, {}, "@s10", 40}};
    // Each call counts itself and consumes the front script. A script runs only when the session
    // opened and is not already closed.
    browse.form = [this] {
        ++formCalls_;
        FormScript script = scripts_.empty() ? FormScript([](FormSession& s) { s.cancel(); }) : scripts_.front();
        if (!scripts_.empty()) scripts_.erase(scripts_.begin());
        FormSession session(form);
        if (session.windowOpened() && !session.windowClosed()) script(session);
    };
}

CodeTable::~CodeTable() { held.release(); }

void CodeTable::add(int code, const std::string& text) {
    f.rec().clear();
    f.rec().set(C.CODIGO, code);
    f.rec().set(C.TEXTO, text);
    ASSERT_EQ(f.add(), 0) << text;
}

// Records are read in KeyCodigo order, so the list is by code, not by the text order the list
// window uses.
std::vector<std::string> CodeTable::stored() {
    std::vector<std::string> out;
    rt::FileCursor c(f);
    c.set(C.KeyCodigo);
    while (c.next() == 0) out.push_back(c.rec().getString(C.TEXTO));
    return out;
}

std::vector<int> CodeTable::storedCodes() {
    std::vector<int> out;
    rt::FileCursor c(f);
    c.set(C.KeyCodigo);
    while (c.next() == 0) out.push_back(int(c.rec().getLong(C.CODIGO)));
    return out;
}

std::vector<std::string> CodeTable::shown(const sh::browse::BrowseLogic& b) {
    std::vector<std::string> out;
    for (const auto& r : b.rows()) out.push_back(r.record.getString(C.TEXTO));
    return out;
}

// current() counts from 1, and 0 means no row is highlighted; that case gives an empty string.
std::string CodeTable::highlighted(const sh::browse::BrowseLogic& b) {
    if (b.current() == 0) return "";
    return b.rows().at(b.current() - 1).record.getString(C.TEXTO);
}

std::vector<std::string> CodeTable::titles() {
    std::vector<std::string> out;
    for (const auto& m : st.messages().shown()) out.push_back(m.title);
    return out;
}

}  // namespace browse_test
