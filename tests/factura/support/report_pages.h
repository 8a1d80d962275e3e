#pragma once
// A report run as a test drives it: the preview answered, every record read, the pages
// kept; their golden listing beside the tests; and the text of their PDF.
#include <filesystem>
#include <string>

#include "runtime/messages/scripted_messages.h"
#include "runtime/report/document.h"
#include "shared/reports/report_run.h"

namespace testing_support {

rt::report::Document previewedPages(sh::ReportSource& source, rt::report::BandLayout& layout,
                                    rt::ScriptedMessages& messages, const std::string& question);
// Compares with tests/factura/golden/`name` (written anew with UPDATE_GOLDEN set).
void expectGolden(const std::string& name, const std::string& listing);
// The PDF written to `pdf` (TARVIO_PDF names another place) and read back by pdftotext.
std::string pdfText(const rt::report::Document& pages, const std::filesystem::path& pdf);

}  // namespace testing_support
