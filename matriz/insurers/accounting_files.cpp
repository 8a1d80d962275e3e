/*
 * Names and opens the accounting files billing reads: fiscal years, chart of accounts, vouchers
 * and third parties. With an accounting system path they live under its Grales and Principa
 * folders, the chart inside the folder of the fiscal year in force. Without one they live in the
 * data folder's Otros folder. Each holder raises the file's used count, so a file is opened by its
 * first holder and closed when the count returns to zero. openAccountingSession names every file
 * and then takes them in order, stopping at the first failure; explain reports why afterwards.
 */
#include "matriz/insurers/accounting_files.h"

#include <filesystem>
#include <system_error>

#include "matriz/insurers/accounting_standin.h"
#include "records/accounting.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace fs = std::filesystem;

namespace matriz::insurers {

namespace {

std::string under(const fs::path& folder, const char* name) { return (folder / name).string(); }

bool inAccountingSystem() { return !rt::clip(GLO::PathSCont).empty(); }

void missing(const std::string& name) { rt::message(std::string(kMissingAccountingFile) + name); }

// Opens one file when its counter is 0, read only but in the stand-in, whose lists write
// what the pickers read; false (after the message) when it is missing from the accounting
// system.
bool openReadOnly(rt::DataFile& f, const std::string& name, bool quiet) {
    // A positive used count means some holder already has it open.
    if (f.used > 0) return true;
    if (!f.isOpen()) f.setName(name);
    const int mode = inStandIn() ? rt::ReadWriteDenyNone : rt::ReadOnlyDenyNone;
    int rc = f.open(mode);
    if (rc == rt::FileAlreadyOpen) return true;
    // Only without an accounting system is a missing file created empty and opened again.
    if ((rc == rt::FileNotFound) && !inAccountingSystem()) {
        // Not configured: the data folder's own empty copy stands in.
        if (f.create() == 0) rc = f.open(mode);
    }
    // A locked file gets one more try, after the wait option is sent.
    if (rc == rt::FileLocked) {
        (void)f.send("Recover=10");  // a wait option: always accepted
        rc = f.open(mode);
    }
    if (rc != 0) {
        if (!quiet) missing(name);
        return false;
    }
    return true;
}

}  // namespace

// Any name other than the first three maps to Terceros.
AccountingFile accountingFile(AccountingName which) {
    switch (which) {
    case EjercisName: return {&rec::Ejercicios(), &GLO::Ejercis};
    case PlanCtaName: return {&rec::PlanCta(), &GLO::PlanCta};
    case CompteName: return {&rec::Comprobantes(), &GLO::Compte};
    default: return {&rec::Terceros(), &GLO::Terceros};
    }
}

long fiscalYearInForce(long today, bool quiet) {
    const auto& EJE1 = rec::Ejercicios();
    rt::DataFile& f = rt::fileOf(EJE1);
    if (!openReadOnly(f, GLO::Ejercis, quiet)) return -1;
    ++f.used;
    long year = 0;
    rt::FileCursor rows(f);
    rows.setOrder();
    // Every row is scanned. The last row whose range holds today wins, and a boundary day counts
    // as inside.
    while (rows.next() == 0) {
        const rt::Record& r = rows.rec();
        if (r.getLong(EJE1.FechaDesde) <= today && today <= r.getLong(EJE1.VigenteHasta))
            year = static_cast<long>(r.getReal(EJE1.NroEjercicio));
    }
    if (--f.used == 0) (void)f.close();  // open: close cannot fail
    // The stand-in never leaves billing without a fiscal year.
    if (year == 0) year = addStandInYear(today);
    return year;
}

AccountingFolders accountingFolders() {
    const fs::path grales = fs::path(std::string(rt::clip(GLO::PathSCont))) / "Grales";
    return {grales, grales / "Principa"};
}

Naming nameAccountingFiles(unsigned names, long today, bool quiet) {
    if (inAccountingSystem()) {
        const auto [grales, principa] = accountingFolders();
        // The year file is named even when only the chart is asked for, because the chart's folder
        // comes from the year in force.
        if (names & (EjercisName | PlanCtaName)) GLO::Ejercis = under(grales, "Ejercis.tps");
        if (names & PlanCtaName) {
            const long year = fiscalYearInForce(today, quiet);
            // -1 means the year file could not be opened.
            if (year < 0) return Naming::Unavailable;
            if (year == 0) {
                if (!quiet) rt::message(kNoFiscalYear);
                return Naming::NoFiscalYear;
            }
            // A year N gives Principa/N/PlanCta.tps.
            GLO::PlanCta = under(principa / std::to_string(year), "PlanCta.tps");
        }
        if (names & CompteName) GLO::Compte = under(principa, "Compte.tps");
        if (names & TercerosName) GLO::Terceros = under(principa, "Terceros.tps");
        return Naming::Done;
    }
    const fs::path otros = fs::path(std::string(rt::clip(GLO::PathArchivos))) / "Otros";
    std::error_code ec;
    // The folder is created when missing; if it is still not a directory the user is told, but the
    // names are set anyway.
    if (!fs::is_directory(otros, ec)) fs::create_directory(otros, ec);
    if (!fs::is_directory(otros, ec)) rt::message(kOtrosNotMade);
    if (names & PlanCtaName) GLO::PlanCta = under(otros, "PlanCta.tps");
    if (names & EjercisName) GLO::Ejercis = under(otros, "Ejercis.tps");
    if (names & CompteName) GLO::Compte = under(otros, "Compte.tps");
    if (names & TercerosName) GLO::Terceros = under(otros, "Terceros.tps");
    return Naming::Done;
}

// On failure missing_ keeps the name so explain can report it; on success the file is counted and
// remembered for release.
bool AccountingFiles::take(AccountingName which, bool quiet) {
    const AccountingFile a = accountingFile(which);
    rt::DataFile& f = rt::fileOf(*a.def);
    if (!openReadOnly(f, *a.name, quiet)) {
        missing_ = *a.name;
        return false;
    }
    ++f.used;
    files_.push_back(&f);
    return true;
}

// Closes each file whose count drops to zero and forgets them all, so a second call does nothing.
void AccountingFiles::release() {
    for (auto* f : files_)
        if (--f->used == 0) (void)f->close();  // open: close cannot fail
    files_.clear();
}

// Reports one reason only: a naming failure comes before a file that could not be opened.
void AccountingSession::explain() const {
    if (naming == Naming::NoFiscalYear)
        rt::message(kNoFiscalYear);
    else if (naming == Naming::Unavailable)
        missing(GLO::Ejercis);
    else if (!files.missing().empty())
        missing(files.missing());
}

// Naming and opening are both quiet, so reporting is left to explain; a session whose naming
// failed holds no files.
std::shared_ptr<AccountingSession> openAccountingSession(long today) {
    auto s = std::make_shared<AccountingSession>();
    s->naming = nameAccountingFiles(AllNames, today, true);
    if (s->naming != Naming::Done) return s;
    // The loop stops at the first file that cannot be taken, so the files after it stay untaken.
    for (AccountingName n : {CompteName, EjercisName, PlanCtaName, TercerosName})
        if (!s->files.take(n, true)) break;
    return s;
}

}  // namespace matriz::insurers
