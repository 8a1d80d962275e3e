#pragma once
// "Pacientes": the date range for a graph of the patients' admissions and discharges.
// No procedure of the system calls it.
#include <optional>

#include "shared/files/checkopen.h"

namespace matriz {

// Leaves GlobalResponse at 2.
void GRAFICAPACIENTES();

namespace graphs {

// The window's logic without a display.
class PatientGraph {
public:
    // Opens Egresos and Pacientes by their open counters; the destructor lets them go.
    PatientGraph();

    long desde = 0;  // "Desde Fecha:", a day number (0: empty)
    long hasta = 0;  // "Hasta Fecha:"

    enum class Outcome { Drawn, FixHasta };
    // "Graficar": with both dates empty asks whether to take the whole file (Yes puts
    // today into "Hasta Fecha:"); a range that ends before it starts is refused.
    Outcome graficar(long today);
    int drawn() const { return drawn_; }

private:
    sh::OpenFiles files_;
    int drawn_ = 0;
};

}  // namespace graphs

}  // namespace matriz
