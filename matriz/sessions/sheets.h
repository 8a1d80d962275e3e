#pragma once
// The session sheets of the current centre: the list "Planilla Sesiones" (menu item and the
// session-day form's sheet picker) with its refresh from the patient file and the
// peritoneal protocol print, and the sheet form.
#include <functional>
#include <string>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void PLANILLASESIONES();
void UPDATEPLANILLA();

namespace sessions {

inline constexpr const char* kNoDpcaPeriod = "NO ha especificado el periodo de la prestación ...";
inline constexpr const char* kNotInPatients = "El Paciente NO SE HA HALLADO EN LA TABLA GENERAL DE PACIENTES";

// What the list window holds beside its rows: the check box "Actualizar Solo Autorizados
// a Facturar".
struct SheetListState {
    bool authorisedOnly = false;
};

// The form's entries, in window order.
enum SheetField { Coverage, Number, Affiliate, Name };

// The file dialog of the form's signature button: the chosen file's full path, or empty.
// Tests put a stand-in here.
std::function<std::string()>& chooseSheetSignature();

const sh::browse::BrowseDecl& list();
const sh::browse::FormDecl& form();

}  // namespace sessions

}  // namespace matriz
