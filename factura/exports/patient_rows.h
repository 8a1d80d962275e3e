#pragma once
// What the export's steps share about the patient a line names: his identity (the line's
// coverage, affiliate and letter, blank for PAMI, and this centre), the keys that start
// with it, the patient record, fields at byte places, and the files an export reads.
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/record.h"
#include "runtime/values/decimal.h"

namespace factura::exports {

struct Identity {
    long coverage = 0;
    rt::Decimal affiliate;
    std::string letter;
    long centre = 0;
};

// PAMI's coverages, whose letter travels and is looked up blank.
bool pami(long coverage);

// The first four parts of `key` (the patient's identity) set in `r`, and compared.
void setIdentity(rt::Record& r, rt::Key key, const Identity& id);
bool sameIdentity(const rt::Record& r, rt::Key key, const Identity& id);
// A history row by its key: the period, then the patient.
bool getByPeriodAndPatient(rt::FileCursor& row, rt::Key key, long period, const Identity& id);
// The last export of a period wins: a row found is written over, else added.
void writeOver(rt::FileCursor& row, bool found, const std::string& text);
// The field (one element) at `offset` of the file's record; a layout fault when none.
rt::Fld at(const rt::FileDef& def, int offset);
std::string digits(long long n);
// The patient of `id`, read into `into`; false (cleared) when missing.
bool readPatient(const Identity& id, rt::Record& into);

// The live files an invoice export reads and writes.
std::vector<rt::DataFile*> liveFiles();

}  // namespace factura::exports
