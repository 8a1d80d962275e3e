/*
 * Makes and keeps the exchange file of a billed invoice. EMULAUNO writes the file; on success
 * MUEVEEMULACION copies the data folder's exchange file into EMULAR, under a name built from
 * centre, coverage, presentation and period, and then shows the totals. EJECUTAEMULAUNO runs as a
 * registered billing routine and reads the invoice's presentation from its header first. When the
 * emulation fails, it deletes the invoice's lines and header in a unit of work of their own and
 * then calls ABORTATRANSACCION. SOLOPREEMULACION runs the same emulation and copy but never
 * deletes anything.
 */
#include "factura/pami_file/pre_emulation.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

#include "factura/pami_file/exchange_file.h"
#include "factura/run/engines.h"
#include "factura/run/run_routines.h"
#include "factura/run/run_windows.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace factura::pami_file {

namespace fs = std::filesystem;

// Example: centre 3, coverage 52 and presentation 3 give "EMULA3_COMP2_52_" followed by the
// four-digit year, "_", the two-digit month and ".TXT". Presentation 1, or any value up to 1,
// gives "EMULA3_52_..." with no complement part.
std::string emulationCopyName(int centre, const EmulatedInvoice& invoice) {
    char yearMonth[16];
    std::snprintf(yearMonth, sizeof yearMonth, "%04d_%02d", rt::yearOf(invoice.period), rt::monthOf(invoice.period));
    const std::string kind =
        invoice.presentation > 1 ? "_COMP" + std::to_string(invoice.presentation - 1) + "_" : std::string("_");
    return "EMULA" + std::to_string(centre) + kind + std::to_string(invoice.coverage) + "_" + yearMonth + ".TXT";
}

fs::path emulationCopyPath(const fs::path& dataFolder, int centre, const EmulatedInvoice& invoice) {
    return dataFolder / "EMULAR" / emulationCopyName(centre, invoice);
}

