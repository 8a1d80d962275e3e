/*
 * Finds the patients a complement bills and ties each station's marking rows to a running program.
 * A station's name is taken in the form the ESTACION field stores it. Its rows are claimed through
 * a lock file named by that name in hexadecimal under the data folder's .locks folder, and a probe
 * on the same file tells whether some program still holds it. tickedPatients walks PacComplementos
 * on its tick key over this station's ticked rows, keeps those of the run's coverage, centre and
 * month, and collects each one's Pacientes record.
 */
#include "factura/run/ticked_patients.h"

#include <cstdio>
#include <map>
#include <memory>

#include "factura/run/run_frame.h"
#include "records/pac_complementos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/process/station.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura {

namespace {
// Day 0 stays 0; any other day becomes the 1st of its month, so two dates of the same month
// compare equal.
long monthStart(long day) { return day == 0 ? 0 : rt::date(rt::yearOf(day), rt::monthOf(day), 1); }
}  // namespace

std::string markingStation() {
    // Set into a record and read back, the name takes the form the field stores; this is computed
    // once per program.
    static const std::string station = [] {
        rt::Record row(rec::PacComplementos().decl());
        row.set(rec::PacComplementos().ESTACION, rt::stationName());
        return row.getString(rec::PacComplementos().ESTACION);
    }();
    return station;
}

bool ofThisStation(const rt::Record& row) {
    return rt::equalPadded(row.getString(rec::PacComplementos().ESTACION), markingStation());
}

// The name in hexadecimal, so that any host name makes a file name.
std::filesystem::path stationRowsMark(const std::string& station) {
    std::string hex;
    for (const unsigned char c : rt::clip(station)) {
        char two[3];
        // Each byte becomes two lowercase hex digits; for example, the name "ab" becomes "6162".
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return rt::Storage::current().dataFolder() / ".locks" / ("complementos-" + hex);
}

void claimMarkingRows() {
    // Held until the program ends, one per data folder it worked in.
    static std::map<std::filesystem::path, std::unique_ptr<rt::LockFile>> held;
    // operator[] creates an empty slot the first time a data folder is seen.
    auto& mark = held[rt::Storage::current().dataFolder()];
    // A mark already held for this folder is kept, so calling again takes no second lock.
    if (mark && mark->held()) return;
    mark = std::make_unique<rt::LockFile>(stationRowsMark(markingStation()));
    (void)mark->lock(false);  // a mark that cannot be taken leaves the rows to the next loading
}

bool stationClaimsRows(const std::string& station) {
    // A mark that cannot even be looked at keeps the rows: better kept than lost.
    rt::LockFile probe(stationRowsMark(station));
    // Any failure of the probe's lock, including a file that cannot be reached, counts as the
    // station claiming its rows.
    return !probe.lock(true);
}

std::vector<rt::Record> tickedPatients(const RunVariables& vars) {
    const auto& PAC4 = rec::PacComplementos();
    const auto& PAC = rec::Pacientes();
    rt::FileCursor ticked(rt::fileOf(PAC4));
    ticked.rec().clear();
    ticked.rec().set(PAC4.TILDE, 1);
    ticked.rec().set(PAC4.ESTACION, markingStation());
    // Positions at the first key with TILDE 1 and this station; the loop ends at the first row
    // past either value.
    ticked.setFromRecord(PAC4.KeyTilde);
    auto& patients = rt::fileOf(PAC);
    std::vector<rt::Record> rows;
    while (ticked.next() == 0) {
        const rt::Record& row = ticked.rec();
        if (row.getLong(PAC4.TILDE) != 1) break;
        if (!ofThisStation(row)) break;
        // Rows of another coverage, centre or month are skipped rather than ending the loop,
        // because they lie inside the same tick-and-station key range.
        if (row.getLong(PAC4.CODIGOMUTUAL) != vars.coverage || row.getLong(PAC4.CODIGOCENTRO) != vars.centre ||
            monthStart(long(row.getLong(PAC4.PERIODO))) != monthStart(vars.period))
            continue;
        patients.rec().clear();
        // Copies the four key fields into Pacientes' buffer so that get on KeyMutualAfi finds the
        // patient; a row whose patient is not found is dropped.
        for (const auto& [to, from] : {std::pair{PAC.CODIGOMUTUAL, PAC4.CODIGOMUTUAL},
                                       {PAC.NROAFILIADO, PAC4.NROAFILIADO},
                                       {PAC.LETRA, PAC4.LETRA},
                                       {PAC.CODIGOCENTRO, PAC4.CODIGOCENTRO}})
            patients.rec().setFrom(to, row, from);
        if (patients.get(PAC.KeyMutualAfi) == 0) rows.push_back(patients.rec());
    }
    // The read that ends the loop, or a failed get, leaves an error that is cleared so the caller
    // does not meet it.
    rt::clearError();
    return rows;
}

std::string noTickedPatient(const RunVariables& vars) {
    // The period is shown as its month's 1st day in picture @d14.
    return "NO SE HA MARCADO NINGÚN PACIENTE PARA COMPLEMENTAR|Cobertura: " + std::to_string(vars.coverage) +
           " - Periodo: " + rt::format(monthStart(vars.period), "@d14");
}

}  // namespace factura
