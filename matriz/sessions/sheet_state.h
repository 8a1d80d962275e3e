#pragma once
// The values the session-sheet windows of the library hand each other, one copy for the
// whole library: the sheet and period to renumber, the calendar's two months, the coverage
// of the haemodialysis sheet and the service month of the peritoneal protocol.
namespace matriz::sessions {

extern long CodigoPlanillaActual;   // sheet number
extern long PeriodoPlanillaActual;  // day number of the first of the month
extern long PeriodoCalendario1;
extern long PeriodoCalendario2;
extern long CoberturaPlanillaHD;    // 0: every coverage
extern long PeriodoPrestacionDPCA;  // 0: none given

}  // namespace matriz::sessions
