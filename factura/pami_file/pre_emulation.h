#pragma once
// The exchange file of a type-7 invoice, kept in the data folder's EMULAR folder: made right
// after the invoice is billed (EJECUTAEMULAUNO) and again on request for an invoice in the
// billing window (SOLOPREEMULACION). An invoice whose data do not make a sound file is
// removed after its billing run (BORRAFACTURA); an invoice is never removed because the
// file could not be written or copied.
#include <filesystem>
#include <string>

#include "factura/pami_file/emulauno.h"

namespace factura {
struct RunVariables;
class RunWindows;
}  // namespace factura

namespace factura::pami_file {

// The invoice a file is made for.
struct EmulatedInvoice {
    long code = 0;
    long period = 0;
    int coverage = 0;
    int presentation = 1;  // 1 original, 2.. complement 1..
};

// The kept copy's name: "EMULA" + centre + "_" + coverage + "_" + year + "_" + month + ".TXT"
// for an original; a complement carries its number, "_COMP" + number + "_" after the centre,
// so that two complements of a month keep two copies.
std::string emulationCopyName(int centre, const EmulatedInvoice& invoice);
std::filesystem::path emulationCopyPath(const std::filesystem::path& dataFolder, int centre,
                                        const EmulatedInvoice& invoice);

// After a type-7 billing run: the file of vars.codigoFactura. A failed emulation removes the
// invoice and ends the billing window (rt::EndWindow).
void EJECUTAEMULAUNO(RunVariables& vars, RunWindows& windows, const Network& network);
// The billing window's "Generar SOLO archivo de Pre-Emulación" for the invoice in hand: a
// failed emulation leaves the invoice as it is.
void SOLOPREEMULACION(const EmulatedInvoice& invoice, RunWindows& windows, const Network& network);

// MUEVEEMULACION: copies "DatFact.txt" into EMULAR under the invoice's name and shows the
// totals (the billed patients too unless only the file was asked for). False, after its
// message, when the copy could not be made.
bool MUEVEEMULACION(const EmulatedInvoice& invoice, double emulatedOps, bool onlyFile, double billedPatients,
                    RunWindows& windows);
// BORRAFACTURA: deletes the invoice's lines and header in a transaction of its own. False,
// after its message, when the transaction could not start; a failed delete ends the window.
bool BORRAFACTURA(long code);

}  // namespace factura::pami_file
