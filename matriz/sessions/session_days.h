#pragma once
// The session-day form "Agregando Registro" / "Modificando Registro": one day of a sheet
// with its measurements. A day is written only inside its sheet's period, for a sheet of
// the current centre.
#include <optional>

#include "runtime/storage/record.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void UPDATEMOVPLANILLAS();

namespace sessions {

inline constexpr const char* kDateInPeriod =
    "Recuerde que la fecha de la Diálisis a agregar debe estar dentro del periodo especificado... muchas gracias ";

// The form's entries, in window order.
enum DayField { DaySheet, DayPeriod, DayDate };

// The row a new day starts from (the highlighted one); empty: a cleared record.
void setNewDayTemplate(std::optional<rt::Record> row);

const sh::browse::FormDecl& dayForm();

}  // namespace sessions

}  // namespace matriz
