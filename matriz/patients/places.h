#pragma once
// Where the clerk enters what the billing runs read and stop without: the patient list's
// buttons, and the transport kinds of the billing data.

namespace matriz::patients {

inline constexpr const char* kBillingDataButton = "Módulo Facturación";
inline constexpr const char* kDischargesButton = "Egresos";
inline constexpr const char* kLabReportButton = "Laboratorio";
// The runs call it "Configuración OP del Paciente", the exchange file "Configuración Orden
// de Prestación del Paciente": the short name keeps the patient list's width.
inline constexpr const char* kOrdersButton = "Configuración OP del Paciente";

// PAMI's and PNC's transport kinds (the billing data's "Tipo de traslado").
struct TransportKind {
    const char* value;
    const char* text;
};
inline constexpr TransportKind kTransportKinds[] = {
    {"1", "Movil Simple"}, {"2", "Movil Grupal"}, {"3", "En Ambulancia"}, {"4", "Por sus propios medios"}};

}  // namespace matriz::patients
