#pragma once
// The export of an acute-dialysis (presentation 90) or consultation (91) invoice: five
// tables (the header, its lines, the active acute patients of the coverage, the cities and
// the centre) archived under the "A." or "C." name. As the invoice export, the live files
// change only once the archive is made (and, on the web, published).
#include "factura/exports/invoice_export.h"

namespace factura::exports {

struct AcuteExport {
    long period = 0;
    int coverage = 0;
    long invoice = 0;
    short centre = 0;
    bool consultations = false;
    long today = 0;  // the day the ages are counted to
    std::filesystem::path dataFolder;
    std::filesystem::path destination;
    // Called after each row the export writes, for a window's progress.
    std::function<void()> onRow;
};

void fillAcuteSet(const AcuteExport& what, StagedTables& tables);

ExportRun runAcuteExport(const AcuteExport& what, const BeforeMark& beforeMark = {});

}  // namespace factura::exports
