#pragma once
// The exporting centre's row of an invoice's export set: every field TEMPCentros holds
// takes the centre's field of the same name, a text becoming a number by its numeric value
// (the floor and apartment, 0 when blank) and a longer text cut to the copy's length (the
// local unit). What the copy does not hold (the street number) stays out.
#include "runtime/storage/data_file.h"
#include "runtime/storage/record.h"

namespace factura::exports {

// `copy` (a TEMPCentros record) cleared and filled from `centre` (a Centros record).
void copyCentre(const rt::Record& centre, rt::Record& copy);

// The centre `code` read from `centres` (Centros) and added to `copies` (TEMPCentros), both
// open; a centre not found adds nothing. The add's error code, 0 when it wrote or had
// nothing to write.
int addCentreCopy(rt::DataFile& centres, rt::DataFile& copies, short code);

}  // namespace factura::exports
