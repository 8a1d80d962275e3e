// FACTURAAGUDOS: the invoice of a coverage's acute-dialysis patients (presentation 90):
// the sessions of each patient's dialysis type, a phlebotomy, the COVID-19 line of
// coverage 7304 and the kilometres beyond the included distance.
#include "factura/run/billing_rules.h"
#include "factura/run/centre_flags.h"
#include "factura/run/engines.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/types/acute/acute_patients.h"
#include "factura/types/acute/acute_prices.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pacientes_agudos.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::acute {

namespace {

// The file handles are bound once. coverage() and patient() below read whatever record each file
// currently holds in its buffer.
const rec::PacientesAgudosFile& PAG = rec::PacientesAgudos();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::ModulosFile& MOD = rec::Modulos();

constexpr const char* kModuleMissing = "Error al localizar Módulo del Paciente Pédiatrico - Dialisis Agudas .... ABORTANDO";
// This is the module table's coverage whose acute modules price any practice that has no
// coverageType. That covers adult type 6 and every paediatric row.
constexpr int kModulesCoverage = 26;

// This is the run's coverage record. The engine framework is expected to have read it before
// billPatients; only the buffer is read here.
const rt::Record& coverage() { return rt::fileOf(MUT).rec(); }
// This is the acute patient row that forEachAcutePatient copied into the file's buffer before
// calling bill.
const rt::Record& patient() { return rt::fileOf(PAG).rec(); }

class FacturaAgudos : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        // The zone surcharge is decided once, before the loop. It applies only when the centre's
        // ZONADESFAVORABLE flag is 1 and the coverage's ADICIONALMAYOR is non-zero. When set, it
        // also switches the dialysis line to FACTURA 6 and the practice's zoneCode.
        const rt::Decimal zone = money(coverage().getReal(MUT.ADICIONALMAYOR));
        zone_ = centreFlag(frame.vars().centre, rec::Centros().ZONADESFAVORABLE) == 1 && !zone.isZero()
                    ? std::optional<rt::Decimal>(zone)
                    : std::nullopt;
        // Passing false keeps only the rows whose CONSULTA is 0.
        forEachAcutePatient(frame, false, [&] { bill(frame); });
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    // A practice with coverageType 1..5 takes the matching coverage price field; for example,
    // coverageType 3 gives prices[2], which is HDFVVC. Otherwise the practice's module string is
    // read from coverage 26, and a non-zero result refuses the run.
    rt::Decimal price(RunFrame& frame, const Practice& p) {
        using M = rec::MutualesFile;
        static const rt::Fld M::*const prices[] = {&M::HDAGUDA, &M::HDVVCE, &M::HDFVVC, &M::HFVVC, &M::UFVVC};
        if (p.coverageType) return money(coverage().getReal(MUT.*prices[p.coverageType - 1]));
        if (readModule(MOD, kModulesCoverage, p.module, 1) != 0) refuse(frame, kModuleMissing);
        return rt::fileOf(MOD).rec().getDecimal(MOD.IMPORTE);
    }

    // The patient's further percentage, when he carries one.
    rt::Decimal withExtra(const rt::Decimal& amount) {
        // When ADICIONAL is non-zero, the line is marked in OTROBYTEAUX1 and the coverage's
        // IMPORTE3 percentage is added. This relies on frame_ having been set by bill.
        if (patient().getReal(PAG.ADICIONAL) == 0) return amount;
        frame_->lines().rec().set(FAC1.OTROBYTEAUX1, 1);
        return withPercent(amount, money(coverage().getReal(MUT.IMPORTE3)));
    }

