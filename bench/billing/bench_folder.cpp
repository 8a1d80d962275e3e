/*
 * Builds a billing benchmark's data folder and the tools to reset it between runs. The constructor
 * empties a temporary folder, makes its storage current, installs a scripted message service and
 * seeds the invoice counter, three presentations and the centre. The builders then add a
 * coverage's rows, each batch between the storage's logout and commit. keep() copies the built
 * database aside and attaches it to a separate connection. changedTables() and restore() then
 * compare against that copy and bring the folder back, so every run starts from the same rows.
 */
#include "bench/billing/bench_folder.h"

#include <cstdio>
#include <cstdlib>

#include "records/centros.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/record.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace bench {

// A return code of 0 means success. Any other code prints the step's name with the code and ends
// the process, so a builder never goes on with a half-built folder.
void must(int rc, const char* what) {
    if (rc == 0) return;
    std::fprintf(stderr, "%s failed: %d\n", what, rc);
    std::exit(1);
}

// Every text is recorded for the run's later check. The one prompt matched by its start is
// answered with Ignore when that button is offered. Every other message gets the button the
// runtime would choose by default.
int ClerkMessages::message(std::string_view text, std::string_view, rt::Icon, int buttons, int defaultButton) {
    shown.emplace_back(text);
    if (text.starts_with("Ud. desea  facturar") && (buttons & rt::ButtonIgnore)) return rt::ButtonIgnore;
    return rt::effectiveDefaultButton(buttons, defaultButton);
}

