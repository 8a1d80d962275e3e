#pragma once
// The sheet picker "Selección Pacientes Activos" over AliasPacSes2 by name, and the five
// notices the monthly sheets window shows before generating and printing.
#include "shared/browse/declaration.h"

namespace matriz::sessions {

// Answers 1 with the chosen sheet in AliasPacSes2's buffer, 2 when left.
void SELECTPACSES2();

void ELIMINANDO();
void GENERANDO();
void FINALIZANDO();
void PLANILLASORIGINALES();
void PLANILLASCOMPLEMENTARIAS();

namespace sheet_picker {
const sh::browse::BrowseDecl& list();
}  // namespace sheet_picker

}  // namespace matriz::sessions
