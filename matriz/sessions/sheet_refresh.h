#pragma once
// Bringing the current centre's session sheets in line with the patient file: the sheets
// of patients that are missing, discharged (or, when only authorised patients count, not
// authorised to bill) are offered for deletion one by one, and every active patient of the
// centre without a sheet gets one. Every question is asked first; then the deletions (each
// sheet with its session days) and the additions run in one transaction.
#include <string>
#include <vector>

namespace matriz::sessions {

inline constexpr const char* kRefreshLogFailed = "Error al loguear tablas.. El Proceso abortará";
inline constexpr const char* kRefreshDeleteFailed = "Error al eliminar Registro...El Proceso Abortará";
inline constexpr const char* kRefreshAddFailed = "Error al agregar paciente en planilla ...";
inline constexpr const char* kNotDeleted = "EL REGISTRO NO HA SIDO BORRADO";
inline constexpr const char* kPatientMissing = "|NO SE HA HALLADO EN LA TABLA GENERAL DE PACIENTES";
inline constexpr const char* kPatientDischarged = "|SE ENCUENTRA DE BAJA";
inline constexpr const char* kPatientNotAuthorised = "|NO SE ENCUENTRA AUTORIZADO A FACTURAR";

struct RefreshResult {
    std::vector<long> deleted;  // sheet numbers
    std::vector<long> added;
};

// Runs the refresh; a failed step shows its message, rolls everything back and ends the
// window (throws rt::EndWindow).
RefreshResult refreshSheets(bool authorisedOnly);

}  // namespace matriz::sessions