namespace {
// Removes any folder of the same name left from an earlier run and makes it anew. Each benchmark
// therefore starts with no files.
std::filesystem::path emptied(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() / ("tarvio-bench-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
}  // namespace

// path_ must be initialised before storage_, which is built on it; the members are declared in
// that order. The storage and messages are installed before the seeding rows are added, because
// adding goes through the current storage.
BenchFolder::BenchFolder(const std::string& name) : path_(emptied(name)), storage_(path_) {
    rt::Storage::setCurrent(&storage_);
    previous_ = rt::setMessageService(&messages_);
    const auto& NUM = rec::Numerador();
    auto& num = file(NUM);
    num.rec().clear();
    num.rec().set(NUM.CODIGO, rec::numerador::kFacturas);
    num.rec().set(NUM.DESCRIPCION, "Numerador Facturas");
    add(num);
    const auto& C = rec::Complementos();
    auto& c = file(C);
    // Three presentations are written: number 1 for the original, and 90 and 91 for the two
    // others.
    for (auto [n, text, label] : {std::tuple{1, "A - Presentación Original", "OR"},
                                  std::tuple{90, "AGUDOS", "AG"}, std::tuple{91, "CONSULTAS", "CO"}}) {
        c.rec().clear();
        c.rec().set(C.NUMERO, n);
        c.rec().set(C.NOMBRE, text);
        c.rec().set(C.SIGLA, label);
        add(c);
    }
    const auto& CEN = rec::Centros();
    auto& centre = file(CEN);
    centre.rec().clear();
    centre.rec().set(CEN.CODIGOCENTRO, kCentre);
    centre.rec().set(CEN.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
    centre.rec().set(CEN.UGL, "10");
    add(centre);
}

// Undoes the constructor in reverse order. The side connection is closed and the held files are
// released before the previous message service is put back and the current storage is cleared.
BenchFolder::~BenchFolder() {
    if (raw_) sqlite3_close(raw_);
    open_.release();
    rt::setMessageService(previous_);
    rt::Storage::setCurrent(nullptr);
}

// A file the storage already has open is returned as is. Otherwise it is handed to open_, which
// keeps it open for the rest of the folder's life.
rt::DataFile& BenchFolder::file(const rt::FileDef& def) {
    auto& f = storage_.file(def);
    return f.isOpen() ? f : open_.take(f);
}

void BenchFolder::add(rt::DataFile& f) { must(f.add(), f.name().c_str()); }

// The optional tweak runs after the defaults are set, so it can override any of them before the
// row is added.
void BenchFolder::coverage(int code, int billingType, double capita, const std::function<void(rt::Record&)>& tweak) {
    const auto& MUT = rec::Mutuales();
    auto& f = file(MUT);
    f.rec().clear();
    f.rec().set(MUT.CODIGO, code);
    f.rec().set(MUT.NOMBRE, "COBERTURA " + std::to_string(code));
    f.rec().set(MUT.TIPOFACTURACION, billingType);
    f.rec().set(MUT.IMPORTECAPITA, capita);
    if (tweak) tweak(f.rec());
    add(f);
}

// amount and perKm must be parseable decimals, because the parse result is dereferenced. The
// second billing code is always the first plus one, e.g. 430101 gives 430102.
void BenchFolder::price(int coverage, const char* module, const char* amount, long code, const char* perKm, int type) {
    const auto& MOD = rec::Modulos();
    auto& f = file(MOD);
    f.rec().clear();
    f.rec().set(MOD.COBERTURA, coverage);
    f.rec().set(MOD.MODULO, module);
    f.rec().set(MOD.TIPO, type);
    f.rec().set(MOD.IMPORTE, *rt::Decimal::parse(amount));
    f.rec().set(MOD.VALORKM, *rt::Decimal::parse(perKm));
    f.rec().set(MOD.CODIGOFACTURACION, code);
    f.rec().set(MOD.CODIGOFACTURACION2, code + 1);
    add(f);
}

// Patients and their modules are written in one logout and commit batch. Each patient i uses
// affiliate 100000 + i in both records.
void BenchFolder::patients(int coverage, int count, long period, const Tweak& tweak) {
    const auto& PAC = rec::Pacientes();
    const auto& PAC3 = rec::PacModul();
    auto& p = file(PAC);
    auto& m = file(PAC3);
    must(storage_.logout(10, {&p, &m}), "logout");
    for (int i = 0; i < count; ++i) {
        const long affiliate = 100000 + i;
        p.rec().clear();
        p.rec().set(PAC.CODIGOMUTUAL, coverage);
        p.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
        p.rec().set(PAC.CODIGOCENTRO, kCentre);
        p.rec().set(PAC.NOMBRE, "PACIENTE " + std::to_string(i));
        p.rec().set(PAC.ESTADO, 1);
        p.rec().set(PAC.FACTURAR, 1);
        p.rec().set(PAC.DATOOBLIGATORIO, "OK");
        p.rec().set(PAC.TIPOPACIENTE, 1);
        p.rec().set(PAC.SESIONES, 13);
        p.rec().set(PAC.TIPODIALISIS, 2);
        p.rec().set(PAC.CUIT, "20-" + std::to_string(affiliate));
        p.rec().set(PAC.LOCALIDAD, "CORDOBA");
        p.rec().set(PAC.CODPOSTAL, 5000);
        m.rec().clear();
        m.rec().set(PAC3.CODIGOMUTUAL, coverage);
        m.rec().set(PAC3.NROAFILIADO, rt::Decimal(affiliate));
        m.rec().set(PAC3.CODIGOCENTRO, kCentre);
        m.rec().set(PAC3.MODULO, "A");
        m.rec().set(PAC3.TIPOMODULO, 1);
        // The distance is the unit count 500 + 7*i at scale 2, so patient 2 gets 514 units.
        m.rec().set(PAC3.DISTANCIA, rt::Decimal::fromUnits(500 + i * 7, 2));
        m.rec().set(PAC3.FECHAPRIMERADIALISIS, period + 3);
        if (tweak) tweak(i, p.rec(), m.rec());
        add(p);
        // A tweak that sets the module's coverage to 0 leaves that patient without a module row.
        if (m.rec().getLong(PAC3.CODIGOMUTUAL) != 0) add(m);
    }
    must(storage_.commit(), "commit");
}

void BenchFolder::history(int coverage, int count, long period, int months) {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    auto& headers = file(FAC);
    auto& lines = file(FAC1);
    must(storage_.logout(10, {&headers, &lines}), "logout");
    // Goes from the oldest month to the newest: back runs from months down to 1, the month just
    // before period.
    for (int back = months; back >= 1; --back) {
        int year = rt::yearOf(period), month = rt::monthOf(period) - back;
        // Borrows years until the month is in range. For example, with period in March and back =
        // 5 the month is -2, so it becomes 10 of the previous year.
        for (; month < 1; month += 12) --year;
        const long when = rt::date(year, month, 1);
        // Below the codes the benchmark's runs take (the centre's digits, then 1 on).
        const long code = 100 + back;
        for (int i = 0; i < count; ++i) {
            lines.rec().clear();
            lines.rec().set(FAC1.CODIGO, code);
            lines.rec().set(FAC1.CENTRO, kCentre);
            lines.rec().set(FAC1.CODIGOMUTUAL, coverage);
            lines.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(100000 + i));
            lines.rec().set(FAC1.NOMBRE, "PACIENTE " + std::to_string(i));
            lines.rec().set(FAC1.PRESENTACION, 1);
            lines.rec().set(FAC1.PERIODO, when);
            lines.rec().set(FAC1.ESPACIENTE, 1);
            lines.rec().set(FAC1.SESIONES, 13);
            lines.rec().set(FAC1.FACTURA, 1);
            lines.rec().set(FAC1.IMPORTE, 15230.5);
            // Only the newest month's lines of patients 0, 10, 20 and so on carry the mark.
            lines.rec().set(FAC1.CONTROLADO, back == 1 && i % 10 == 0 ? 1 : 0);
            add(lines);
        }
        headers.rec().clear();
        headers.rec().set(FAC.CODIGO, code);
        headers.rec().set(FAC.CENTRO, kCentre);
        headers.rec().set(FAC.COBERTURA, coverage);
        headers.rec().set(FAC.PERIODO, when);
        headers.rec().set(FAC.PRESENTACION, 1);
        headers.rec().set(FAC.GENERADA, 1);
        headers.rec().set(FAC.ESTADO, 1);
        headers.rec().set(FAC.TIPOCOMPROBANTE, 1);
        // The voucher number is "0001" followed by 10000000 + code, so code 101 gives
        // "000110000101".
        headers.rec().set(FAC.NROCOMPROBANTE, "0001" + std::to_string(10000000 + code));
        headers.rec().set(FAC.TOTAL, 15230.5 * count);
        add(headers);
    }
    must(storage_.commit(), "commit");
}

// fill receives a cleared record and the row index for each of the count rows. All rows are
// committed together.
void BenchFolder::rows(const rt::FileDef& def, int count, const std::function<void(int, rt::Record&)>& fill) {
    auto& f = file(def);
    must(storage_.logout(10, {&f}), "logout");
    for (int i = 0; i < count; ++i) {
        f.rec().clear();
        fill(i, f.rec());
        add(f);
    }
    must(storage_.commit(), "commit");
}

namespace {
// SQLite passes lengths and unterminated bytes, so the views are built from the given sizes. The
// final true selects the runtime's case-insensitive comparison.
int caseless(void*, int la, const void* a, int lb, const void* b) {
    return rt::compareText(std::string_view(static_cast<const char*>(a), size_t(la)),
                           std::string_view(static_cast<const char*>(b), size_t(lb)), true);
}
}  // namespace

// Registers "TXTES" on a connection of the benchmark's own. Without it, that connection could not
// use the tables and indexes declared with that collation.
void textOrder(sqlite3* db) { sqlite3_create_collation(db, "TXTES", SQLITE_UTF8, nullptr, caseless); }

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "?");
        std::exit(1);
    }
}

