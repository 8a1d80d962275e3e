/*
 * Writes one update row into the coverage files through their process-wide record buffers. It
 * looks each row up by key and then chooses among put, add, delete or skip by the get's result and
 * the row's kind. A get error other than not-found, or a failed put or add, shows a message and
 * throws CorrectionFailed. A failed notes write only shows its message.
 */
#include "derirud/corrections.h"

#include "records/mut_historicos.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/links/link_rules.h"

namespace dr {

namespace {

[[noreturn]] void fail(const std::string& message) {
    rt::message(message);
    throw CorrectionFailed{message};
}

// A row whose record cannot even be read is not written over.
[[noreturn]] void unreadable(const char* what, short code) {
    fail("Error al leer " + std::string(what) + " " + std::to_string(code) + " .. ABORTANDO ");
}

// A write marked addOnly is applied only when the record is being created, so it never overwrites
// an existing value.
void writeValues(rt::Record& rec, const std::vector<Write>& writes, bool newRecord) {
    for (const Write& w : writes)
        if (newRecord || !w.addOnly) setValue(rec, w.field, w.value);
}

// The coverage's notes take the row's text; a write that fails keeps the old text.
void replaceNotes(const CoverageRow& row, const rt::Record& coverage) {
    const auto& N = rec::MutualesDatos();
    auto& notes = rt::fileOf(N);
    // The code is set before the get and set again after a miss, because a failed get may leave
    // the buffer changed.
    notes.rec().clear();
    notes.rec().set(N.CODIGOMUT, row.code);
    const bool had = notes.get(N.KeyCodigoMut) == 0;
    if (!had) {
        notes.rec().clear();
        notes.rec().set(N.CODIGOMUT, row.code);
    }
    notes.rec().set(N.Datos, row.notes(coverage, had));
    // An existing notes row is put and a new one is added; the choice follows the earlier get.
    if ((had ? notes.put() : notes.add()) != 0) rt::message(row.notesFailed);
}

}  // namespace

void applyRow(const CoverageRow& row) {
    const auto& M = rec::Mutuales();
    auto& mutuales = rt::fileOf(M);
    mutuales.rec().clear();
    mutuales.rec().set(M.CODIGO, row.code);
    const int found = mutuales.get(M.KeyCodigoMutual);
    // A not-found result is expected and handled below; any other read error aborts the run.
    if (found != 0 && found != rt::RecordNotFound) unreadable("datos cobertura", row.code);

    if (row.kind == RowKind::DeleteIfPresent) {
        // A coverage that patients or invoices still name stays, after the rules' warning.
        if (found == 0) (void)sh::LINKDELETEMUTUALES();
        return;
    }
    if (found == 0) {
        writeValues(mutuales.rec(), row.writes, false);
        if (mutuales.put() != 0) fail(row.updateFailed);
    } else if (row.kind == RowKind::AddOrUpdate) {
        mutuales.rec().clear();
        mutuales.rec().set(M.CODIGO, row.code);
        writeValues(mutuales.rec(), row.writes, true);
        if (mutuales.add() != 0) fail(row.addFailed);
    } else {
        // The notes are still replaced below, with row.notes given this cleared coverage record.
        mutuales.rec().clear();  // update only: nothing is written for a missing coverage
    }
    if (row.notes) replaceNotes(row, mutuales.rec());
}

void applyHistory(const HistoryRow& row) {
    const auto& H = rec::MutHistoricos();
    auto& history = rt::fileOf(H);
    history.rec().clear();
    history.rec().set(H.CODIGO, row.code);
    history.rec().set(H.VIGDESDE, row.from);
    const int found = history.get(H.KeyMutVigDesde);
    if (found != 0 && found != rt::RecordNotFound) unreadable("HISTORICOS - COBERTURA", row.code);
    // After a miss the buffer is rebuilt from the code. The dates, name and amounts are then set
    // in both cases, with every amount written since newRecord is true.
    if (found != 0) {
        history.rec().clear();
        history.rec().set(H.CODIGO, row.code);
    }
    history.rec().set(H.VIGDESDE, row.from);
    history.rec().set(H.VIGHASTA, row.to);
    history.rec().set(H.NOMBRE, row.name);
    writeValues(history.rec(), row.amounts, true);
    // A found row is put and a missing one is added; each failure uses its own message.
    if (found == 0 ? history.put() != 0 : history.add() != 0) fail(found == 0 ? row.updateFailed : row.addFailed);
}

}  // namespace dr
