#include "matriz/insurers/accounting_standin.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "matriz/insurers/accounting_files.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace fs = std::filesystem;

namespace matriz::insurers {

namespace {

fs::path root() { return fs::path(std::string(rt::clip(GLO::PathSCont))); }
fs::path grales() { return accountingFolders().grales; }
fs::path principa() { return accountingFolders().principa; }
fs::path yearFolder(long year) { return accountingFolders().year(year); }

// The files of the stand-in outside the years' folders, and those of each year's folder.
struct Placed {
    const rt::FileDef* def;
    fs::path folder;
};
// Ejercicios and Numera live in Grales, the other five in Principa; accountingKind probes these
// seven.
std::vector<Placed> sharedFiles() {
    return {{&rec::Ejercicios(), grales()},     {&rec::Numera(), grales()},   {&rec::Ventas(), principa()},
            {&rec::VenCta(), principa()},       {&rec::Compras(), principa()}, {&rec::Terceros(), principa()},
            {&rec::Comprobantes(), principa()}};
}
std::vector<Placed> yearFiles(long year) {
    // PlanCta is kept last because addStandInYear takes the chart with back().
    return {{&rec::MovCab(), yearFolder(year)}, {&rec::MovCue(), yearFolder(year)}, {&rec::PlanCta(), yearFolder(year)}};
}

std::string diskName(const Placed& p) { return (p.folder / p.def->decl().diskName).string(); }

// A file of its own at `path`, apart from the process-wide one that windows share.
struct Scratch {
    // Uses the storage of the process-wide file but holds its own handle and name, so its open
    // state is its own.
    explicit Scratch(const rt::FileDef& def, const std::string& path) : file(rt::fileOf(def).storage(), def.decl()) {
        file.setName(path);
    }
    ~Scratch() {
        if (file.isOpen()) (void)file.close();  // open: close cannot fail
    }
    rt::DataFile file;
};

bool missingCode(int rc) { return rc == rt::FileNotFound || rc == rt::PathNotFound; }

// 0 the file is there; FileNotFound or PathNotFound it is not; another code: no telling.
int probe(const Placed& p) {
    Scratch s(*p.def, diskName(p));
    // The scratch file closes when it goes out of scope, so probing leaves nothing open.
    return s.file.open(rt::ReadOnlyDenyNone);
}

// Makes the file when it is missing, never over one that is there.
std::string makeMissing(const Placed& p) {
    const int rc = probe(p);
    if (rc == 0) return {};
    std::error_code ec;
    // An error here is ignored; it surfaces only if create() then fails.
    fs::create_directories(p.folder, ec);
    Scratch s(*p.def, diskName(p));
    // A file that is there but will not open (any code other than the two missing ones) is never
    // created over. It is reported as its name with rt::errorCode() in parentheses.
    if (!missingCode(rc) || s.file.create() != 0) return diskName(p) + " (" + std::to_string(rt::errorCode()) + ")";
    return {};
}

std::string makeAll(const std::vector<Placed>& files) {
    for (const Placed& p : files)
        if (std::string failed = makeMissing(p); !failed.empty()) return failed;
    return {};
}

std::string whereToEnter() {
    return "Ingrese los Terceros, Cuentas y Comprobantes en Generales / 7. Sistema Contable, y los Parámetros "
           "Contables de cada cobertura en Archivos / 3. Mutuales / Coberturas.";
}

// Copies the accounts of `from`'s chart into `to`'s, inside the caller's unit of work.
int copyChart(rt::DataFile& from, rt::DataFile& to) {
    for (from.setOrder(); from.next() == 0;) {
        to.rec() = from.rec();
        // A duplicate key skips that account and copying goes on; any other error ends the copy
        // with its code.
        if (int rc = to.add(); rc != 0 && rc != rt::DuplicateKey) return rc;
    }
    return 0;
}

}  // namespace

AccountingKind accountingKind() {
    if (rt::clip(GLO::PathSCont).empty()) return AccountingKind::NotSet;
    if (inStandIn()) return AccountingKind::StandIn;
    // A folder where any of the system's files is there is the system's, whatever is missing.
    for (const Placed& p : sharedFiles())
        if (!missingCode(probe(p))) return AccountingKind::System;
    return AccountingKind::None;
}

bool inStandIn() {
    std::error_code ec;
    return !rt::clip(GLO::PathSCont).empty() && fs::exists(root() / kStandInMark, ec);
}

std::string makeStandIn(long today) {
    const AccountingKind kind = accountingKind();
    // NotSet and System are refused, with the folder's path given as the reason.
    if (kind != AccountingKind::None && kind != AccountingKind::StandIn) return root().string();
    std::error_code ec;
    fs::create_directories(principa(), ec);
    // For StandIn the mark is already there and is not rewritten.
    if (kind == AccountingKind::None) {
        // The mark goes first: a making cut short is finished the next time, never offered again.
        std::ofstream mark(root() / kStandInMark);
        mark << "Sistema contable mínimo de Tarvio: Terceros, Cuentas y Comprobantes se ingresan en "
                "Generales / 7. Sistema Contable.\n";
        if (!mark.flush()) return (root() / kStandInMark).string();
    }
    if (std::string failed = makeAll(sharedFiles()); !failed.empty()) return failed;
    if (addStandInYear(today) == 0) return (grales() / rec::Ejercicios().decl().diskName).string();
    return {};
}

bool offerStandIn(long today) {
    const std::string where(rt::clip(GLO::PathSCont));
    const std::string ask = "No se encuentra el sistema contable en:|" + where +
                            "||Desea crear allí un sistema contable mínimo (ejercicio " +
                            std::to_string(rt::yearOf(today)) + ", Terceros, Cuentas y Comprobantes) ?";
    // The buttons are relabelled and No is the default; anything but Yes declines.
    if (rt::relabelledMessage(",&Si,&No,,,,,", ask, "SISTEMA CONTABLE", rt::Icon::Question,
                              rt::ButtonYes | rt::ButtonNo, rt::ButtonNo) != rt::ButtonYes)
        return false;
    if (!finishStandIn(today)) return false;
    rt::message("Sistema contable mínimo creado en:|" + where + "||" + whereToEnter(), "SISTEMA CONTABLE");
    return true;
}

bool finishStandIn(long today) {
    if (const std::string failed = makeStandIn(today); !failed.empty()) {
        rt::message("No se pudo crear el sistema contable mínimo en:|" + std::string(rt::clip(GLO::PathSCont)) + "|" +
                    failed);
        return false;
    }
    return true;
}

long addStandInYear(long today) {
    // Returns 0 rather than start its unit of work inside a transaction already running.
    if (!inStandIn() || rt::Storage::current().inTransaction()) return 0;
    const auto& EJE1 = rec::Ejercicios();
    const long year = rt::yearOf(today);
    // The calendar year's folder files are made before the years file is read, even when another
    // year turns out to be in force.
    if (!makeAll(yearFiles(year)).empty()) return 0;
    Scratch years(EJE1, (grales() / EJE1.decl().diskName).string());
    if (years.file.open() != 0) return 0;
    // The latest year before this one lends its chart of accounts.
    long before = 0;
    for (years.file.setOrder(); years.file.next() == 0;) {
        const rt::Record& r = years.file.rec();
        const long n = long(r.getReal(EJE1.NroEjercicio));
        // The first row in stored order holding today with a nonzero number is returned at once,
        // and nothing is added.
        if (r.getLong(EJE1.FechaDesde) <= today && today <= r.getLong(EJE1.VigenteHasta) && n != 0) return n;
        // Rows 2021 and 2023 with today in 2024 and neither in force give before = 2023.
        if (n < year && n > before) before = n;
    }
    const Placed chart = yearFiles(year).back();
    Scratch newChart(*chart.def, diskName(chart));
    std::optional<Scratch> oldChart;
    // The earlier chart is used only when its file opens; otherwise the new chart starts empty.
    if (before > 0 && probe(yearFiles(before).back()) == 0) oldChart.emplace(*chart.def, diskName(yearFiles(before).back()));
    if (newChart.file.open() != 0 || (oldChart && oldChart->file.open(rt::ReadOnlyDenyNone) != 0)) return 0;

    rt::UnitOfWork unit;
    if (unit.start(1, {&years.file, &newChart.file}) != 0) return 0;
    years.file.rec().clear();
    years.file.rec().set(EJE1.NroEjercicio, double(year));
    years.file.rec().set(EJE1.FechaDesde, rt::date(int(year), 1, 1));
    years.file.rec().set(EJE1.FechaHasta, rt::date(int(year), 12, 31));
    // The new year runs from 1 January to 31 December of today's year and stays in force until
    // that same day.
    years.file.rec().set(EJE1.VigenteHasta, rt::date(int(year), 12, 31));
    if (years.file.add() != 0) return 0;
    // Copying happens only into an empty chart, so a chart already holding accounts is left as it
    // is.
    if (oldChart && newChart.file.records() == 0 && copyChart(oldChart->file, newChart.file) != 0) return 0;
    // The year's number when the commit succeeds, 0 when it fails.
    return unit.commit() == 0 ? year : 0;
}

bool standInAtHand(long today) {
    switch (accountingKind()) {
    case AccountingKind::StandIn: return finishStandIn(today);
    case AccountingKind::None: return offerStandIn(today);
    case AccountingKind::NotSet:
        rt::message("No se ha especificado el Path Sistema Contable|(Generales / 6. Utilidades / 6.6 Parámetros)");
        return false;
    case AccountingKind::System:
        rt::message("Los Terceros, Cuentas y Comprobantes se ingresan en el sistema contable de:|" +
                    std::string(rt::clip(GLO::PathSCont)));
        return false;
    }
    // Reached only for a value outside the four kinds.
    return false;
}

}  // namespace matriz::insurers