// Can be called again. A second call first detaches the previous copy so that its file can be
// replaced. The first call opens the side connection with a 5-second busy wait and the text
// collation.
void BenchFolder::keep() {
    const auto kept = path_.parent_path() / (path_.filename().string() + "-kept.db");
    if (raw_) {
        exec(raw_, "DETACH kept");
    } else {
        sqlite3_open(database().c_str(), &raw_);
        sqlite3_busy_timeout(raw_, 5000);
        textOrder(raw_);
    }
    std::filesystem::remove(kept);
    sqlite3* copy = nullptr;
    sqlite3_open(kept.c_str(), &copy);
    // Step -1 copies every page of the main database in one pass. Any failure of init, step or
    // finish ends the program.
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", raw_, "main");
    if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE || sqlite3_backup_finish(b) != SQLITE_OK) {
        std::fprintf(stderr, "folder copy failed: %s\n", sqlite3_errmsg(copy));
        std::exit(1);
    }
    sqlite3_close(copy);
    exec(raw_, "ATTACH '" + kept.string() + "' AS kept");
    // The folder's files outside the database are recorded at this point, so restore can tell
    // which files a run created.
    keptFiles_ = folderFiles(path_);
}

namespace {
// True only when the statement prepares and yields at least one row. A prepare failure also gives
// false.
bool one(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    const bool row = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return row;
}
}  // namespace

// The record tables (those with a row position) only: the storage's own tables follow them.
std::vector<std::string> BenchFolder::changedTables() {
    std::vector<std::string> tables, changed;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw_,
                       "SELECT m.name, k.name IS NOT NULL FROM main.sqlite_master m LEFT JOIN kept.sqlite_master k "
                       "ON k.name = m.name AND k.type = 'table' WHERE m.type = 'table' AND EXISTS (SELECT 1 FROM "
                       "pragma_table_info(m.name) WHERE name = '_pos')",
                       -1, &st, nullptr);
    // Column 1 is true when the copy has a table of the same name.
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string m = "main.\"" + t + "\"", k = "kept.\"" + t + "\"";
        // Compares the table with its copy both ways with EXCEPT, so any added, removed or altered
        // row counts as a change. A table missing from the copy counts as changed as soon as it
        // holds any row.
        const bool differs = sqlite3_column_int(st, 1)
                                 ? one(raw_, "SELECT 1 FROM (SELECT * FROM " + m + " EXCEPT SELECT * FROM " + k +
                                                 " UNION ALL SELECT * FROM (SELECT * FROM " + k + " EXCEPT SELECT * FROM " +
                                                 m + ")) LIMIT 1")
                                 : one(raw_, "SELECT 1 FROM " + m + " LIMIT 1");
        if (differs) changed.push_back(t);
    }
    sqlite3_finalize(st);
    return changed;
}

// All tables are emptied and refilled in one immediate transaction. A table that the copy lacks is
// left empty.
void BenchFolder::restore(const std::vector<std::string>& tables) {
    exec(raw_, "BEGIN IMMEDIATE");
    for (const std::string& t : tables) {
        exec(raw_, "DELETE FROM main.\"" + t + "\"");
        if (one(raw_, "SELECT 1 FROM kept.sqlite_master WHERE type = 'table' AND name = '" + t + "'"))
            exec(raw_, "INSERT INTO main.\"" + t + "\" SELECT * FROM kept.\"" + t + "\"");
    }
    exec(raw_, "COMMIT");
    // Deletes only the files that were absent when keep() ran. Files that existed then are left as
    // they are.
    for (const auto& [file, _] : folderFiles(path_))
        if (!keptFiles_.contains(file)) std::filesystem::remove(path_ / file);
}

}  // namespace bench
