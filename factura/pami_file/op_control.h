#pragma once
// CONTROLOKOP: the centre's OPs of one coverage against the chamber's register, fetched
// afresh; every disagreement becomes a row of Pac_ops for the inconsistency report. The
// passes live apart from the window "CONTROL OPs" so that they run without a display.
#include <functional>
#include <string>

#include "factura/pami_file/op_register.h"

namespace factura::pami_file {

// Finding texts.
inline constexpr const char* kNotActivePrefix = "PACIENTE DE BAJA //  ";
inline constexpr const char* kNoOrder = "NO POSEE ORDEN DE PRESTACIÓN REGISTRADA";
inline constexpr const char* kNoOrderNoCode = "NO POSEE ORDEN DE PRESTACIÓN REGISTRADA - SIN CODIGO DE AUTORIZACIÓN";
inline constexpr const char* kOrderNotFound = "ERROR AL LOCALIZAR ORDEN DE PRESTACIÓN REGISTRADA";
inline constexpr const char* kRegisterDisagrees =
    "INCONSISTENCIAS ENTRE LAS ORDENES DE PRESTACIÓN REGISTRADAS EN ZELTA-CENTRO";
inline constexpr const char* kPermanentPractice = "INCONSISTENCIA ENTRE TIPO DE PTE (PERMANENTE) Y PRÁCTICA ESPECIFICA";
inline constexpr const char* kTransitPractice = "INCONSISTENCIA ENTRE TIPO DE PTE (EN TRÁNSITO) Y PRÁCTICA ESPECIFICA";
inline constexpr const char* kAcutePractice = "INCONSISTENCIA ENTRE TIPO DE PTE (AGUDO) Y PRÁCTICA ESPECIFICA";
inline constexpr const char* kSeveralOrders = "EL PACIENTE POSEE MÁS DE UNA ORDEN DE PRESTACIÓN ";

inline constexpr const char* kRegisterNotUpdated =
    "Error al actualizar Ordenes de Prestación ... |EL CONTROL SOLICITADO DEBE INTERRUMPIRSE|RE-INTÉNTELO EN UNOS "
    "SEGUNDOS(Puede tener poblemas de conexión a Internet) ";

// "OP: 123 Fecha: 01/03/2024  NO REGISTRADA EN CENTRO".
std::string unregisteredText(double op, long date);

// What the control's window is told while the passes run.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void opened() {}  // the register is in hand: the processing starts
    virtual void status(const std::string& /*text*/) {}
    virtual void step() {}  // one patient or register entry examined
};

enum class ControlOutcome {
    Done,        // findings committed; the report is to come up
    NoReport,    // the findings of the last control could not be cleared
    NoRegister,  // the register could not be brought up to date
    Aborted,     // rolled back; Pac_ops holds nothing
};

using RegisterFetch = std::function<RegisterUpdate()>;

// The control of `coverage` for the month of `period` (its first day), for GLO:Cuenta.
ControlOutcome controlOps(int coverage, long period, const RegisterFetch& fetch, ControlView& view);

// The exported procedure: the control, then the window "CONTROL OPs" with its report.
void CONTROLOKOP(int coverage, long period);

}  // namespace factura::pami_file
