/*
 * Copies one centre's active patients, with their clinical rows, to another centre code inside one
 * unit of work. copyCentre checks both codes and looks up both names. It then asks for the typed
 * confirmation and a backup, starts the unit over Pacientes and the six clinical files, and
 * collects the source's active patients. It passes each one to copyPatient, which writes the
 * patient under the target code and then copies the rows matching his coverage, affiliate and
 * letter, skipping rows the target already holds. Any refusal or failure returns with copied still
 * at -1 and the unit left uncommitted.
 */
#include "factura/admin/centre_copy.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factura/admin/centre_purge.h"
#include "records/centros.h"
#include "records/ecografia.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace {

// A clinical file: its patient key and the identity fields, centre last.
struct Clinical {
    const rt::FileDef* file;
    rt::Key key;
    // The same four fields set the key's starting position and decide where the patient's rows
    // end.
    rt::Fld coverage, affiliate, letter, centre;
};

// The six files share one field order; HClinicas names its centre field CODCENTRO, and each file
// keeps its own key.
std::vector<Clinical> clinicalFiles() {
    const auto& PAC1 = rec::PacLab();
    const auto& PAC2 = rec::PacRelevamientos();
    const auto& HCL = rec::HClinicas();
    const auto& AMB = rec::InfAmb();
    const auto& INF = rec::InfSico();
    const auto& ECO = rec::Ecografia();
    return {
        {&PAC1, PAC1.KeyAfiliadoMutual, PAC1.CODIGOMUTUAL, PAC1.NROAFILIADO, PAC1.LETRA, PAC1.CODIGOCENTRO},
        {&PAC2, PAC2.KeyMutualAfiliado, PAC2.CODIGOMUTUAL, PAC2.NROAFILIADO, PAC2.LETRA, PAC2.CODIGOCENTRO},
        {&HCL, HCL.KeyCodigo, HCL.CODIGOMUTUAL, HCL.NROAFILIADO, HCL.LETRA, HCL.CODCENTRO},
        {&AMB, AMB.KeyCodigo, AMB.CODIGOMUTUAL, AMB.NROAFILIADO, AMB.LETRA, AMB.CODIGOCENTRO},
        {&INF, INF.KeyCodigo, INF.CODIGOMUTUAL, INF.NROAFILIADO, INF.LETRA, INF.CODIGOCENTRO},
        {&ECO, ECO.KeyCod, ECO.CODIGOMUTUAL, ECO.NROAFILIADO, ECO.LETRA, ECO.CODIGOCENTRO},
    };
}

// found is true only when the keyed get returns 0; otherwise the name comes back empty.
std::string centreName(short code, bool& found) {
    const auto& CEN = rec::Centros();
    rt::FileCursor c(rt::fileOf(CEN));
    c.rec().clear();
    c.rec().set(CEN.CODIGOCENTRO, code);
    found = c.get(CEN.KeyCodigo) == 0;
    return found ? std::string(rt::clip(c.rec().getString(CEN.NOMBREEST))) : std::string();
}

// Shows the text with the current error code appended, then beeps; callers use the comma operator
// to return their own failure value after it.
bool failed(const std::string& text) {
    rt::message(text + std::to_string(rt::errorCode()));
    rt::beep();
    return false;
}

// The patient's rows of one clinical file (identity fields as in `patient`, centre `centre`).
std::vector<rt::Record> clinicalRows(const Clinical& c, const rt::Record& patient, short centre) {
    const auto& PAC = rec::Pacientes();
    rt::FileCursor rows(rt::fileOf(*c.file));
    rows.rec().clear();
    rows.rec().setFrom(c.coverage, patient, PAC.CODIGOMUTUAL);
    rows.rec().setFrom(c.affiliate, patient, PAC.NROAFILIADO);
    rows.rec().setFrom(c.letter, patient, PAC.LETRA);
    rows.rec().set(c.centre, centre);
    // from keeps the sought values, because next() overwrites the cursor's record. The scan stops
    // at the first row that differs in any of the four fields, so only the run starting at the key
    // position is collected.
    const rt::Record from = rows.rec();
    rows.setFromRecord(c.key);
    std::vector<rt::Record> found;
    while (rows.next() == 0 && rows.rec().sameValue(c.coverage, from, c.coverage) &&
           rows.rec().sameValue(c.affiliate, from, c.affiliate) && rows.rec().sameValue(c.letter, from, c.letter) &&
           rows.rec().sameValue(c.centre, from, c.centre))
        found.push_back(rows.rec());
    // The read that ends the loop can leave an error set; clearing it keeps that from being taken
    // for a failed write later.
    rt::clearError();
    return found;
}

// Yes adds to the copied count, KeptOut puts the patient's name in the result, and Failed ends the
// whole copy.
enum class Copied { Yes, KeptOut, Failed };

