#pragma once
// PACIENTES: the patients of the current centre as the billing reads them (identity,
// name, state, billing mark, sessions, admission), with the buttons to each patient's
// billing data, discharges, laboratory report and orders. A stand-in for the patient
// maintenance: the rest of a patient's clinical data is kept elsewhere.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void PACIENTES();
void UPDATEPACIENTES();

namespace patients {

// The patient form's entries, in tab order.
enum PatientField {
    PacCobertura,
    PacAfiliado,
    PacLetra,
    PacNombre,
    PacTipoDoc,
    PacNroDoc,
    PacCuil,
    PacLocalidad,
    PacCodPostal,
    PacProvincia,
    PacEstado,
    PacFacturar,
    PacTipoPaciente,
    PacTipoDialisis,
    PacSesiones,
    PacIngreso,
    PacCodigoAlta,
    PacSexo,
    PacNacimiento,
    PacNacionalidad,
    PacEstadoCivil,
    PacDomicilio
};

inline constexpr const char* kTypeSevenAffiliate =
    "El número de afiliado de PAMI o PNC tiene 13 ó 14 dígitos: el beneficio y el parentesco.";

const sh::browse::BrowseDecl& patientList();
const sh::browse::FormDecl& patientForm();

}  // namespace patients

}  // namespace matriz
