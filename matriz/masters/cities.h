#pragma once
// Cities and provinces: the city list (menu item and the professionals' lookup) with its
// form, the province picker of the city form, and the province form, which only shows.
// A city is picked or saved only with a province.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void CIUDAD();
void UPDATECIUDAD();
void PROVINCIA();
void UPDATEPROVINCIA();

namespace cities {

inline constexpr const char* kPickWithoutProvince =
    "Antes de Continuar, por favor determine a que PROVINCIA pertenece esta localidad.., Gracias";
inline constexpr const char* kSaveWithoutProvince = "Ingrese el código de la Provincia...";

// The city form's entries, in tab order.
enum CityField { CodPostal, Localidad, Abreviado, Provincia, Orden };

const sh::browse::BrowseDecl& list();
const sh::browse::FormDecl& form();
// A form's locality: found by its postal code in `postalCode`, picked from the city list;
// the form keeps the city's order in `order` and names the city by both.
sh::browse::Lookup locality(rt::Fld order, rt::Fld postalCode);
// A form's province: its code found in Provincias and named beside it, picked from the
// province list.
sh::browse::Lookup province();
const sh::browse::BrowseDecl& provinceList();
const sh::browse::FormDecl& provinceForm();

}  // namespace cities

}  // namespace matriz
