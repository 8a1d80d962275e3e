#pragma once
// The patients a complement bills: the ticked PacComplementos rows of this station and of
// the run's coverage, centre and period, each as its Pacientes record.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage/record.h"

namespace factura {

struct RunVariables;

// The station whose rows the complement marking loads and ticks, as the rows keep it.
std::string markingStation();
// The row belongs to this station.
bool ofThisStation(const rt::Record& row);

// A station's rows are its own while a program of it runs: each station holds the mark of
// its name in the data folder's lock folder from its first loading of the marking on. The
// rows of a station that holds no mark (gone, renamed, or rows older than the marks) are
// nobody's, and the next loading on any station removes them.
void claimMarkingRows();
bool stationClaimsRows(const std::string& station);
// The mark's file for a station's name, in the current data folder.
std::filesystem::path stationRowsMark(const std::string& station);

// The Pacientes records of the ticked patients, in the ticks' key order. Rows ticked on
// another station, or for another coverage, centre or period, are passed over. All are
// read before any is billed, so the lines written in between do not drop the cursor's
// read-ahead.
std::vector<rt::Record> tickedPatients(const RunVariables& vars);

// What a complement that finds no ticked patient says instead of billing (and taking an
// invoice number for) nobody.
std::string noTickedPatient(const RunVariables& vars);

}  // namespace factura
