#pragma once
// A report run as a test drives it: the preview question answered Yes, every record read,
// the previewed pages kept. Header-only: only the tests that link the report machinery
// include it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/messages/buttons.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/report/document.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/report_run.h"

namespace testing_support {

// The pages previewed, or nothing when the run did not start.
inline std::optional<rt::report::Document> previewOf(sh::ReportSource& source, rt::report::BandLayout& layout,
                                                     rt::ScriptedMessages& messages, const std::string& question) {
    struct KeptPages : sh::ReportOutput {
        rt::report::Document pages;
        int preview(const rt::report::Document& p, int&) override {
            pages = p;
            return 2;
        }
        void print(const rt::report::Document&, int) override { ADD_FAILURE() << "printed"; }
    } output;
    messages.answer(rt::ButtonYes);
    sh::ReportRun run(source, layout, output, messages, sh::loadDisplayStrings("NOSUCH.INI", "", "Vista Previa", question));
    if (!run.start()) return std::nullopt;
    run.windowOpened();
    while (!run.readingEnded()) run.tick();
    run.finish();
    return output.pages;
}

}  // namespace testing_support
