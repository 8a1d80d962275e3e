/*
 * Defines the shared sheet-window values, each starting at 0 until a window sets it.
 */
#include "matriz/sessions/sheet_state.h"

namespace matriz::sessions {

long CodigoPlanillaActual = 0;
long PeriodoPlanillaActual = 0;
long PeriodoCalendario1 = 0;
long PeriodoCalendario2 = 0;
long CoberturaPlanillaHD = 0;
long PeriodoPrestacionDPCA = 0;

}  // namespace matriz::sessions
