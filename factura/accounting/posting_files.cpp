/*
 * Points the posting globals at one fiscal year's files and holds files open for the length of a
 * posting. namePostingFiles sets the six file names, either all in the data folder or spread
 * across the accounting folders. accountingForPosting prepares the accounting system, names its
 * files and returns the year in force. PostingFiles counts uses per file, so several takers share
 * one open and the last release closes it.
 */
#include "factura/accounting/posting_files.h"

#include <filesystem>

#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/accounting_standin.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace fs = std::filesystem;

namespace factura::accounting {

void namePostingFiles(long fiscalYear) {
    const std::string root(rt::clip(GLO::PathSCont));
    // With no accounting folder set, all six files sit in the data folder and the fiscal year is
    // not used.
    if (root.empty()) {
        const fs::path data(std::string(rt::clip(GLO::PathArchivos)));
        GLO::Ventas = (data / "Ventas.tps").string();
        GLO::VenCta = (data / "VenCta.tps").string();
        GLO::MovCab = (data / "MovCab.tps").string();
        GLO::MovCue = (data / "MovCue.tps").string();
        GLO::Numera = (data / "Numera.tps").string();
        GLO::Compras = (data / "Compras.tps").string();
        return;
    }
    const matriz::insurers::AccountingFolders folders = matriz::insurers::accountingFolders();
    // Only the journal's header and lines depend on the year; the other four files are shared by
    // every year.
    const fs::path year = folders.year(fiscalYear);
    GLO::Numera = (folders.grales / "Numera.tps").string();
    GLO::Ventas = (folders.principa / "Ventas.tps").string();
    GLO::VenCta = (folders.principa / "VenCta.tps").string();
    GLO::Compras = (folders.principa / "Compras.tps").string();
    GLO::MovCab = (year / "MovCab.tps").string();
    GLO::MovCue = (year / "MovCue.tps").string();
}

bool PostingFiles::take(const rt::FileDef& def, const std::string& path, bool optional) {
    rt::DataFile& f = rt::fileOf(def);
    // A file that another taker already holds is not opened again; only its use counter goes up.
    if (f.used == 0) {
        f.setName(path);
        int rc = f.open();
        // A locked file gets one retry after the wait option is sent.
        if (rc == rt::FileLocked) {
            (void)f.send("Recover=10");  // a wait option: always accepted
            rc = f.open();
        }
        // FileAlreadyOpen counts as success, and the counter is still raised so that release
        // balances it.
        if (rc != 0 && rc != rt::FileAlreadyOpen) {
            // A failed take neither raises the counter nor records the file, so release never
            // closes what was not opened here.
            if (!optional) rt::message(std::string(matriz::insurers::kMissingAccountingFile) + path);
            return false;
        }
    }
    ++f.used;
    files_.push_back(&f);
    return true;
}

void PostingFiles::takeData(const rt::FileDef& def) {
    rt::DataFile& f = rt::fileOf(def);
    if (f.used == 0) sh::CHECKOPEN(f, 1);
    ++f.used;
    files_.push_back(&f);
}

// Files are let go in the reverse of the order they were taken, and each entry lowers the counter
// once, so a file taken twice closes only on its second release.
void PostingFiles::release() {
    for (auto it = files_.rbegin(); it != files_.rend(); ++it)
        if (--(*it)->used == 0) (void)(*it)->close();  // open: close cannot fail
    files_.clear();
}

long fiscalYearOfToday(long today) {
    const long year = matriz::insurers::fiscalYearInForce(today);
    // Only 0 gets the message; -1 is passed on without one.
    if (year == 0) rt::message(matriz::insurers::kNoFiscalYear);
    return year;
}

long accountingForPosting(long today) {
    namespace mi = matriz::insurers;
    const mi::AccountingKind kind = mi::accountingKind();
    if (kind == mi::AccountingKind::None) {
        // Nothing to post with yet: the stand-in's lists and the coverage's parameters come first.
        (void)mi::offerStandIn(today);
        return 0;
    }
    if (kind == mi::AccountingKind::StandIn && !mi::finishStandIn(today)) return 0;
    if (mi::nameAccountingFiles(mi::AllNames, today) != mi::Naming::Done) return 0;
    // Unlike fiscalYearOfToday, this call passes true; a result of 0 or -1 gives the caller 0.
    const long year = mi::fiscalYearInForce(today, true);
    if (year <= 0) return 0;
    namePostingFiles(year);
    return year;
}

}  // namespace factura::accounting
