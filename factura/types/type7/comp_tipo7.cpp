// COMP_TIPO7: a complement of a type-7 coverage: the ticked patients of the run's coverage
// and centre, billed as the original bills them with the complement's own order checks and
// module table; transport lines when the billing option is modules and transport.
#include "factura/run/billing_prompts.h"
#include "factura/run/driver_steps.h"
#include "factura/run/run_windows.h"
#include "factura/run/engines.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type7/type7_run.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type7 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();

class CompTipo7 : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    // One Type7Run in complement mode serves the whole scan, and startPatient begins each
    // patient's turn on it.
    void billPatients(RunFrame& f) override {
        Type7Run run(f, true);
        forEachPatient(f, true, [&] {
            if (isActive(f.vars().centre)) bill(run);
            // Called for every scanned patient, active or not, after any billing of an active one.
            run.dischargedComplementPatient();
        });
    }

    void closeHeader(RunFrame& f) override { Type7Run::closeHeader(f, true); }

private:
    void bill(Type7Run& run) {
        rt::Record& l = rt::fileOf(FAC1).rec();
        // The steps run in this order: identity, the DPCA question, the order scan that fills
        // summary(), then the checks that read it.
        run.startPatient();
        run.askDpca();
        run.scanOrders(Scan::Complement);
        // A type-4 patient with a single order skips the practice check, and every other patient
        // goes through it.
        if (!(l.getLong(FAC1.TIPOPACIENTE) == 4 && run.summary().orders == 1)) run.checkPractices(Copy::Complement);
        run.readModule(false);
        run.checkIncentives();
        // Once an earlier check has stopped the run, the interruption and ambulance-date checks
        // are not asked.
        if (!run.stopped()) {
            run.checkInterruption();
            run.checkAmbulanceDates(true);
        }
        run.additionalMark();
        l.set(FAC1.OTROTEXTO1, "");
        // Without a module kind the patient gets no module line and no transport.
        if (!run.moduleKind(Copy::Complement)) return;
        // The acute dates are asked only if complementModule calls back with the order dates.
        const ModuleLine m = complementModule(run.moduleInput(), run.summary(), run.prices(), run.askWholeModule(),
                                              [&](long orderDates) { return run.askAcuteDates(orderDates); });
        run.putModuleLine(m);
        if (!run.stopped())
            run.frame().windows().WINFACTURANDOPACIENTE(double(l.getLong(FAC1.CODIGOAFILIADO)),
                                                        l.getString(FAC1.NOMBRE), 1);
        run.addLine("Error al intentar actualizar Factura Cuerpo...");
        // Transport needs billing option 1 and transportFollows(false), and it is skipped once the
        // run has stopped.
        if (!run.stopped() && run.frame().vars().opcionFacturar == 1 && run.transportFollows(false))
            run.transportLines();
    }

    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::complementOf("COMP_TIPO7");
        // extraFiles adds the professionals and parameters records to the engine's files.
        s.extraFiles = {&rec::Profesionales(), &rec::Parametros()};
        s.loginMessage = "Error al loguear tablas para facturar...";
        s.onFailure = OnFailure::StopAndGoOn;
        s.handBack = HandBack::Type7Invoice;
        s.headerMessage = "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR";
        return s;
    }();
};

const EngineRegistration kCompTipo7("COMP_TIPO7", [] { return std::make_unique<CompTipo7>(); });

}  // namespace

}  // namespace factura::type7
