#pragma once
// EMULAUNO: the exchange file "DatFact.txt" of one invoice of coverage 27 (PAMI) or 2728
// (PNC). The run checks the master data the file needs, shows a plain message for every
// problem it finds and goes on to the end, so that one run names every problem; only a run
// without a problem puts the file in place of the old one. Without the network's data the
// invoice's data are still checked, and no file is put in place.
#include "factura/pami_file/network_settings.h"

namespace factura::pami_file {

enum class Emulated {
    Done,        // the file stands in the data folder; every check passed
    Failed,      // a check or a line failed: no file was put in place
    // No check of the invoice failed, but the file could not be put in place (disk, another
    // station) or the installation lacks the network's data.
    NotWritten,
};

struct EmulationResult {
    Emulated outcome = Emulated::Failed;
    double emulatedOps = 0;  // TOTALOPSEMULADAS: the OPs written into the file
};

// The files the run reads must be open (the billing window holds them); the file is
// written in the storage's data folder.
EmulationResult EMULAUNO(long invoiceCode, long period, int coverage, const Network& network);

}  // namespace factura::pami_file
