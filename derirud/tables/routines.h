#pragma once
// The rows of this update, one routine per province or group of insurers, and the update
// log rows it adds. The next update's corrector carries its own rows in the same form.
#include <vector>

#include "derirud/coverage_rows.h"

namespace dr {

// National insurers 24 to 27, the federal programme 2728, Salta, Corrientes and
// Santiago del Estero.
Routine MUTUALESGRALES();
Routine PROFEPNC();
Routine SALTA();
Routine CORRIENTES();
Routine STGODELESTERO();
// Santa Fe, 7301 and 7304 to 7352.
Routine SANTAFE();
Routine SANTAFE2();
Routine SANTAFE3();
Routine SANTAFE4();
// Córdoba and San Juan.
Routine CORDOBA();
Routine SANJUAN();
Routine SANJUAN2();

// The coverage routines in the order the run applies them.
std::vector<Routine> correctionRoutines();

// The coverages' earlier amounts, written after every coverage routine.
std::vector<HistoryRow> HISTORICOS();

// The update log rows, in ascending number order.
const std::vector<LogRow>& updateLogRows();

}  // namespace dr
