#pragma once
// The export set of one invoice: its tables built in a staging folder, the archive made,
// and only then, in one transaction, the export counted, the invoice marked as exported
// and the period's history rows written. A failure before that last transaction leaves
// the data folder as it was; the staging folder goes in every case.
#include <filesystem>
#include <functional>
#include <string>

#include "factura/exports/staging.h"
#include "runtime/storage/data_file.h"
#include "runtime/storage/record.h"

namespace factura::exports {

struct InvoiceExport {
    long period = 0;
    int presentation = 1;  // 1 original, n+1 complement n
    int coverage = 0;
    long invoice = 0;
    short centre = 0;
    std::filesystem::path dataFolder;
    std::filesystem::path destination;  // the folder the archive is written into
    // The web export takes every SVI validation of the period, the disk export only those
    // of each line's own patient.
    bool wholePeriodSvi = false;
    // The disk export counts itself in Numerador row 1.
    bool countExport = true;
    // Called after each row the export writes, for a window's progress.
    std::function<void()> onRow;
    // Called with the text of each step as it starts; `preparation` for the steps before
    // the tables are filled (the web export shows only those).
    std::function<void(const std::string& text, bool preparation)> onStep;
};

// The header of the export (FactCab) read into `header`; an invoice of another centre, or
// none, ends the export.
void readOwnHeader(long invoice, short centre, rt::FileCursor& header);

// The tables filled into `tables` (staged) from the live files.
void fillInvoiceSet(const InvoiceExport& what, StagedTables& tables);

// The number of a session sheet as the export writes it: the centre's digits followed by
// the sheet's, read as one LONG; the export ends when it does not fit.
long sheetNumber(int centre, long sheet);

// The module slots a line of coverage 5320 keeps in its TempExpDatos row (`row`), by the
// line's kind, its code and its amount.
void reduceModuleSlots(rt::Record& row, int kind, double amount);

// Counts the export, marks the invoice and writes the history rows, in one transaction.
void markExported(const InvoiceExport& what);

// What a run ends with: the archive's path when it was made.
struct ExportRun {
    std::filesystem::path archive;
};

// Between the archive and the mark: the web export uploads here and says whether the
// archive arrived; false leaves the invoice unmarked.
using BeforeMark = std::function<bool(const std::filesystem::path& archive)>;

// The archive `name` of the set staged in `staging`, made there under its own name and
// handed to `beforeMark`; then, beside its place in `destination` under a name no one
// mails, it waits for `mark`, and takes its name only once the mark committed. A mark that
// fails leaves no archive behind. `archive` stays empty when beforeMark refused it.
ExportRun archiveAndMark(const Staging& staging, const std::vector<Member>& members,
                         const std::filesystem::path& destination, const std::string& name,
                         const BeforeMark& beforeMark, const std::function<void()>& mark);

// The whole run; ExportFailure carries the message of what stopped it.
ExportRun runInvoiceExport(const InvoiceExport& what, const BeforeMark& beforeMark = {});

}  // namespace factura::exports
