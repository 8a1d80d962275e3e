#pragma once
// For the help-text and report tests: a logged-on user, the question window played
// without a display, and a report run whose pages are kept instead of shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "masters_support.h"
#include "matriz/masters/help_texts.h"
#include "records/ayuda.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/report/document.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/reports/report_run.h"

namespace helptexts_test {

// Adds the users EDITOR (1, holding `door`) and LECTOR (2, holding nothing), both without
// a password, and logs `name` on.
void logOn(const std::string& name, short door);

// The user's part in the question window: the form, its answer list and their buttons.
class QuestionSession : public masters_test::FormPlay {
public:
    explicit QuestionSession(const sh::browse::FormDecl& decl);
    ~QuestionSession() { leave(); }

    sh::browse::FormLogic& form() { return form_; }
    sh::browse::BrowseLogic& answers() { return *matriz::help_texts::answersOf(form_); }
    // The question's number, as its record now holds it.
    long question() const { return long(form_.record().getLong(rec::Ayuda().ORDEN)); }

private:
    sh::browse::FormLogic form_;
};

// Runs a report with its preview question answered Yes; the pages previewed are kept.
rt::report::Document previewed(sh::ReportSource& source, rt::report::BandLayout& layout,
                               rt::ScriptedMessages& messages);

// The text of a PDF of the pages, as pdftotext reads it back.
std::string pdfText(const rt::report::Document& pages, const std::filesystem::path& pdf);

// Compares with the golden listing tests/matriz/golden/NAME; with UPDATE_GOLDEN set in the
// environment the listing is written from `actual` first.
void expectGolden(const std::string& name, const std::string& actual);

}  // namespace helptexts_test
