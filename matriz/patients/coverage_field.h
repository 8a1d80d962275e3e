#pragma once
// The coverage entry of the patient stand-ins: a code looked up in the coverages (the name
// beside it) and picked through the coverage picker; on "Aceptar" the code must name one.
#include "shared/browse/form_declaration.h"
#include "shared/browse/form_logic.h"

namespace matriz::patients {

sh::browse::FormField coverageField(rt::Fld field, std::string required);

// An unknown code opens the picker as the entry would; false (the focus on the entry)
// while the field names no coverage.
bool coverageKnown(sh::browse::FormLogic& form, rt::Fld field);

}  // namespace matriz::patients