    void bill(RunFrame& frame) {
        // Kept so that withExtra, which takes no frame, can reach the current line record.
        frame_ = &frame;
        rt::Record& l = frame.lines().rec();
        const int type = int(patient().getLong(PAG.TIPODIALISIS));
        const long sessions = long(patient().getLong(PAG.SESIONES));
        const bool child = patient().getLong(PAG.PEDIATRICO) == 1;
        // The adult row is looked up first. A type outside 1..6 therefore refuses the run, naming
        // the patient, before any price is read.
        auto practice = dialysisPractice(type, false);
        if (!practice)
            refuse(frame, "NO SE HA ESPECIFICADO EL TIPO DE DIÁLISIS DEL PACIENTE: " +
                                     std::string(rt::clip(patient().getString(PAG.NOMBRE))) + " EL PROCESO ABORTARÁ");
        rt::Decimal x = price(frame, *practice);
        if (child) {
            // Every paediatric row has coverageType 0, so a child is always priced from a
            // coverage-26 module.
            practice = dialysisPractice(type, true);
            x = price(frame, *practice);
        }
        l.set(FAC1.CLAVE, "AGUDOS");
        l.set(FAC1.FACTURA, zone_ ? 6 : 0);
        l.set(FAC1.OTRONUMAUX1, zone_ ? practice->zoneCode : practice->code);
        l.set(FAC1.OTROTEXTO1, practice->text);
        // Worked example: price 1000, a 20% zone surcharge and 12 sessions give (1000 × 20 / 100 +
        // 1000) × 12 = 14400. The patient's further percentage then applies to that total.
        frame.writeLine(withExtra(dialysisAmount(x, sessions, zone_)), "Error al intentar actualizar Factura Cuerpo...");

        // The phlebotomy line bills a single price with no sessions factor. It keeps the FACTURA
        // and CLAVE values of the dialysis line written before it.
        if (patient().getLong(PAG.FLEBOTOMIA) != 0) {
            const Practice f = phlebotomy(child);
            const rt::Decimal amount = withExtra(price(frame, f));
            l.set(FAC1.OTRONUMAUX1, f.code);
            l.set(FAC1.OTROTEXTO1, f.text);
            frame.writeLine(amount,
                            "Error al actualizar registro cuerpo de factura al intentar agregar Flebotomía "
                            "Transcutanea... Abortando",
                            LineOf::Patient, false);
            // The text is cleared so that the COVID-19 or transport lines written next do not
            // carry the phlebotomy text.
            l.set(FAC1.OTROTEXTO1, "");
        }
        // Coverage 7304 gets a COVID-19 line priced by HFVVC. It is billed per session, except for
        // type 6, which bills it once. For example, HFVVC 500 with 10 sessions gives 5000 for type
        // 1 and 500 for type 6.
        if (frame.vars().coverage == 7304) {
            l.set(FAC1.FACTURA, 5);
            l.set(FAC1.CLAVE, "C19");
            const rt::Decimal c19 = money(coverage().getReal(MUT.HFVVC));
            frame.writeLine(type == 6 ? c19 : c19 * rt::Decimal(sessions),
                            "Error al intentar actualizar Factura Cuerpo COVID-19...");
        }
        if (patient().getLong(PAG.TRASLADO) == 1) {
            // The kilometres are rounded to two decimals and normalized. They are written as the
            // line's CLAVE text and are also the distance passed to kmBeyond together with the
            // included distance and the per-km value.
            const rt::Decimal kms = rt::Decimal::fromDouble(patient().getReal(PAG.KMS), 2).normalized();
            l.set(FAC1.FACTURA, 3);
            l.set(FAC1.CLAVE, kms.toString());
            // A patient within the included distance bills no transport line.
            if (const auto amount =
                    kmBeyond(kms, coverage().getDecimal(MUT.KMSDISTANTES), sessions, coverage().getDecimal(MUT.KMVALOR)))
                frame.writeLine(*amount, "Error al intentar actualizar Factura Cuerpo...");
        }
    }

    // The spec is the original engine named FACTURAAGUDOS, with presentation 90 and the acute
    // patients file as its patient source.
    const EngineSpec spec_ = [] {
        EngineSpec s = EngineSpec::original("FACTURAAGUDOS");
        s.presentation = 90;
        s.patients = &rec::PacientesAgudos();
        return s;
    }();
    // This is empty when no surcharge applies, and is reset on every billPatients call.
    std::optional<rt::Decimal> zone_;
    RunFrame* frame_ = nullptr;
};

// Registers the engine under its run name; the factory builds a fresh instance.
const EngineRegistration registration("FACTURAAGUDOS", [] { return std::make_unique<FacturaAgudos>(); });

}  // namespace
}  // namespace factura::acute
