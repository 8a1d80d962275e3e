/*
 * Deletes invoice lines whose header is missing. It walks the line file in relation-key order
 * inside one transaction over both files and looks up each line's header by code. When the lookup
 * fails it erases the line, and after every line it reports the counts through the callback. Any
 * failure goes through leave, so nothing partial is committed.
 */
#include "factura/invoices/orphan_lines.h"

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace factura::invoices {

namespace {

// Message first, then rollback, then EndWindow, so the window ends only after the transaction is
// undone.
[[noreturn]] void leave(rt::UnitOfWork& unit, const char* text) {
    rt::message(text);
    unit.rollback();
    rt::beep();
    throw rt::EndWindow();
}

}  // namespace

OrphanCount deleteOrphanLines(const std::function<void(const OrphanCount&)>& shown) {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    sh::OpenFiles open;
    rt::DataFile& headers = open.take(rt::fileOf(FAC));
    rt::DataFile& lines = open.take(rt::fileOf(FAC1));
    OrphanCount count;
    rt::UnitOfWork unit;
    if (unit.start(1, {&headers, &lines}) != 0)
        leave(unit, "Error al loguear tablas para realizar el proceso solicitado... abortando");
    rt::FileCursor line(lines);
    rt::FileCursor header(headers);
    line.set(FAC1.KeyCodigoRelacion);
    while (line.next() == 0) {
        ++count.read;
        // Cleared first so that no key value from the previous lookup remains beside the new code.
        header.rec().clear();
        header.rec().set(FAC.CODIGO, line.rec().getLong(FAC1.CODIGO));
        // Any non-zero lookup result counts as a missing header.
        if (header.get(FAC.KeyCodigoRelation) != 0) {
            if (line.erase() != 0)
                leave(unit, "Error al eliminar Registro erróneo en cuerpo de facturación ... El proceso abortará");
            ++count.deleted;
        }
        if (shown) shown(count);
    }
    if (unit.commit() != 0) leave(unit, "Error al loguear tablas para realizar el proceso solicitado... abortando");
    // Set only after the commit succeeded.
    count.done = true;
    rt::message("PROCESO FINALIZADO");
    return count;
}

}  // namespace factura::invoices
