/*
 * Fills the menu's registry with the library's procedures, each under the name the menu starts it
 * by. Most are added one by one here. The insurers and sessions modules add theirs through a
 * forwarding lambda, so they only need a function that takes a name and a callable, not the
 * registry type itself.
 */
#include "matriz/procedures.h"

#include "matriz/centres/centres.h"
#include "matriz/insurers/historic_prices.h"
#include "matriz/insurers/procedures.h"
#include "matriz/masters/birthdays.h"
#include "matriz/masters/cities.h"
#include "matriz/masters/dri.h"
#include "matriz/masters/help_texts.h"
#include "matriz/masters/lab_ranges.h"
#include "matriz/masters/professionals.h"
#include "matriz/masters/ugl.h"
#include "matriz/patients/acute_patients.h"
#include "matriz/patients/incentives.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/orders.h"
#include "matriz/patients/patients.h"
#include "matriz/sessions/procedures.h"

namespace matriz {

void registerProcedures(sh::ProcedureRegistry& registry) {
    registry.add("CENTROS", CENTROS);
    registry.add("UPDATECENTROS", UPDATECENTROS);
    registry.add("UGLS", UGLS);
    // Registered through a lambda that calls PROFESIONALES with no arguments, as ABMMODULOS is
    // below.
    registry.add("PROFESIONALES", [] { PROFESIONALES(); });
    registry.add("CIUDAD", CIUDAD);
    registry.add("ABMRANGOSLAB", ABMRANGOSLAB);
    registry.add("ABMCUMPLES", ABMCUMPLES);
    registry.add("DRIBLANCO", DRIBLANCO);
    registry.add("ABMAYUDAS", ABMAYUDAS);
    registry.add("PACIENTES", PACIENTES);
    registry.add("PACIENTESAGUDOS", PACIENTESAGUDOS);
    registry.add("CONSULTASIOSFA", CONSULTASIOSFA);
    registry.add("ABMMODULOS", [] { ABMMODULOS(); });
    registry.add("PAMIOPSAUT", PAMIOPSAUT);
    registry.add("BROWSEINC", BROWSEINC);
    registry.add("VISTAMUTUALESPRE", insurers::VISTAMUTUALESPRE);
    // Takes the name and the callable by value and moves both into the registry, so modules may
    // pass temporaries.
    const auto add = [&registry](std::string name, std::function<void()> procedure) {
        registry.add(std::move(name), std::move(procedure));
    };
    // Registers the insurers module's procedures and then the sessions module's through the same
    // forwarder.
    insurers::registerProcedures(add);
    sessions::registerProcedures(add);
}

}  // namespace matriz
