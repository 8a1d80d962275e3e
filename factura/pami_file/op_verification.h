#pragma once
// VERIFICAOPS: the OPs of every patient billed on one invoice against the chamber's
// register, fetched afresh, and against the dialysis type the invoice line carries; each
// disagreement is a row of VerificaOps, shown in the list "CONTROL PACIENTE - OP".
#include <optional>
#include <string>
#include <vector>

#include "factura/pami_file/op_control.h"
#include "runtime/storage/record.h"
#include "shared/browse/declaration.h"

namespace factura::pami_file {

inline constexpr const char* kLinkedNotAuthorised =
    "OP vinculada NO autorizada ... Controlar con listado de OPs registradas por ZELTA";
inline constexpr const char* kHdfOnOtherType =
    "Se ha especificado un módulo de tratamiento para hemodiafiltración sobre un paciente cuyo tipo de diálisis no "
    "es hemodiafiltración..";
inline constexpr const char* kWrongModuleForHdf =
    "Se Ha especificado un módulo de tratamiento INCORRECTO sobre un paciente cuyo tipo de diálisis es "
    "hemodiafiltración..";
inline constexpr const char* kModuleAgainstType =
    "Se ha seleccionado como práctica una no correspondiente con el tipo de Diálisis especificado sobre el paciente "
    "...";
inline constexpr const char* kNoFirstDate =
    "NO se ha ingresado la Primer Fecha sobre la cual el paciente efectivizó la diálisis como agudo/agudo internado "
    "o crónico internado..";
inline constexpr const char* kIdenticalDates =
    "Existen Fechas correlativas idénticas sobre la cual el paciente efectivizó las diálisis como agudo/agudo "
    "internado o crónico internado..";
inline constexpr const char* kDatesOutOfOrder =
    "Existen Fechas NO correlativas sobre las cuales el paciente efectivizó las diálisis como agudo/agudo internado "
    "o crónico internado..";
inline constexpr const char* kNoModule =
    "No ha especificado MODULO alguno ... por favor especifique el determinado en la OP del paciente, muchas gracias";
inline constexpr const char* kPracticeNotAuthorised = "LA PRACTICA ESPECIFICADA NO CORRESPONDE CON LA AUTORIZADA...";
inline constexpr const char* kNothingFound = "NO SE HALLARON INCONSISTENCIAS ENTRE LOS REGISTROS ZELTA - CENTRO";

// What one order of a line gives: its findings in order, and whether it marks no practice.
struct OrderVerdict {
    std::vector<std::string> findings;
    bool noPractice = false;
};

// The checks of one order (a PractIndicadasOP record) for a line of `dialysisType`, against
// the order's own register row (none: the order is not registered for its affiliate and
// centre, and no practice of it is authorised).
OrderVerdict checkOrder(const rt::Record& order, int dialysisType, const std::optional<rt::Record>& registerRow);

enum class VerificationOutcome {
    Findings,      // the list is to be shown
    NothingFound,  // told so; nothing to show
    NoReport,      // the last findings could not be cleared
    NoRegister,    // the register could not be brought up to date
    Aborted,       // rolled back
};

VerificationOutcome verifyOps(long invoice, const RegisterFetch& fetch, ControlView& view);

// The findings list, a declaration on the one browse machinery.
sh::browse::BrowseDecl findingsList();

// The window "CONTROL PACIENTE - OP" standing empty with its progress bar while the
// register is fetched and the invoice walked; then it shows the findings, or closes after
// saying there are none (or after a failure's message).
void runVerification(long invoice, const RegisterFetch& fetch);

void VERIFICAOPS(double invoice);

}  // namespace factura::pami_file
