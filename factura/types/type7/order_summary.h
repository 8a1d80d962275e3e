#pragma once
// ANALIZAOPS: a patient's orders summed up for the type-7 lines: how many, which kinds, the
// dialysis dates of each dated category and the order numbers written into the line.
#include <string>

#include "factura/types/type7/orders.h"

namespace factura::type7 {

// The original scans four dated categories apart; the complement adds the dates of all of
// them into one count and knows no critical area; the complement's discharged-patient scan
// knows only the two inpatient categories.
enum class Scan { Original, Complement, ComplementDischarged };

enum class Category { None, ChronicInpatient, AcuteInpatient, CriticalArea, AcuteAmbulatory };

struct OrderSummary {
    long orders = 0;               // Loc:CantidadOPs
    bool chronicModule = false;    // Loc:OPModuloCronico
    bool ambulatory = false;       // Loc:OPAmbulatoria: a chronic module or a transit order
    bool chronic = false;          // Loc:OPCronicoInternado
    bool acuteInpatient = false;   // Loc:OPAgudoInternado
    bool critical = false;         // Loc:OPAreaCritica
    bool acuteAmbulatory = false;  // Loc:OPAgudoAmbulatorio
    bool other = false;            // Loc:OPOtroTipo: an order of none of the dated categories
    bool transitMismatch = false;  // Loc:TransitoSinOPTransito
    long chronicDates = 0;         // Loc:FechasCronicoInternado (the complement's combined count)
    long acuteInpatientDates = 0;  // Loc:FechasAgudoInternado
    long criticalDates = 0;        // Loc:FechasAreaCritica
    long acuteAmbulatoryDates = 0;  // Loc:FechasAgudoAmbulatorio
    std::string numbers;           // FAC1:OTROTEXTO2: the order numbers joined by "/"
};

// Adds one order (in key order) and says which dated category it counted in, so that the
// caller runs the date checks on it.
Category addOrder(OrderSummary& s, const Order& order, int patientKind, Scan scan);

// The order number as the line holds it: the plain text of the number.
std::string orderNumberText(double number);

}  // namespace factura::type7
