/*
 * Checks the date range of the patients' graph. If both dates are empty, a Yes/No question can
 * widen the range to end today. A range whose end comes before its start is refused.
 */
#include "matriz/masters/graphs.h"

#include "records/egresos.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"

namespace matriz::graphs {

PatientGraph::PatientGraph() {
    files_.take(rt::fileOf(rec::Egresos()));
    files_.take(rt::fileOf(rec::Pacientes()));
}

PatientGraph::Outcome PatientGraph::graficar(long today) {
    // Both at zero means neither date was entered. Desde stays 0, so a Yes gives the range
    // 0..today, e.g. 0..45000.
    if (desde == 0 && hasta == 0) {
        rt::beep();
        rt::setButtonCaptions(",Si,,,,,,");
        const int answer =
            rt::message("No Ha Ingresado fecha alguna ...|Se registrará el archivo completo||Desea Continuar  ?",
                        "ATENCION !!", rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
        // The captions are restored before the answer is used, so later messages show the default
        // buttons.
        rt::setButtonCaptions(rt::kDefaultButtonCaptions);
        if (answer == rt::ButtonYes) hasta = today;
    }
    if (hasta < desde) {
        rt::message("La fecha hasta no puede ser inferior que la fecha desde ...");
        return Outcome::FixHasta;
    }
    // The drawing itself is still to come: the patients and their discharges declare no
    // dates yet to count by.
    ++drawn_;
    return Outcome::Drawn;
}

}  // namespace matriz::graphs
