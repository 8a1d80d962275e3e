#pragma once
// A small code table like the system's (a numbered code and a unique text), its browse
// and its numbered form, and a form session that plays the user's part without a display.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/files/checkopen.h"
#include "support/station.h"

namespace browse_test {

struct Codes : rt::FileDef {
    Codes() : FileDef("Codigos", "COD") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld TEXTO = stringField("TEXTO", 10);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO});
    rt::Key KeyTexto = key("KeyTexto", {TEXTO}, rt::NoCase);
};
const Codes& codes();

// The user's part in one form window: typing, pressing buttons, closing it.
class FormSession {
public:
    explicit FormSession(const sh::browse::FormDecl& decl);
    ~FormSession();

    sh::browse::FormLogic& logic() { return logic_; }
    bool windowOpened() const { return opened_; }
    bool windowClosed() const { return closed_; }
    rt::Record& record() { return logic_.record(); }

    void ok();
    void cancel();
    void closeBox();
    void historyKey(int field);

private:
    void settle();
    void tryClose();

    sh::browse::FormLogic logic_;
    bool opened_ = false;
    bool closed_ = false;
};

using FormScript = std::function<void(FormSession&)>;

// A station with the code table open, a numbered form and an ABM browse over it.
class CodeTable : public ::testing::Test {
protected:
    CodeTable();
    ~CodeTable() override;

    // Adds a record as stored data would bring it.
    void add(int code, const std::string& text);
    std::vector<std::string> stored();                                 // the texts in code order
    std::vector<int> storedCodes();                                    // the codes in code order
    std::vector<std::string> shown(const sh::browse::BrowseLogic& b);  // the page's texts
    std::string highlighted(const sh::browse::BrowseLogic& b);

    // The next form call runs this script (the user's actions in the form).
    void nextForm(FormScript s) { scripts_.push_back(std::move(s)); }
    int formCalls() const { return formCalls_; }
    int updates() const { return updates_; }
    std::vector<std::string> titles();  // of the messages shown

    testing_support::Station st;
    const Codes& C = codes();
    rt::DataFile& f;
    sh::OpenFiles held;
    sh::browse::FormDecl form;
    sh::browse::BrowseDecl browse;

private:
    std::vector<FormScript> scripts_;
    int formCalls_ = 0;
    int updates_ = 0;
};

// The same with a list window over it.
class Browse : public CodeTable {
protected:
    std::unique_ptr<sh::browse::BrowseLogic> open(long request = 0, int page = 5) {
        GlobalRequest = request;
        auto b = std::make_unique<sh::browse::BrowseLogic>(browse);
        b->setPageSize(page);
        b->open();
        b->windowOpened();
        return b;
    }
    // Adds "t01" ... with codes 1 ...
    void addMany(int n) {
        for (int i = 1; i <= n; ++i) add(i, (i < 10 ? "t0" : "t") + std::to_string(i));
    }
    static void typeText(FormSession& s, const std::string& text) { s.record().set(codes().TEXTO, text); }
};

}  // namespace browse_test
