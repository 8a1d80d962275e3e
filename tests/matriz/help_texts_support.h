#pragma once
// For the help-text and report tests: a logged-on user, the question window played
// without a display, and a report run whose pages are kept instead of shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "masters_support.h"
#include "matriz/masters/help_texts_form.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/report/document.h"
#include "shared/reports/report_run.h"

namespace helptexts_test {

// Adds the users EDITOR (1, holding `door`) and LECTOR (2, holding nothing), both without
// a password, and logs `name` on.
void logOn(const std::string& name, short door);

// The user's part in the question window: the form, its answer list and their buttons.
class QuestionSession : public masters_test::FormPlay {
public:
    QuestionSession(const sh::browse::FormDecl& decl, std::function<void()> answerForm);
    ~QuestionSession() { leave(); }

    matriz::help_texts::QuestionForm& window() { return q_; }
    sh::browse::FormLogic& form() { return q_.form(); }
    sh::browse::BrowseLogic& answers() { return q_.answers(); }

private:
    matriz::help_texts::QuestionForm q_;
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
