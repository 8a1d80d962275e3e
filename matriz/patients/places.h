#pragma once
// Where the clerk enters what the billing runs read and stop without: the patient list's
// buttons and the menu items of the windows that keep it. The runs' messages name these
// places, so that a refusal says where the missing data goes.
#include <string>

namespace matriz::patients {

inline constexpr const char* kBillingDataButton = "Módulo Facturación";
inline constexpr const char* kDischargesButton = "Egresos";
inline constexpr const char* kLabReportButton = "Laboratorio";
// The runs call it "Configuración OP del Paciente", the exchange file "Configuración Orden
// de Prestación del Paciente": the short name keeps the patient list's width.
inline constexpr const char* kOrdersButton = "Configuración OP del Paciente";

// "|Se ingresa en: Pacientes / 1. Altas / Bajas y Modificaciones, botón ..." for a button
// of the patient list.
inline std::string enteredAtPatient(const char* button) {
    return std::string("|Se ingresa en: Pacientes / 1. Altas / Bajas y Modificaciones, botón \"") + button + "\"";
}
inline constexpr const char* kEnteredAtIncentives =
    "|Se ingresa en: Facturación / 3. Integración de Datos - Incentivos de Calidad";

// PAMI's and PNC's transport kinds (the billing data's "Tipo de traslado").
struct TransportKind {
    const char* value;
    const char* text;
};
inline constexpr TransportKind kTransportKinds[] = {
    {"1", "Movil Simple"}, {"2", "Movil Grupal"}, {"3", "En Ambulancia"}, {"4", "Por sus propios medios"}};

// "|Tipo de traslado: 1 Movil Simple, 2 Movil Grupal, ..."
inline std::string transportKindsLine() {
    std::string out = "|Tipo de traslado:";
    const char* between = " ";
    for (const TransportKind& k : kTransportKinds) {
        out += std::string(between) + k.value + " " + k.text;
        between = ", ";
    }
    return out;
}

}  // namespace matriz::patients
