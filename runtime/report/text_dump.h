#pragma once
// A plain-text listing of a document's pages, each page's items sorted by position, so
// that tests compare a report with a golden file and a layout change shows as a diff.
#include <string>

#include "runtime/report/document.h"

namespace rt::report {

// Positions in millimetres; pictures by file name only, so the listing does not
// depend on the folder the report ran in.
std::string textDump(const Document& document);

}  // namespace rt::report
