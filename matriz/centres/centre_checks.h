#pragma once
// What the centre form asks of a centre before it is saved: what billing and the PAMI
// exchange file stop on when a centre lacks it or holds it in a shape they refuse. Each
// check names the field it concerns and the message that sends the user there.
#include <optional>
#include <string>

#include "runtime/storage/record.h"

namespace matriz::centres {

struct CentreRefusal {
    rt::Fld field;
    std::string message;
};

inline constexpr const char* kWithoutUnit = "Especifique a que UGL pertenece el centro";
inline constexpr const char* kUnknownUnit =
    "La UGL ingresada no existe...|Elíjala de la lista de Unidades de Gestión Local (UGL)";
inline constexpr const char* kWithoutCode = "Ingrese el Nro. de Cuenta del Centro";
inline constexpr const char* kWithoutName = "Ingrese el Nombre del Centro";
inline constexpr const char* kSemicolonInName =
    "El nombre del Centro posee un punto y coma ... por favor corrijalo ...muchas gracias";
inline constexpr const char* kSemicolonInStreet =
    "El Domicilio del Centro posee un punto y coma ... por favor corrijalo ...muchas gracias";

// The first check the centre fails, in the order they are asked (the local unit first,
// since no original run starts without it); nullopt when it passes them all. The unit is
// looked up in UGL, which the caller holds open.
std::optional<CentreRefusal> centreRefusal(const rt::Record& centre);

}  // namespace matriz::centres
