#pragma once
// What the coverage list and form decide without a display: the billing-type texts of the
// list, the affiliate-number pattern and its sample picture, the checks of "Aceptar" with
// their messages, and the coverages whose billing type is fixed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage/record.h"

namespace matriz::insurers {

inline constexpr const char* kNoBillingType = "Determine tipo de Facturación...";
inline constexpr const char* kNoModuleAmount = "Ingrese el Importe del Módulo";
inline constexpr const char* kNoKmFrom =
    "Especifique a partir de que kilometraje (del Centro) |la cobertura adiciona un monto extra por km.";
inline constexpr const char* kNoKmValue = "Indique el valor del Km.";
inline constexpr const char* kPatternCharacters = "Solo se permite ingresar los caracteres: #(Numeral) y - (Guion)";
inline constexpr const char* kPatternLength =
    "El total de # (Numerales) ingresado debe coincidir|con el Número máximo de caracteres a validar..";
inline constexpr const char* kNoVatPercentage = "Por favor especifique el porcentaje de I.V.A";
inline constexpr const char* kNoSessionCap =
    "Ha especificado que la cobertura establece tope máximo de sesiones pero no ha ingresado el nro. máximo de "
    "sesiones";
inline constexpr const char* kReminderTitle = "Atención !!";
inline constexpr const char* kReminderType3 =
    "Al Seleccionar como Tipo de Facturación 'Por Sesiones Modularizadas \" no debe olvidar cargar como dato|del "
    "paciente el módulo al que pertenece el mismo, Muchas Gracias";
inline constexpr const char* kReminderType10 =
    "Al Seleccionar como Tipo de Facturación 'Sesiones Modularizadas / Módulos - Traslados Modularizados \" no debe "
    "olvidar cargar como dato|del paciente el módulo al que pertenece el mismo, Muchas Gracias";

// "Módulo (1)" ... "Desconocido", as the list's "Tipo de Facturacion" column shows it.
std::string billingTypeText(long type);
// "SI" when the coverage is billed through the chamber (FACTURAZELTA "1").
std::string chamberText(const rt::Record& mut);
// "SI" when it is invoiced with VAT.
std::string vatText(const rt::Record& mut);

// Coverages 58 and 588 are always billed with type 5.
bool hasFixedBillingType(long coverage);
// Puts type 5 into such a coverage; true when it is one.
bool fixBillingType(rt::Record& mut);

struct Pattern {
    bool valid = true;  // only "#", "-" and blanks
    int digits = 0;     // the "#" it holds
};
Pattern readPattern(std::string_view pattern);
// The picture of the sample number: "@p", the pattern without trailing blanks, "p".
std::string samplePicture(std::string_view pattern);

// The first check of "Aceptar" that fails: its message and the field to focus (invalid
// when the focus stays where it is).
struct Refusal {
    std::string message;
    rt::Fld focus{};
};
// Runs the checks in order on the coverage record. A pattern with other characters is
// cleared. `remind` shows the type-3 and type-10 reminders, which do not stop the save.
std::optional<Refusal> checkCoverage(rt::Record& mut, const std::function<void(const char*)>& remind);

}  // namespace matriz::insurers
