#pragma once
// The calendars, printouts, signer windows, pickers and notices that the sheet windows
// call. They are installed by the code that builds them; one not installed answers
// "Procedimiento no definido" (a notice that is missing shows nothing).
#include <functional>
#include <utility>

namespace matriz::sessions {

struct SheetProcedures {
    std::function<void(long sheet)> CALENDARIO, CALENDARIODOBLE;
    // (from period, to period, kind 1 original / 2 complementary)
    std::function<void(long from, long to, int kind)> IMPRIMEPLANILLA, IMPRIMEPLANILLATRAS;
    // (period, kind, sheet)
    std::function<void(long period, int kind, long sheet)> IMPRIMEPLANILLAUNICA, IMPRIMEPLANILLAUNICATRAS;
    // (from period, to period, coverage)
    std::function<void(long from, long to, double coverage)> IMPRIMEPLANILLAHD, IMPRIMEPLANILLAHDSC;
    std::function<void(short coverage, long affiliate, short centre)> IMPRIMEACEPTACION;
    // WINCOBERTURA leaves CoberturaPlanillaHD, WINPERIODODPCA PeriodoPrestacionDPCA;
    // SELECTPACSES2 answers in GlobalResponse with the sheet in AliasPacSes2's buffer.
    std::function<void()> BROWSEFIRMANTES, WINCOBERTURA, WINPERIODODPCA, SELECTPACSES2;
    std::function<void()> ELIMINANDO, GENERANDO, FINALIZANDO, PLANILLASORIGINALES, PLANILLASCOMPLEMENTARIAS;
};

// The library's one set; the builders of those windows fill it in.
SheetProcedures& sheetProcedures();

// Standard warning 6 naming the procedure.
void undefinedProcedure(const char* name);

// Runs a procedure of the set, or says it is not defined.
template <class F, class... Args>
void call(const std::function<F>& procedure, const char* name, Args&&... args) {
    if (procedure)
        procedure(std::forward<Args>(args)...);
    else
        undefinedProcedure(name);
}
// A notice that is missing shows nothing: the run goes on as after it.
inline void notice(const std::function<void()>& procedure) {
    if (procedure) procedure();
}

}  // namespace matriz::sessions
