// A month's original run of a type-3 coverage billed with modules and transport together
// (FACTURATIPO3MYT) for a centre of 300 patients with 13 sessions each, against the least
// hand-written SQLite program that reads the same rows and writes the same header, lines
// and counted patients in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "factura/run/engines.h"
#include "factura/run/run_frame.h"
#include "records/actual.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_modul.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace {

constexpr int kPatients = 300;
constexpr int kSessions = 13;
constexpr int kCoverage = 60;
constexpr int kCentre = 12;

void must(int rc) {
    if (rc != 0) std::abort();
}

// Answers every message with its default, as a clerk pressing Enter would.
struct Quiet : rt::MessageService {
    int message(std::string_view, std::string_view, rt::Icon, int buttons, int defaultButton) override {
        return rt::effectiveDefaultButton(buttons, defaultButton);
    }
    void beep() override {}
    void yieldOnce() override {}
};

long period() { return rt::date(2024, 11, 1); }

std::filesystem::path folder() {
    static std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() / "tarvio-bench-billing-type3";
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    return f;
}

// Made empty and held open for the whole program, as the billing window holds its files.
rt::DataFile& made(rt::Storage& s, const rt::FileDef& def) {
    // Never released: the files close with the storage at exit.
    static auto* held = new sh::OpenFiles;
    auto& f = s.file(def);
    must(f.create());
    return held->take(f);
}

// The centre's month: the coverage, its module "A" and 300 active patients with their
// billing modules.
rt::Storage& storage() {
    static rt::Storage s(folder());
    static bool ready = [] {
        for (const rt::FileDef* def :
             std::vector<const rt::FileDef*>{&rec::FactCab(), &rec::FacCue(), &rec::Numerador(), &rec::PacUnicos(),
                                             &rec::Actual(), &rec::Egresos()})
            made(s, *def);
        for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&rec::AliasFactCab(), &rec::AliasFacCue()})
            made(s, *def);
        const auto& NUM = rec::Numerador();
        auto& num = s.file(NUM);
        num.rec().set(NUM.CODIGO, rec::numerador::kFacturas);
        num.rec().set(NUM.DESCRIPCION, "Numerador Facturas");
        must(num.add());
        const auto& MUT = rec::Mutuales();
        auto& mut = made(s, MUT);
        mut.rec().set(MUT.CODIGO, kCoverage);
        mut.rec().set(MUT.TIPOFACTURACION, 3);
        mut.rec().set(MUT.IMPORTECAPITA, 1000.0);
        must(mut.add());
        const auto& MOD = rec::Modulos();
        auto& mod = made(s, MOD);
        made(s, rec::AliasModulos());
        mod.rec().set(MOD.COBERTURA, kCoverage);
        mod.rec().set(MOD.MODULO, "A");
        mod.rec().set(MOD.TIPO, 1);
        mod.rec().set(MOD.IMPORTE, rt::Decimal::parse("15230.50").value());
        mod.rec().set(MOD.VALORKM, rt::Decimal::parse("412.25").value());
        mod.rec().set(MOD.CODIGOFACTURACION, 430101);
        mod.rec().set(MOD.CODIGOFACTURACION2, 430191);
        must(mod.add());
        const auto& PAC = rec::Pacientes();
        const auto& PAC3 = rec::PacModul();
        auto& pac = made(s, PAC);
        auto& pm = made(s, PAC3);
        must(s.logout(10, {&pac, &pm}));
        for (int i = 0; i < kPatients; ++i) {
            pac.rec().clear();
            pac.rec().set(PAC.CODIGOMUTUAL, kCoverage);
            pac.rec().set(PAC.NROAFILIADO, rt::Decimal(100000 + i));
            pac.rec().set(PAC.LETRA, "A");
            pac.rec().set(PAC.CODIGOCENTRO, kCentre);
            pac.rec().set(PAC.NOMBRE, "PACIENTE " + std::to_string(i));
            pac.rec().set(PAC.ESTADO, 1);
            pac.rec().set(PAC.FACTURAR, 1);
            pac.rec().set(PAC.DATOOBLIGATORIO, "OK");
            pac.rec().set(PAC.TIPOPACIENTE, 1);
            pac.rec().set(PAC.SESIONES, kSessions);
            pac.rec().set(PAC.TIPODIALISIS, 2);
            must(pac.add());
            pm.rec().clear();
            pm.rec().set(PAC3.CODIGOMUTUAL, kCoverage);
            pm.rec().set(PAC3.NROAFILIADO, rt::Decimal(100000 + i));
            pm.rec().set(PAC3.LETRA, "A");
            pm.rec().set(PAC3.CODIGOCENTRO, kCentre);
            pm.rec().set(PAC3.MODULO, "A");
            pm.rec().set(PAC3.TIPOMODULO, 1);
            pm.rec().set(PAC3.DISTANCIA, rt::Decimal::fromUnits(500 + i * 7, 2));
            pm.rec().set(PAC3.FECHAPRIMERADIALISIS, rt::date(2024, 11, 4));
            must(pm.add());
        }
        must(s.commit());
        return true;
    }();
    (void)ready;
    return s;
}

