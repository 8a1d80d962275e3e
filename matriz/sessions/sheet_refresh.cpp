/*
 * Reconciles the current centre's session sheets with the patient file. askDeletions checks each
 * sheet's patient by the four-field identity and asks about each one that is missing, discharged
 * or unauthorised. Then one unit of work deletes the chosen sheets with their days and adds a
 * numbered sheet for every active patient who lacks one. A failed step calls abortRun with its
 * message.
 */
#include "matriz/sessions/sheet_refresh.h"

#include <array>

#include "matriz/sessions/session_numbering.h"
#include "matriz/sessions/sheet_messages.h"
#include "matriz/sessions/sheet_numbers.h"
#include "records/globals.h"
#include "records/numerador.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

namespace {

// These are the ESTADO values used here. A patient in another state gets no new sheet and is not
// offered for deletion as discharged.
constexpr int kDischarged = 2;
constexpr int kActive = 1;

bool offerDeletion(const rt::Record& sheet, const char* why) {
    const auto& PAC5 = rec::PacSesiones();
    // The name as the field holds it, all 50 characters.
    std::string name = sheet.getString(PAC5.NOMBRE);
    // resize also cuts a longer name to 50.
    name.resize(50, ' ');
    if (askYes("El Paciente:" + name + why + "||Desea eliminar el registro de la planilla de sesiones ?",
               "ATENCIÓN   !!"))
        return true;
    // On a no, kNotDeleted confirms that the sheet stays.
    tell(kNotDeleted);
    return false;
}

// The patient identity, in the order both files keep it.
using Identity = std::array<rt::Fld, 4>;
Identity identity(const rec::PacSesionesFile& f) { return {f.CODIGOMUTUAL, f.NROAFILIADO, f.LETRA, f.CODIGOCENTRO}; }
Identity identity(const rec::PacientesFile& f) { return {f.CODIGOMUTUAL, f.NROAFILIADO, f.LETRA, f.CODIGOCENTRO}; }

void copyIdentity(rt::Record& to, const Identity& toFields, const rt::Record& from, const Identity& fromFields) {
    // Fields are paired by position, so both Identity arrays must list the same fields in the same
    // order.
    for (std::size_t i = 0; i < toFields.size(); ++i) to.setFrom(toFields[i], from, fromFields[i]);
}

// The sheets to delete, asked one by one.
std::vector<long> askDeletions(rt::DataFile& sheets, rt::DataFile& patients, bool authorisedOnly) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC = rec::Pacientes();
    std::vector<long> out;
    rt::FileCursor s(sheets);
    rt::FileCursor p(patients);
    s.setOrder();
    while (s.next() == 0) {
        if (s.rec().getLong(PAC5.CODIGOCENTRO) != GLO::Cuenta) continue;
        // Cleared so that no field from the previous lookup carries over.
        p.rec().clear();
        copyIdentity(p.rec(), identity(PAC), s.rec(), identity(PAC5));
        const char* why = nullptr;
        // The first reason found wins: missing before discharged, and discharged before not
        // authorised.
        if (p.get(PAC.KeyMutualAfi) != 0)
            why = kPatientMissing;
        else if (p.rec().getLong(PAC.ESTADO) == kDischarged)
            why = kPatientDischarged;
        else if (authorisedOnly && p.rec().getString(PAC.CODIGOAUTORIZACION).empty())
            why = kPatientNotAuthorised;
        // Only the number is kept; the deletion itself waits for the unit of work.
        if (why && offerDeletion(s.rec(), why)) out.push_back(long(s.rec().getLong(PAC5.CODIGO)));
    }
    return out;
}

bool hasSheet(rt::DataFile& sheets, const rt::Record& patient) {
    rt::FileCursor s(sheets);
    s.rec().clear();
    copyIdentity(s.rec(), identity(rec::PacSesiones()), patient, identity(rec::Pacientes()));
    // True when KeyVarios finds a sheet with the patient's coverage, affiliate, letter and centre.
    return s.get(rec::PacSesiones().KeyVarios) == 0;
}

void deleteSheet(rt::DataFile& sheets, rt::DataFile& mov, long codigo) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    rt::FileCursor s(sheets);
    s.rec().clear();
    s.rec().set(PAC5.CODIGO, codigo);
    // A sheet that is already gone since the question was asked is skipped, not treated as an
    // error.
    if (s.get(PAC5.KeyCodigo) != 0) return;  // gone meanwhile
    // Its session days go with it: no day is left without its sheet.
    mov.rec().clear();
    mov.rec().set(PAC51.CODIGO, codigo);
    // Reads from the first day keyed with this CODIGO and stops at a day of another sheet, so only
    // this sheet's days are erased.
    mov.setFromRecord(PAC51.KeyUnica);
    while (mov.next() == 0 && mov.rec().getLong(PAC51.CODIGO) == codigo)
        if (mov.erase() != 0) abortRun(kRefreshDeleteFailed);
    if (s.erase() != 0) abortRun(kRefreshDeleteFailed);
}

}  // namespace

RefreshResult refreshSheets(bool authorisedOnly) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC = rec::Pacientes();
    auto& sheets = rt::fileOf(PAC5);
    auto& mov = rt::fileOf(rec::PacSesionesMov());
    auto& patients = rt::fileOf(PAC);
    auto& counter = rt::fileOf(rec::Numerador());
    sh::OpenFiles held{&sheets, &mov, &patients, &counter};

    RefreshResult result;
    // All questions come before the unit of work starts, so none is asked while it is open.
    result.deleted = askDeletions(sheets, patients, authorisedOnly);

    rt::UnitOfWork unit;
    if (unit.start(1.0, {&sheets, &mov, &patients, &counter}) != 0) abortRun(kRefreshLogFailed);
    // Read before the deletions, so numbers of sheets deleted now still count and are never given
    // again.
    const long highest = highestSheet();
    for (long codigo : result.deleted) deleteSheet(sheets, mov, codigo);

    rt::FileCursor p(patients);
    p.setOrder();
    while (p.next() == 0) {
        const auto& pat = p.rec();
        if (pat.getLong(PAC.CODIGOCENTRO) != GLO::Cuenta || pat.getLong(PAC.ESTADO) != kActive) continue;
        if (authorisedOnly && pat.getString(PAC.CODIGOAUTORIZACION).empty()) continue;
        if (hasSheet(sheets, pat)) continue;
        const auto number = takeSheetNumber(highest);
        if (!number) abortRun(kRefreshAddFailed);
        rt::FileCursor s(sheets);
        s.rec().clear();
        s.rec().set(PAC5.CODIGO, *number);
        copyIdentity(s.rec(), identity(PAC5), pat, identity(PAC));
        s.rec().setFrom(PAC5.NOMBRE, pat, PAC.NOMBRE);
        // Only identity and name are set; weekdays, transport and signature path stay cleared.
        if (s.add() != 0) abortRun(kRefreshAddFailed);
        result.added.push_back(*number);
    }
    if (unit.commit() != 0) abortRun(kRefreshAddFailed);
    return result;
}

}  // namespace matriz::sessions