namespace {

// The copy is written beside its final name and put in place in one step, so that a
// station reading the folder never meets half a copy.
bool copyInto(const fs::path& from, const fs::path& to) {
    // create_directories reports into ec instead of throwing, so a folder it could not make shows
    // up as a failed open further on.
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    QFile source(QString::fromStdString(from.string()));
    if (!source.open(QIODevice::ReadOnly)) return false;
    QSaveFile copy(QString::fromStdString(to.string()));
    // Without the direct-write fallback, a folder where no temporary file can be made fails the
    // open instead of writing over the target in place. Any early return leaves the target
    // untouched, because an uncommitted QSaveFile is discarded.
    copy.setDirectWriteFallback(false);
    if (!copy.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = source.readAll();
    if (copy.write(bytes) != bytes.size()) return false;
    return copy.commit();
}

EmulatedInvoice invoiceOf(const RunVariables& vars) {
    // Presentation starts at 1, so an invoice whose header is not found is named as an original.
    EmulatedInvoice invoice{vars.codigoFactura, vars.period, vars.coverage, 1};
    const auto& FAC = rec::FactCab();
    rt::FileCursor header(rt::fileOf(FAC));
    header.rec().set(FAC.CODIGO, vars.codigoFactura);
    if (header.get(FAC.KeyCodigoRelation) == 0) invoice.presentation = int(header.rec().getLong(FAC.PRESENTACION));
    // Clears the error that a missing header leaves, so no later step reports it.
    rt::clearError();
    return invoice;
}

}  // namespace

bool MUEVEEMULACION(const EmulatedInvoice& invoice, double emulatedOps, bool onlyFile, double billedPatients,
                    RunWindows& windows) {
    windows.WINEMUGENERADO();
    const fs::path folder = rt::Storage::current().dataFolder();
    fs::path copy = emulationCopyPath(folder, GLO::Cuenta, invoice);
    if (!copyInto(folder / kExchangeFileName, copy)) {
        rt::beep();
        rt::message("Se ha producido un ERROR al copiar el archivo de pre-emulación facturación a la carpeta EMULAR "
                    "(" + copy.filename().string() + ") ..||La factura se conserva: genere el archivo nuevamente con "
                    "'Generar SOLO archivo de Pre-Emulación'",
                    "ATENCIÓN !!!", rt::Icon::Exclamation);
        return false;
    }
    windows.TOTALPACEMULADOS(emulatedOps, copy.make_preferred().string());
    if (!onlyFile) windows.WINTOTALPTESFACTURADOS(billedPatients);
    return true;
}

bool BORRAFACTURA(long code) {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    auto& headers = rt::fileOf(FAC);
    auto& lines = rt::fileOf(FAC1);
    sh::OpenFiles open{&headers, &lines};
    // A failed delete: its message with the error number, then the way out of the window.
    auto erase = [](rt::DataFile& f, const char* failure) {
        if (const int rc = f.erase(); rc != 0) {
            // The error state is kept across the message and put back, so ERRORTRANSACCION works
            // with the failed delete's error rather than one the message may have left.
            const rt::ErrorState kept = rt::currentError();
            rt::message(failure + std::to_string(rc));
            rt::restoreError(kept);
            ERRORTRANSACCION(f.name(), "delete");
        }
    };
    rt::UnitOfWork unit;
    // Both files join the unit of work before any delete; if it cannot start, nothing is deleted.
    if (unit.start(1.0, {&headers, &lines}) != 0) {
        rt::message("Error al loguear Tablas ... ABORTANDO");
        return false;
    }
    lines.rec().clear();
    lines.rec().set(FAC1.CODIGO, code);
    // Positions on the first line with this code. The loop deletes until the code changes or
    // next() fails, and the failure that ends the loop is cleared right after.
    lines.setFromRecord(FAC1.KeyCodigoRelacion);
    while (lines.next() == 0 && lines.rec().getLong(FAC1.CODIGO) == code) erase(lines, "Error al eliminar Factura Cuerpo...");
    rt::clearError();
    headers.rec().clear();
    headers.rec().set(FAC.CODIGO, code);
    // A header that is not found is not treated as an error: the deleted lines are still
    // committed.
    if (headers.get(FAC.KeyCodigoRelation) == 0) erase(headers, "Error al eliminar en Factura Cabezal...");
    rt::clearError();
    return unit.commit() == 0;
}

void EJECUTAEMULAUNO(RunVariables& vars, RunWindows& windows, const Network& network) {
    const EmulatedInvoice invoice = invoiceOf(vars);
    const EmulationResult r = EMULAUNO(invoice.code, invoice.period, invoice.coverage, network);
    switch (r.outcome) {
    case Emulated::Done: MUEVEEMULACION(invoice, r.emulatedOps, false, vars.totalPacientesFacturados, windows); return;
    case Emulated::NotWritten: return;  // the invoice stays; its file can be made again
    case Emulated::Failed:
        // A type-7 invoice is not presented without its file.
        BORRAFACTURA(invoice.code);
        ABORTATRANSACCION();
    }
}

void SOLOPREEMULACION(const EmulatedInvoice& invoice, RunWindows& windows, const Network& network) {
    const EmulationResult r = EMULAUNO(invoice.code, invoice.period, invoice.coverage, network);
    // Only Done copies the file. Other outcomes leave the invoice and the folder as they were, and
    // the zero patients are never shown because onlyFile is true.
    if (r.outcome == Emulated::Done) MUEVEEMULACION(invoice, r.emulatedOps, true, 0, windows);
}

namespace {
// Registered during static initialisation. The network is read through installedNetwork() each
// time the routine runs, not at registration.
const EngineRegistration registered("EJECUTAEMULAUNO", BillingRoutine([](RunVariables& vars, RunWindows& windows) {
                                        EJECUTAEMULAUNO(vars, windows, installedNetwork());
                                    }));
}  // namespace

}  // namespace factura::pami_file
