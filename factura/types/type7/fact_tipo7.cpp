// FACT_TIPO7: the original invoice of a type-7 coverage (PAMI 27, PNC 2728). Each active
// patient is billed from his authorisation orders: the module line of the order's kind,
// then the transport lines; every patient of the coverage then passes the discharged
// patient's routine.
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
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type7 {

namespace {

// Registers the FACT_TIPO7 engine, which bills the patients of a type-7 coverage through one
// Type7Run that serves every patient of the pass. For each visited patient, bill first gives an
// active patient of the run's centre his module and transport lines. Every patient then goes to
// dischargedPatient, which returns at once for anyone who is not a discharged patient of the
// period. closeHeader hands the run's header over to Type7Run.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();

class FactTipo7 : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& f) override {
        Type7Run run(f, false);
        forEachPatient(f, false, [&] {
            if (isActive(f.vars().centre)) bill(run);
            run.dischargedPatient();
        });
    }

    void closeHeader(RunFrame& f) override { Type7Run::closeHeader(f, false); }

private:
    // Incentives are checked only when the order summary marks a chronic module. Transport lines
    // follow even when moduleKind rejects the module line, as long as the run was not stopped.
    void bill(Type7Run& run) {
        run.startPatient();
        run.scanOrders(Scan::Original);
        run.checkPractices(Copy::Original);
        run.readModule(false);
        if (run.summary().chronicModule) run.checkIncentives();
        run.checkInterruption();
        run.checkAmbulanceDates(false);
        run.askDpca();
        run.additionalMark();
        rt::fileOf(FAC1).rec().set(FAC1.OTROTEXTO1, "");
        if (run.moduleKind(Copy::Original)) {
            run.putModuleLine(activeModule(run.moduleInput(), run.summary(), run.prices(), run.askWholeModule()));
            run.askSessionsOver13();
            run.addLine("Error al intentar actualizar Factura Cuerpo...");
        }
        if (!run.stopped() && run.transportFollows(true)) run.transportLines();
    }

    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::original("FACT_TIPO7");
        s.extraFiles = {&rec::Profesionales(), &rec::Parametros()};
        s.loginMessage = "Error al loguear tablas para facturar...";
        s.onFailure = OnFailure::StopAndGoOn;
        s.handBack = HandBack::Type7Invoice;
        s.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
        s.headerFailureNamesFile = true;
        return s;
    }();
};

// Built at namespace scope, so the engine is registered under FACT_TIPO7 when the program loads.
const EngineRegistration kFactTipo7("FACT_TIPO7", [] { return std::make_unique<FactTipo7>(); });

}  // namespace

}  // namespace factura::type7
