#pragma once
// CONTROLPRACTICASOP and TIPOMODULOOP: the questions on a patient's orders, the line's
// preliminary session count, the order module kind that prices the module line and the
// arrangement mark the PAMI exchange file reads. Messages and questions go through the
// message service; a failure sets `stopped` and the run goes on.
#include <optional>
#include <string>
#include <vector>

#include "factura/types/type7/order_summary.h"
#include "factura/types/type7/orders.h"

namespace factura::type7 {

enum class Copy { Original, Complement };

struct PatientOrders {
    std::string name;      // FAC1:NOMBRE
    int patientKind = 0;   // FAC1:TIPOPACIENTE
    int dialysisType = 0;  // FAC1:TIPODIALISIS
    long period = 0;       // the 1st of the billed month
};

// What CONTROLPRACTICASOP leaves: the session counts and the "only this category" marks,
// which keep the patient's transport lines out.
struct PracticeCheck {
    long sessions = 0;  // FAC1:SESIONES
    long declared = 0;  // FAC1:IVA
    bool onlyChronicInpatient = false;
    bool onlyAcuteInpatient = false;
    bool onlyAcuteAmbulatory = false;
    bool noTransport() const { return onlyChronicInpatient || onlyAcuteInpatient || onlyAcuteAmbulatory; }
};
PracticeCheck CONTROLPRACTICASOP(const OrderSummary& s, const PatientOrders& p, long sessions, long declared,
                                 bool& stopped, Copy copy);

// The order module kinds.
enum Kind : long { PC = 1, PV = 2, PA = 3, PCH = 4, PVH = 5, PT = 6, PAI = 7, PC_DPCA = 8, PV_DPA = 9,
                   PLC = 10, PP15 = 11, PIAC = 12 };

struct ModuleKind {
    long kind = 0;                    // Loc:TipoModuloOP
    bool withoutNumber = false;       // Loc:SinNroOP: an order without number (the run stops)
    bool conditionAsked = false;      // Loc:CondicionPreguntada
    std::optional<int> arrangement;   // FAC1:MPEFECTOR, set when the patient has an order
    long ordersCounted = -1;          // Loc:CantidadOPs as the several-order pass counts them
    long acuteAmbulatoryDates = 0;    // the complement's own counts of its second pass
    long acuteInpatientDates = 0;
};
ModuleKind TIPOMODULOOP(const std::vector<Order>& orders, const PatientOrders& p, bool otherKindOrder,
                        bool& stopped, Copy copy);

// After "El paciente: " and the name: an order without number stops the whole run, though
// the text speaks of leaving the patient out.
inline constexpr const char* kOrderProblem =
    "|NO SE INCLUIRÁ EN LA FACTURACIÓN, posee problemas en la configuración de la OP.. |Dirijase a:  "
    "Pacientes/Altas,Bajas y Modificaciones/Configuración OP del Paciente, muchas gracias .. ABORTANDO ";

// "EL PROCESO ABORTARÁ", the plain message after a refusing answer.
inline constexpr const char* kProcessAborts = "EL PROCESO ABORTARÁ";

}  // namespace factura::type7
