// FACTURATIPO3MYT and FACTURATIPO3MYTPACIENTE: the original invoice of a type-3 coverage
// billed with modules and transport together: per patient the module line, the distance
// or coverage-5703 transport line, the extra sessions with their transport and the
// additional module, the 5703 practices and ambulance, and the COVID-19 sessions.
#include "factura/run/engines.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type3/extra_sessions.h"
#include "factura/types/type3/module_lines.h"
#include "factura/types/type3/practice_items.h"
#include "factura/types/type3/session_transport.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "runtime/storage/storage.h"

namespace factura::type3 {

namespace {

// Shorthands for the patient's billing module, the module price table and the invoice line record.
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();
const rec::FacCueFile& FAC1 = rec::FacCue();

constexpr const char* kCuerpo = "Error al intentar actualizar Factura Cuerpo";

// For example, failure("AMBULANCIA") gives "Error al intentar actualizar Factura Cuerpo
// (AMBULANCIA)...".
std::string failure(const char* what) { return std::string(kCuerpo) + " (" + what + ")..."; }

// The practices of coverage 5703 as this engine bills them: the vascular transport is
// asked of a discharged patient only, and two failure texts differ between the bodies.
PracticeVariant practices(bool discharged) {
    // The eight texts in this order, then the body flag and a practice code; only the first and
    // fifth texts differ between the bodies.
    return {{failure(discharged ? "FAV Gastos Quirofano y Honorarios" : "FAV Gastos Quirofanos y Honorarios"),
             failure("Extraccion Cateter Temporario Doble Lumen para HD"),
             failure("Interconsulta Especializada en Internacion"),
             failure("Protesis Vascular, Provisión, Anestesista, Quirofano y Honorarios"),
             failure(discharged ? "Traslado Vascular" : "Traslado Vascular incluye asistencia enfermeria por km"),
             failure("Cateter para Hemodiálisis (Provisión/Incersión)"), std::string(kCuerpo) + "...",
             failure("Extracción de Cateter Permanente")},
            discharged,
            "805010"};
}

// Bills every patient of the run's coverage, not a ticked list, with the module amount and
// transport worked out by the shared transport routines.
class FacturaTipo3Myt : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    // The discharged patients' bill is FACTURATIPO3MYTPACIENTE.
    void billPatients(RunFrame& f) override {
        forEachMytPatient(f, false, [&](bool discharged) { bill(f, discharged); });
    }

    void closeHeader(RunFrame& f) override { capitaIntoHeader(f); }

private:
    void bill(RunFrame& f, bool discharged) {
        const RunVariables& v = f.vars();
        const int coverage = v.coverage;
        rt::Record& l = f.lines().rec();
        f.startLine();
        // No name is given, so a DPCA refusal names the patient by lineName().
        startMytLine(f, l.getLong(FAC1.SESIONES));
        // A missing billing module shows its text and rolls the run back.
        stopOn(f, readBillingModule(), true);
        if (auto no = acuteRefusal(coverage)) refuse(f, *no);
        PatientTransport t;
        // Fills `t`, whose moduleAmount is the module line's amount written below, and the
        // transport the later calls bill.
        CONTROLSESIONESTRASLADOS(f, t, discharged ? TransportBody::Discharged : TransportBody::Active);

        const rt::Record& m = rt::fileOf(PAC3).rec();
        // The practice code comes from whatever module row Modulos' buffer holds at this point.
        l.set(FAC1.CLAVE, std::to_string(rt::fileOf(MOD).rec().getLong(MOD.CODIGOFACTURACION)));
        if (oneOf(coverage, {58, 588, 5703}))
            l.set(FAC1.FACTURA, 0);
        else
            l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
        // Only discharged patients of these coverages get the first-dialysis check here.
        if (discharged && oneOf(coverage, {43, 60, 52, 54, 5003})) checkFirstDialysis(f);
        // The module line is skipped when OTROTEXTO3 is non-zero or NOFACTURAMODULO is set,
        // whatever the coverage.
        if (!otroTexto3Set() && m.getLong(PAC3.NOFACTURAMODULO) == 0)
            f.writeLine(t.moduleAmount,
                        discharged ? "Error al Agregar Registro en Factura Cuerpo..." : std::string(kCuerpo) + "...");

        TRASLADOSENTRANSITO(f, t, discharged ? TransportBody::Discharged : TransportBody::Active);
        // The bodies order their lines differently: active patients bill extras before 5703's
        // ambulance and practices, discharged ones after them, followed by the additional module.
        if (!discharged) {
            SESIONESEXTRAS(f, t);
            if (coverage == 5703) {
                billAmbulance(f, failure("AMBULANCIA"));
                billPractices(f, practices(false));
            }
        } else {
            if (coverage == 5703) {
                billAmbulance(f, failure("AMBULANCIA"));
                billPractices(f, practices(true));
            }
            SESIONESEXTRASPACIENTE(f, t);
            additionalModuleLine(f);
        }
        covidLine(f);
    }

    // Original spec with its own login and header failure texts, with first-dialysis correction
    // added.
    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::original("FACTURATIPO3MYT");
        s.loginMessage = "Error al loguear tablas para facturar...";
        s.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
        return correctsFirstDialysis(s);
    }();
};

const EngineRegistration kMyt("FACTURATIPO3MYT", [] { return std::make_unique<FacturaTipo3Myt>(); });

}  // namespace

}  // namespace factura::type3