// The patient in `source` (a Pacientes record) written to the target centre with its
// clinical records. A patient that only a target patient of his coverage with his CUIT
// keeps out is not copied, and neither are his records. A record the target already
// holds alike is not added again, so that copying twice, or back, doubles nothing.
Copied copyPatient(const rt::Record& source, short target) {
    const auto& PAC = rec::Pacientes();
    rt::DataFile& patients = rt::fileOf(PAC);
    rt::FileCursor t(patients);
    t.rec() = source;
    t.rec().set(PAC.CODIGOCENTRO, target);
    // The get loads the stored target record into the buffer, so the source is copied in again
    // before put overwrites it with the source's fields.
    if (t.get(PAC.KeyMutualAfi) == 0) {
        t.rec() = source;
        t.rec().set(PAC.CODIGOCENTRO, target);
        if (t.put() != 0) return failed("Error al Sobreescribir pacientes..."), Copied::Failed;
    } else {
        // The failed get may have changed the buffer, so the source is set again before the add.
        t.rec() = source;
        t.rec().set(PAC.CODIGOCENTRO, target);
        // A blank CUIT names nobody: it keeps no patient out.
        rt::FileCursor byCuit(patients);
        byCuit.rec() = t.rec();
        // A second cursor is used so that t keeps the record to add. Finding a target patient by
        // KeyMutualCuilCentro returns KeptOut before anything is written.
        if (!rt::clip(source.getString(PAC.CUIL)).empty() && byCuit.get(PAC.KeyMutualCuilCentro) == 0)
            return Copied::KeptOut;
        if (t.add() != 0) return failed("Error al actualizar pacientes..."), Copied::Failed;
    }
    // Clears the error that the not-found get left behind.
    rt::clearError();
    const short from = short(source.getLong(PAC.CODIGOCENTRO));
    for (const Clinical& c : clinicalFiles()) {
        rt::DataFile& f = rt::fileOf(*c.file);
        // held is read once, before any add, so a second run or a copy back finds every row
        // already there and adds none.
        const std::vector<rt::Record> held = clinicalRows(c, source, target);
        for (const rt::Record& r : clinicalRows(c, source, from)) {
            rt::FileCursor add(f);
            add.rec() = r;
            add.rec().set(c.centre, target);
            // The whole record is compared, with the centre already set to the target; a row
            // differing in any other field is added.
            if (std::find(held.begin(), held.end(), add.rec()) != held.end()) continue;
            if (add.add() != 0) return failed("Error al copiar " + f.name() + "..."), Copied::Failed;
        }
    }
    return Copied::Yes;
}

}  // namespace

CentreCopy copyCentre(short source, short target, const Typed& typed, const Backup& backup,
                      const std::function<void(long)>& progress) {
    CentreCopy result;
    // Each refusal shows its message and returns result, so copied stays -1.
    if (source == 0) return rt::message("Ingrese Centro Desde..."), result;
    if (target == 0) return rt::message("Ingrese Centro Hasta..."), result;
    if (source == target) return rt::message(kSameCentre), result;
    const auto& PAC = rec::Pacientes();
    // Centros is opened only to read the names. The unit's list holds Pacientes and the six
    // clinical files.
    sh::OpenFiles open{&rt::fileOf(rec::Centros()), &rt::fileOf(PAC)};
    std::vector<rt::DataFile*> files{&rt::fileOf(PAC)};
    for (const Clinical& c : clinicalFiles()) files.push_back(&open.take(rt::fileOf(*c.file)));
    bool found = false;
    const std::string from = centreName(source, found);
    if (!found) return rt::message("Error al localizar Centro Desde ..."), result;
    const std::string to = centreName(target, found);
    if (!found) return rt::message("Error al localizar Centro Hasta ..."), result;
    rt::beep();
    // Only an exact kConfirmWord goes on; an empty answer, or no typed callback, ends silently.
    if (!typed || typed("A continuación se comenzará con el traslado de datos del |CENTRO:          " + from +
                        "|Hasta el CENTRO: " + to + "||Desea Continuar ?") != kConfirmWord)
        return result;
    // The backup is taken after the confirmation and before the transaction starts.
    if (!backup || !backup()) return rt::message(kNoBackup), result;

    rt::UnitOfWork unit;
    if (unit.start(1, files) != 0) return rt::message("Error al Loguear Tablas..."), result;
    // The source's active patients, read before the copy adds rows to the same file.
    std::vector<rt::Record> active;
    rt::FileCursor c(rt::fileOf(PAC));
    c.rec().clear();
    c.rec().set(PAC.CODIGOCENTRO, source);
    c.setFromRecord(PAC.KeyCentro);
    // KeyCentro leads with the centre, so the scan ends at the first row of another centre; only
    // rows with ESTADO 1 are kept.
    while (c.next() == 0 && c.rec().getLong(PAC.CODIGOCENTRO) == source)
        if (c.rec().getLong(PAC.ESTADO) == 1) active.push_back(c.rec());
    long copied = 0;
    std::vector<std::string> keptOut;
    for (const rt::Record& p : active) {
        switch (copyPatient(p, target)) {
        case Copied::Failed: return result;  // the unit rolls every row back
        case Copied::KeptOut: keptOut.emplace_back(rt::clip(p.getString(PAC.NOMBRE))); break;
        case Copied::Yes: ++copied; break;
        }
        // The count reported is only the copied patients, so a kept-out patient repeats it: Yes,
        // KeptOut, Yes reports 1, 1, 2.
        if (progress) progress(copied);
    }
    // A failed commit shows the error code and leaves copied at -1, so the caller shows no
    // outcome.
    if (unit.commit() != 0) return failed("Error al Loguear Tablas..."), result;
    result.copied = copied;
    result.notCopied = std::move(keptOut);
    return result;
}

// The names follow kCopyNotWhole, each after a "|"; two left out give kCopyNotWhole|A|B.
std::string copyOutcome(const CentreCopy& copy) {
    if (copy.notCopied.empty()) return "PROCESO FINALIZADO";
    std::string text = kCopyNotWhole;
    for (const std::string& name : copy.notCopied) text += "|" + name;
    return text;
}

}  // namespace factura::admin