// After a run the invoice files and the counted patients are emptied, so that every run,
// the layer's and the hand-written one, bills the same month into the same folder.
void between() {
    auto& s = storage();
    must(s.logout(10, {&s.file(rec::FactCab()), &s.file(rec::FacCue()), &s.file(rec::PacUnicos())}));
    for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&rec::FactCab(), &rec::FacCue(), &rec::PacUnicos()})
        must(s.file(*def).empty());
    must(s.commit());
}

void LayerMytRun(benchmark::State& state) {
    storage();
    Quiet quiet;
    rt::ScopedMessageService scoped(quiet);
    factura::RunVariables vars;
    vars.coverage = kCoverage;
    vars.centre = kCentre;
    for (auto _ : state) {
        vars.period = period();
        factura::engines().run("FACTURATIPO3MYT", vars);
        state.PauseTiming();
        if (vars.facturaGenerada != 1) std::abort();
        between();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPatients);
}

// The hand-written run: the same reads (counter, coverage, update log, the coverage's
// patients, each patient's module and price row) and the same writes (counter, two lines
// and one counted patient each, the header).
struct Hand {
    sqlite3* db = nullptr;
    sqlite3_stmt *counter, *bump, *coverage, *update, *patients, *module, *price, *line, *unique, *header;

    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            std::abort();
        }
        return st;
    }
    Hand() {
        storage();
        sqlite3_open((folder() / "tarvio.db").c_str(), &db);
        sqlite3_busy_timeout(db, 1000);
        counter = prepare("SELECT _pos, NUMERADOR FROM Numerador WHERE CODIGO = 5");
        bump = prepare("UPDATE Numerador SET NUMERADOR = ?1, _ver = _ver + 1 WHERE _pos = ?2");
        coverage = prepare("SELECT TIPOFACTURACION, IMPORTECAPITA FROM Mutual WHERE CODIGO = ?1");
        update = prepare("SELECT NRO FROM Actual ORDER BY _pos DESC LIMIT 1");
        patients = prepare(
            "SELECT NROAFILIADO, LETRA, CODIGOCENTRO, CUIL, NOMBRE, ESTADO, MARCAFACTURAR, CODIGOAUTORIZACION, "
            "TIPOPACIENTE, SESIONES, TIPODIALISIS, TIPODOC, NRODOC FROM Pacientes WHERE CODIGOMUTUAL = ?1 "
            "ORDER BY CODIGOMUTUAL, _pos");
        module = prepare(
            "SELECT MODULO, TIPOMODULO, DISTANCIA, FECHAPRIMERADIALISIS FROM PacModul WHERE CODIGOMUTUAL = ?1 "
            "AND NROAFILIADO = ?2 AND LETRA = ?3 AND CODIGOCENTRO = ?4");
        price = prepare(
            "SELECT IMPORTE, VALORKM, CODIGOFACTURACION, CODIGOFACTURACION2 FROM Modulos WHERE COBERTURA = ?1 "
            "AND MODULO = ?2 AND TIPO = ?3");
        line = prepare(
            "INSERT INTO FacCD13 (CODIGO, CENTRO, CODIGOMUTUAL, CODIGOAFILIADO, LETRA, TIPODOC, NRODOC, CUIT, "
            "NOMBRE, ESTADOPACIENTE, PRESENTACION, PERIODO, ESPACIENTE, SESIONES, TIPODIALISIS, TIPOPACIENTE, "
            "IMPORTE, FACTURA, CLAVE, FECHAPRIMERADIALISIS, OTROTEXTO1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
            "?9, ?10, 1, ?11, 1, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)");
        unique = prepare(
            "INSERT INTO PacUni (TIPO, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO) VALUES (1, ?1, ?2, ?3, ?4)");
        header = prepare(
            "INSERT INTO FacCabC (CODIGO, NUMERO, CENTRO, PERIODO, COBERTURA, TIPOFACTURACION, GENERADA, ESTADO, "
            "ENVIADO, PRESENTACION, ACTUALIZACION, VALORCAPITA, TOTALCAPITAS, TOTAL, CONCEPTO) VALUES (?1, ?2, "
            "?3, ?4, ?5, ?6, 1, 1, 1, 1, ?7, ?8, ?9, ?10, ?11)");
    }
    ~Hand() {
        for (auto* st : {counter, bump, coverage, update, patients, module, price, line, unique, header})
            sqlite3_finalize(st);
        sqlite3_close(db);
    }

    static void done(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) std::abort();
        sqlite3_reset(st);
    }

    void run() {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (sqlite3_step(counter) != SQLITE_ROW) std::abort();
        const long long counterPos = sqlite3_column_int64(counter, 0);
        const long long number = sqlite3_column_int64(counter, 1) + 1;
        sqlite3_reset(counter);
        sqlite3_bind_int64(bump, 1, number);
        sqlite3_bind_int64(bump, 2, counterPos);
        done(bump);
        const long long code = std::stoll(std::to_string(kCentre) + std::to_string(number));
        sqlite3_bind_int(coverage, 1, kCoverage);
        if (sqlite3_step(coverage) != SQLITE_ROW) std::abort();
        const int billingType = sqlite3_column_int(coverage, 0);
        const double capita = sqlite3_column_double(coverage, 1);
        sqlite3_reset(coverage);
        long long lastUpdate = 0;
        if (sqlite3_step(update) == SQLITE_ROW) lastUpdate = sqlite3_column_int64(update, 0);
        sqlite3_reset(update);

        rt::Decimal total;
        int count = 0;
        sqlite3_bind_int(patients, 1, kCoverage);
        while (sqlite3_step(patients) == SQLITE_ROW) {
            const long long affiliate = sqlite3_column_int64(patients, 0);
            const std::string letter = reinterpret_cast<const char*>(sqlite3_column_text(patients, 1));
            const int centre = sqlite3_column_int(patients, 2);
            const std::string datum = reinterpret_cast<const char*>(sqlite3_column_text(patients, 7));
            if (centre != kCentre || sqlite3_column_int(patients, 5) != 1 || sqlite3_column_int(patients, 6) != 1 ||
                datum.empty())
                continue;
            const int sessions = sqlite3_column_int(patients, 9);
            sqlite3_bind_int(module, 1, kCoverage);
            sqlite3_bind_int64(module, 2, affiliate);
            sqlite3_bind_text(module, 3, letter.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(module, 4, centre);
            if (sqlite3_step(module) != SQLITE_ROW) std::abort();
            const std::string code3 = reinterpret_cast<const char*>(sqlite3_column_text(module, 0));
            const int type = sqlite3_column_int(module, 1);
            const rt::Decimal distance = rt::Decimal::fromUnits(sqlite3_column_int64(module, 2), 2);
            const long long first = sqlite3_column_int64(module, 3);
            sqlite3_reset(module);
            sqlite3_bind_int(price, 1, kCoverage);
            sqlite3_bind_text(price, 2, code3.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(price, 3, type);
            if (sqlite3_step(price) != SQLITE_ROW) std::abort();
            const rt::Decimal p = *rt::Decimal::parse(reinterpret_cast<const char*>(sqlite3_column_text(price, 0)));
            const rt::Decimal perKm = *rt::Decimal::parse(reinterpret_cast<const char*>(sqlite3_column_text(price, 1)));
            const long long practice = sqlite3_column_int64(price, 2), transport = sqlite3_column_int64(price, 3);
            sqlite3_reset(price);
            (void)distance;

            const rt::Decimal amounts[2] = {rt::Decimal(sessions) * p, rt::Decimal(sessions) * perKm};
            const long long claves[2] = {practice, transport};
            for (int l = 0; l < 2; ++l) {
                sqlite3_bind_int64(line, 1, code);
                sqlite3_bind_int(line, 2, kCentre);
                sqlite3_bind_int(line, 3, kCoverage);
                sqlite3_bind_int64(line, 4, affiliate);
                sqlite3_bind_text(line, 5, letter.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(line, 6, sqlite3_column_int(patients, 11));
                sqlite3_bind_text(line, 7, reinterpret_cast<const char*>(sqlite3_column_text(patients, 12)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 8, reinterpret_cast<const char*>(sqlite3_column_text(patients, 3)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 9, reinterpret_cast<const char*>(sqlite3_column_text(patients, 4)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_int(line, 10, sqlite3_column_int(patients, 5));
                sqlite3_bind_int64(line, 11, period());
                sqlite3_bind_int(line, 12, sessions);
                sqlite3_bind_int(line, 13, sqlite3_column_int(patients, 10));
                sqlite3_bind_int(line, 14, sqlite3_column_int(patients, 8));
                sqlite3_bind_double(line, 15, amounts[l].toDouble());
                sqlite3_bind_int(line, 16, type);
                sqlite3_bind_text(line, 17, std::to_string(claves[l]).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(line, 18, first);
                sqlite3_bind_text(line, 19, code3.c_str(), -1, SQLITE_TRANSIENT);
                done(line);
                total += amounts[l];
            }
            sqlite3_bind_int(unique, 1, kCoverage);
            sqlite3_bind_int64(unique, 2, affiliate);
            sqlite3_bind_text(unique, 3, letter.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(unique, 4, centre);
            done(unique);
            ++count;
        }
        sqlite3_reset(patients);

        sqlite3_bind_int64(header, 1, code);
        sqlite3_bind_int64(header, 2, number);
        sqlite3_bind_int(header, 3, kCentre);
        sqlite3_bind_int64(header, 4, period());
        sqlite3_bind_int(header, 5, kCoverage);
        sqlite3_bind_int(header, 6, billingType);
        sqlite3_bind_double(header, 7, double(lastUpdate));
        sqlite3_bind_text(header, 8, rt::Decimal::fromDouble(capita, 2).toString().c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(header, 9, count * 100);
        sqlite3_bind_double(header, 10, total.toDouble());
        const std::string text = "Periodo 11/2024 - " + std::to_string(count) + " Afiliados";
        sqlite3_bind_text(header, 11, text.c_str(), -1, SQLITE_TRANSIENT);
        done(header);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
};

void HandMytRun(benchmark::State& state) {
    static Hand hand;
    for (auto _ : state) {
        hand.run();
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPatients);
}

BENCHMARK(LayerMytRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(HandMytRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
