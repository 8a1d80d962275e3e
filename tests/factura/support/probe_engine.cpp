/*
 * Defines an engine that walks the patients of the run's coverage and, for each one, starts an
 * invoice line, marks its OTRONUMAUX1 with 1, reads the billing module and then calls the test's
 * body. runProbe puts the coverage and the folder's period into the folder's variables and runs
 * that engine in a RunFrame with the scripted windows. It returns true when the run completes and
 * false when it throws EndWindow.
 */
#include "factura/support/probe_engine.h"

#include "factura/run/first_dialysis.h"
#include "factura/run/patient_checks.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/window/end_window.h"

namespace testing_support {

namespace {
class ProbeEngine : public factura::Engine {
public:
    explicit ProbeEngine(const Body& body) : body_(body) {}
    const factura::EngineSpec& spec() const override { return spec_; }
    void billPatients(factura::RunFrame& frame) override {
        const auto& PAC = rec::Pacientes();
        const factura::RunVariables& vars = frame.vars();
        auto& patients = rt::fileOf(PAC);
        patients.rec().clear();
        patients.rec().set(PAC.CODIGOMUTUAL, vars.coverage);
        // The cursor starts at the first patient of the coverage in KeyCodigoMutual order, and the
        // loop stops at the first row of another coverage.
        patients.setFromRecord(PAC.KeyCodigoMutual);
        while (patients.next() == 0 && patients.rec().getLong(PAC.CODIGOMUTUAL) == vars.coverage) {
            frame.startLine();
            frame.lines().rec().set(rec::FacCue().OTRONUMAUX1, 1);
            // A message from readBillingModule fails the test, but the body still runs for that
            // patient.
            if (auto no = factura::readBillingModule()) ADD_FAILURE() << *no;
            body_(frame);
        }
    }

private:
    // Only a reference is held, so the body must outlive the engine; runProbe keeps it alive for
    // the whole run.
    const Body& body_;
    // Its body may call any shared routine: it names the files those write.
    const factura::EngineSpec spec_ =
        factura::correctsFirstDialysis(factura::checksPatients(factura::EngineSpec::original("PROBE")));
};
}  // namespace

bool runProbe(EngineFolder& folder, int coverage, const Body& body) {
    folder.vars.coverage = coverage;
    folder.vars.period = folder.period;
    ProbeEngine engine(body);
    factura::RunFrame frame(folder.vars, &folder.windows);
    try {
        frame.run(engine);
        return true;
    } catch (const rt::EndWindow&) {
        return false;
    }
}

}  // namespace testing_support
