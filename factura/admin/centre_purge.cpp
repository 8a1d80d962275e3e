/*
 * Deletes every row of one centre, either from the patient and clinical files or from the two
 * invoice files, inside one unit of work. purgeCentre refuses centre 0, asks a yes or no only for
 * patients, takes a backup, and starts the unit over the pass files. It erases the matching rows
 * pass by pass and then asks for the typed confirmation, so the deletion is already done and is
 * rolled back when the answer is not kConfirmWord. A failed erase or commit shows its message and
 * ends the window through rt::EndWindow.
 */
#include "factura/admin/centre_purge.h"

#include <vector>

#include "records/cpd_mov.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/opt_mov.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace {

// One file's pass: its centre field, the key that leads with it (none: the whole file),
// and the message of a failed delete.
struct Pass {
    const rt::FileDef* file;
    rt::Fld centre;
    // An invalid key makes the pass read the whole file in order.
    rt::Key byCentre;
    const char* failure;
};

// Pacientes is the last pass and the only one read by a key leading with the centre.
std::vector<Pass> patientPasses() {
    const auto& CPD = rec::CPDMov();
    const auto& PAC3 = rec::PacModul();
    const auto& OPT = rec::OPTMov();
    const auto& EGR = rec::Egresos();
    const auto& PAC1 = rec::PacLab();
    const auto& AMB = rec::InfAmb();
    const auto& ECO = rec::Ecografia();
    const auto& HCL = rec::HClinicas();
    const auto& INF = rec::InfSico();
    const auto& PAC2 = rec::PacRelevamientos();
    const auto& PAC = rec::Pacientes();
    return {
        {&CPD, CPD.CODIGOCENTRO, {}, " Error cuando se intentaba borrar Continuidad de Práctica Dialítica..."},
        {&PAC3, PAC3.CODIGOCENTRO, {}, " Error cuando se intentaba borrar Modulo Especial..."},
        {&OPT, OPT.CODIGOCENTRO, {}, " Error cuando se intentaba borrar OPT..."},
        {&EGR, EGR.CODIGOCENTRO, {}, " Error cuando se intentaba borrar EGRESOS..."},
        {&PAC1, PAC1.CODIGOCENTRO, {}, " Error cuando se intentaba borrar LABORATORIO..."},
        {&AMB, AMB.CODIGOCENTRO, {}, " Error cuando se intentaba borrar Informe Ambiental..."},
        {&ECO, ECO.CODIGOCENTRO, {}, " Error cuando se intentaba borrar Ecografía..."},
        {&HCL, HCL.CODCENTRO, {}, " Error cuando se intentaba borrar Historia Clinica..."},
        {&INF, INF.CODIGOCENTRO, {}, " Error cuando se intentaba borrar Informe Psicológico..."},
        {&PAC2, PAC2.CODIGOCENTRO, {}, "Error al Borrar Relevamientos.."},
        {&PAC, PAC.CODIGOCENTRO, PAC.KeyCentro, " Error cuando se intentaba borrar Paciente..."},
    };
}

// The invoice body is deleted before the header.
std::vector<Pass> invoicePasses() {
    const auto& FAC1 = rec::FacCue();
    const auto& FAC = rec::FactCab();
    return {{&FAC1, FAC1.CENTRO, {}, "Error al eliminar registro - CUERPO DE FACTURACIÓN - ABORTANDO"},
            {&FAC, FAC.CENTRO, FAC.KeyCodigoCentro, "Error al eliminar registro - CABEZAL DE FACTURACIÓN - ABORTANDO"}};
}

// Throwing rt::EndWindow skips the commit and ends the window.
[[noreturn]] void fail(const std::string& text) {
    rt::message(text + std::to_string(rt::errorCode()));
    rt::beep();
    throw rt::EndWindow();
}

}  // namespace

long purgeCentre(PurgeKind kind, short centre, const PurgeAsk& ask) {
    const bool patients = kind == PurgeKind::Patients;
    // Centre 0 holds the rows of no centre: never purged.
    if (centre == 0) {
        rt::message(kNoCentre);
        return 0;
    }
    if (patients) {
        rt::beep();
        // Only the patient purge asks this; No is the default button.
        if (rt::relabelledMessage(",Si,,,,,,",
                                  "A continuación se eliminarán TODOS los Pacientes del Centro especificado|PERDERÁ "
                                  "INFORMACIÓN IMPORTANTE|Realmente desea continuar",
                                  "ATENCION !!", rt::Icon::Question, rt::ButtonYes + rt::ButtonNo,
                                  rt::ButtonNo) != rt::ButtonYes)
            return 0;
    }
    // Both kinds need a backup, taken before any file is opened.
    if (!ask.backup || !ask.backup()) {
        rt::message(kNoBackup);
        return 0;
    }
    const std::vector<Pass> passes = patients ? patientPasses() : invoicePasses();
    sh::OpenFiles open;
    std::vector<rt::DataFile*> files;
    for (const Pass& p : passes) files.push_back(&open.take(rt::fileOf(*p.file)));

    long count = 0;
    rt::UnitOfWork unit;
    if (unit.start(1, files) != 0) {
        rt::message(patients ? " Error al loguear Tablas..." : "Error al loguear tablas para Efectuar el proceso...");
        return 0;
    }
    for (const Pass& p : passes) {
        rt::FileCursor c(rt::fileOf(*p.file));
        c.rec().clear();
        // A keyed pass starts at the centre and stops at the first other centre; an unkeyed pass
        // reads every row and skips the others.
        if (p.byCentre.valid()) {
            c.rec().set(p.centre, centre);
            c.setFromRecord(p.byCentre);
        } else {
            c.setOrder();
        }
        while (c.next() == 0) {
            // Purging centre 4, a keyed pass that reaches a centre-5 row breaks, while an unkeyed
            // pass continues past it.
            if (c.rec().getLong(p.centre) != centre) {
                if (p.byCentre.valid()) break;
                continue;
            }
            if (c.erase() != 0) fail(p.failure);
            ++count;
            // The count runs across all passes: three clinical rows and one patient report 1 to 4.
            if (ask.counted) ask.counted(count);
        }
    }
    const std::string question = patients ? "Confirma la eliminación de TODOS los pacientes del Centro especificado ?"
                                          : "Confirma la eliminación de la facturación del Centro especificado ?";
    rt::beep();
    // Any answer other than kConfirmWord, or no typed callback, rolls back every erase and returns
    // 0.
    if (!ask.typed || ask.typed(question) != kConfirmWord) {
        unit.rollback();
        rt::message(kPurgeAborted);
        return 0;
    }
    if (unit.commit() != 0) fail(patients ? " Error al loguear Tablas..." : "Error al loguear tablas para Efectuar el proceso...");
    // With count 0 the unit is still committed, and kPurgeNothing is shown.
    rt::message(count > 0 ? kPurgeDone : kPurgeNothing);
    return count;
}

}  // namespace factura::admin
