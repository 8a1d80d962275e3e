/*
 * Replays, as direct SQLite statements, the marking of a coverage's patients at one station. load
 * clears the station's PacComplementos rows and, in a second transaction, adds one for each
 * offered patient of the centre. markBilledInOriginal ticks the rows of patients billed in the
 * month's FacCD13 lines and unticks the centre's other rows. Statements are prepared once and
 * reset after each use, and each scan is read to its end before any row it found is written.
 */
#include "bench/billing/marking_floor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "runtime/storage/storage.h"

namespace bench {

namespace {

// Every SQLite failure here ends the process after printing the step and the connection's last
// error.
[[noreturn]] void fail(sqlite3* db, const char* what) {
    std::fprintf(stderr, "marking floor: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

// Column positions come from the prepared statement, so they can be found before stepping; a name
// the query lacks ends the process.
int column(sqlite3_stmt* st, const char* name) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        if (!std::strcmp(sqlite3_column_name(st, c), name)) return c;
    std::fprintf(stderr, "marking floor: no column %s\n", name);
    std::exit(1);
}

// Every column of a row taken, as a program reading whole rows takes them.
void takeRow(sqlite3_stmt* st) {
    for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_type(st, c);
}

// A NULL column reads as the empty string, so a NULL LETRA and an empty one compare equal.
std::string text(sqlite3_stmt* st, int c) {
    const auto* t = sqlite3_column_text(st, c);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// A patient as a row of PacComplementos names him: coverage, affiliate, letter, centre.
using Identity = std::tuple<long long, long long, std::string, long long>;

}  // namespace

MarkingFloor::MarkingFloor(const std::filesystem::path& database, int coverage, int centre, long period, int number,
                           std::string station)
    : coverage_(coverage), centre_(centre), period_(period), number_(number), station_(std::move(station)) {
    if (sqlite3_open(database.c_str(), &db_) != SQLITE_OK) fail(db_, "open");
    sqlite3_busy_timeout(db_, 5000);
    // As the storage keeps a folder: a rollback journal, synced at each commit unless the
    // benchmark leaves the flushes out.
    const char* pragmas = rt::Storage::syncs() ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL"
                                               : "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF";
    if (sqlite3_exec(db_, pragmas, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, "pragmas");
    // Each method binds every parameter of a statement before stepping it, so no binding from an
    // earlier call carries over.
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rows_ = prepare("SELECT * FROM PacComplementos ORDER BY _pos");
    remove_ = prepare("DELETE FROM PacComplementos WHERE _pos = ?1");
    coverageRow_ = prepare("SELECT * FROM Mutual WHERE CODIGO = ?1");
    patients_ = prepare("SELECT * FROM Pacientes WHERE CODIGOMUTUAL = ?1");
    rowOf_ = prepare("SELECT * FROM PacComplementos WHERE CODIGOMUTUAL = ?1 AND NROAFILIADO = ?2 AND LETRA = ?3 AND "
                     "CODIGOCENTRO = ?4 AND ESTACION = ?5");
    add_ = prepare("INSERT INTO PacComplementos (_ver, CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, NOMBRE, "
                   "ESTACION) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6)");
    // BETWEEN ?2 AND ?2 matches only PERIODO equal to the period.
    lines_ = prepare("SELECT * FROM FacCD13 WHERE CODIGOMUTUAL = ?1 AND PERIODO BETWEEN ?2 AND ?2");
    ofCoverage_ = prepare("SELECT * FROM PacComplementos WHERE CODIGOMUTUAL = ?1 AND ESTACION = ?2 ORDER BY "
                          "CODIGOMUTUAL, ESTACION, CODIGOCENTRO, NROAFILIADO, LETRA");
    tick_ = prepare("UPDATE PacComplementos SET _ver = _ver + 1, TILDE = ?1, NROCOMPLEMENTO = ?2, PERIODO = ?3 "
                    "WHERE _pos = ?4");
}

MarkingFloor::~MarkingFloor() {
    for (sqlite3_stmt* st :
         {begin_, commit_, rows_, remove_, coverageRow_, patients_, rowOf_, add_, lines_, ofCoverage_, tick_})
        sqlite3_finalize(st);
    sqlite3_close(db_);
}

sqlite3_stmt* MarkingFloor::prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) fail(db_, sql);
    return st;
}

// A statement that gives no row stepped once.
void MarkingFloor::done(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(db_, sqlite3_sql(st));
    if (rc == SQLITE_ROW) takeRow(st);
    sqlite3_reset(st);
}

void MarkingFloor::load() {
    // This station's rows of the last loading go (the folder holds no other station's).
    done(begin_);
    // Positions are collected during the scan and deleted after its reset, so no row is removed
    // while the scan is open; column 0 is taken as the position.
    std::vector<long long> gone;
    const int station = column(rows_, "ESTACION");
    while (sqlite3_step(rows_) == SQLITE_ROW) {
        takeRow(rows_);
        if (text(rows_, station) == station_) gone.push_back(sqlite3_column_int64(rows_, 0));
    }
    sqlite3_reset(rows_);
    for (long long pos : gone) {
        sqlite3_bind_int64(remove_, 1, pos);
        done(remove_);
    }
    // The coverage's Mutual row is only read; nothing in it is used.
    sqlite3_bind_int(coverageRow_, 1, coverage_);
    done(coverageRow_);
    done(commit_);

    // The coverage's patients, all read before any row is added.
    done(begin_);
    // Identity and name are duplicated because the patients statement is reset before they are
    // used.
    struct Patient {
        sqlite3_value *coverage, *affiliate, *letter, *centre, *name;
        bool offered;
    };
    std::vector<Patient> found;
    sqlite3_bind_int(patients_, 1, coverage_);
    const int cCov = column(patients_, "CODIGOMUTUAL"), cAff = column(patients_, "NROAFILIADO"),
              cLet = column(patients_, "LETRA"), cCen = column(patients_, "CODIGOCENTRO"),
              cName = column(patients_, "NOMBRE"), cState = column(patients_, "ESTADO"),
              cBill = column(patients_, "MARCAFACTURAR"), cAdm = column(patients_, "CODIGOAUTORIZACION");
    while (sqlite3_step(patients_) == SQLITE_ROW) {
        takeRow(patients_);
        // The centre is filtered here, not in the query, so every patient of the coverage is still
        // stepped and taken.
        if (sqlite3_column_int64(patients_, cCen) != centre_) continue;
        const auto dup = [&](int c) { return sqlite3_value_dup(sqlite3_column_value(patients_, c)); };
        // Offered needs ESTADO and MARCAFACTURAR both 1 and a CODIGOAUTORIZACION with some
        // character other than a space; "   " or NULL leaves the patient out.
        found.push_back({dup(cCov), dup(cAff), dup(cLet), dup(cCen), dup(cName),
                         sqlite3_column_int(patients_, cState) == 1 && sqlite3_column_int(patients_, cBill) == 1 &&
                             text(patients_, cAdm).find_first_not_of(' ') != std::string::npos});
    }
    sqlite3_reset(patients_);
    // Every found patient is looked up, offered or not. A row is added only when none exists, so
    // two patient rows with one identity add a single row.
    for (const Patient& p : found) {
        sqlite3_bind_value(rowOf_, 1, p.coverage);
        sqlite3_bind_value(rowOf_, 2, p.affiliate);
        sqlite3_bind_value(rowOf_, 3, p.letter);
        sqlite3_bind_value(rowOf_, 4, p.centre);
        sqlite3_bind_text(rowOf_, 5, station_.c_str(), -1, SQLITE_STATIC);
        const bool has = sqlite3_step(rowOf_) == SQLITE_ROW;
        if (has) takeRow(rowOf_);
        sqlite3_reset(rowOf_);
        if (!has && p.offered) {
            sqlite3_bind_value(add_, 1, p.coverage);
            sqlite3_bind_value(add_, 2, p.affiliate);
            sqlite3_bind_value(add_, 3, p.letter);
            sqlite3_bind_value(add_, 4, p.centre);
            sqlite3_bind_value(add_, 5, p.name);
            sqlite3_bind_text(add_, 6, station_.c_str(), -1, SQLITE_STATIC);
            done(add_);
        }
        for (sqlite3_value* v : {p.coverage, p.affiliate, p.letter, p.centre, p.name}) sqlite3_value_free(v);
    }
    done(commit_);
}

// No transaction is begun here, so each update commits on its own.
void MarkingFloor::markBilledInOriginal() {
    // The original's patients of the coverage and month, from their lines.
    std::set<Identity> billed;
    sqlite3_bind_int(lines_, 1, coverage_);
    sqlite3_bind_int64(lines_, 2, period_);
    const int lCov = column(lines_, "CODIGOMUTUAL"), lAff = column(lines_, "CODIGOAFILIADO"),
              lLet = column(lines_, "LETRA"), lCen = column(lines_, "CENTRO"), lPres = column(lines_, "PRESENTACION");
    while (sqlite3_step(lines_) == SQLITE_ROW) {
        takeRow(lines_);
        // Only lines with PRESENTACION 1 count as billed, keyed in the same order Identity uses
        // for PacComplementos rows.
        if (sqlite3_column_int(lines_, lPres) != 1) continue;
        billed.emplace(sqlite3_column_int64(lines_, lCov), sqlite3_column_int64(lines_, lAff), text(lines_, lLet),
                       sqlite3_column_int64(lines_, lCen));
    }
    sqlite3_reset(lines_);

    // This station's rows of the coverage, read before any is written.
    struct Row {
        Identity who;
        long long tick, number, period;
    };
    std::vector<Row> rows;
    sqlite3_bind_int(ofCoverage_, 1, coverage_);
    sqlite3_bind_text(ofCoverage_, 2, station_.c_str(), -1, SQLITE_STATIC);
    const int rAff = column(ofCoverage_, "NROAFILIADO"), rLet = column(ofCoverage_, "LETRA"),
              rCen = column(ofCoverage_, "CODIGOCENTRO"), rTick = column(ofCoverage_, "TILDE"),
              rNum = column(ofCoverage_, "NROCOMPLEMENTO"), rPer = column(ofCoverage_, "PERIODO");
    // All rows are gathered before any update; the identity takes coverage_ because the query
    // already fixes it.
    while (sqlite3_step(ofCoverage_) == SQLITE_ROW) {
        takeRow(ofCoverage_);
        rows.push_back({{coverage_, sqlite3_column_int64(ofCoverage_, rAff), text(ofCoverage_, rLet),
                         sqlite3_column_int64(ofCoverage_, rCen)},
                        sqlite3_column_int64(ofCoverage_, rTick), sqlite3_column_int64(ofCoverage_, rNum),
                        sqlite3_column_int64(ofCoverage_, rPer)});
    }
    sqlite3_reset(ofCoverage_);

    // The billed patients' rows ticked, the centre's others unticked: each row that
    // changes read again by its key and written alone.
    for (const Row& row : rows) {
        const bool ticked = billed.count(row.who) != 0;
        // Billed rows are ticked in any centre, but unbilled rows are unticked only in centre_.
        // With number_ 7, a billed row gets 1, 7 and period_; an unbilled row of centre_ gets 0,
        // 0, 0.
        if (!ticked && std::get<3>(row.who) != centre_) continue;
        const long long tick = ticked ? 1 : 0, number = ticked ? number_ : 0, period = ticked ? period_ : 0;
        // A row that already holds its target values is not written, so repeating the marking
        // writes nothing.
        if (row.tick == tick && row.number == number && row.period == period) continue;
        sqlite3_bind_int64(rowOf_, 1, std::get<0>(row.who));
        sqlite3_bind_int64(rowOf_, 2, std::get<1>(row.who));
        sqlite3_bind_text(rowOf_, 3, std::get<2>(row.who).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(rowOf_, 4, std::get<3>(row.who));
        sqlite3_bind_text(rowOf_, 5, station_.c_str(), -1, SQLITE_STATIC);
        // The row is looked up again by its key for its current position; if it is gone, it is
        // skipped.
        if (sqlite3_step(rowOf_) != SQLITE_ROW) {
            sqlite3_reset(rowOf_);
            continue;
        }
        takeRow(rowOf_);
        // Column 0 is taken as the position; the update also raises _ver by one.
        const long long pos = sqlite3_column_int64(rowOf_, 0);
        sqlite3_reset(rowOf_);
        sqlite3_bind_int64(tick_, 1, tick);
        sqlite3_bind_int64(tick_, 2, number);
        sqlite3_bind_int64(tick_, 3, period);
        sqlite3_bind_int64(tick_, 4, pos);
        done(tick_);
    }
}

}  // namespace bench
