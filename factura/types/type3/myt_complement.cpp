// COMPLEMENTOTIPO3MYT and COMPLEMENTOTIPO3MYTPACIENTE: the complement of a type-3 coverage
// that bills modules and transport together, for the ticked patients: the module line, the
// distance or coverage-5703 transport line, the practices and ambulance of 5703, the extra
// sessions with their transport, the additional module and the COVID-19 sessions.
#include "factura/run/driver_steps.h"
#include "factura/run/engines.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type3/extra_sessions.h"
#include "factura/types/type3/module_lines.h"
#include "factura/types/type3/myt_prices.h"
#include "factura/types/type3/practice_items.h"
#include "factura/types/type3/session_transport.h"
#include "factura/types/type3/transport_lines.h"
#include "factura/types/type3/transport_prices.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type3 {

namespace {

// Shorthands for the patient, the patient's billing module, the module price table and the invoice
// line record, each read through its file's shared buffer.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();
const rec::FacCueFile& FAC1 = rec::FacCue();

// The name as its STRING(50) holds it, blanks and all.
std::string padded(const std::string& name) { return rt::fit(name, 50); }

// Bills each ticked patient of the run's coverage, active or billably discharged, through bill(),
// one patient at a time; closeHeader then moves the capita into the header.
class ComplementMyt : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    // The discharged patients' bill is COMPLEMENTOTIPO3MYTPACIENTE.
    void billPatients(RunFrame& f) override {
        // Passing true makes forEachPatient read the ticked patients instead of the whole
        // coverage; a patient is never both active and discharged, since the two tests need
        // different PAC:ESTADO values.
        forEachMytPatient(f, true, [&](bool discharged) { bill(f, discharged); });
    }

    void closeHeader(RunFrame& f) override { capitaIntoHeader(f); }

private:
    void bill(RunFrame& f, bool discharged) {
        const RunVariables& v = f.vars();
        const int coverage = v.coverage;
        rt::Record& l = f.lines().rec();
        f.startLine();
        const long sessions = buf(PAC).getLong(PAC.SESIONES);
        // The transport count starts as the low eight bits of the patient's own sessions, so 30
        // stays 30 and 300 becomes 44; OTROTEXTO2 may replace it below.
        long transportSessions = sessions & 0xFF;
        startMytLine(f, sessions, padded(l.getString(FAC1.NOMBRE)));
        // When the run repeats the original's sessions, this overwrites FAC1:SESIONES, so S in the
        // pricing below can differ from the patient's own `sessions`.
        SESIONESORIGINAL(f);
        if (auto no = readBillingModule()) refuse(f, *no);
        if (auto no = acuteRefusal(coverage)) refuse(f, *no);
        const rt::Record& m = buf(PAC3);
        // A discharged coverage-5703 patient with an ambulance but a zero ambulance amount stops
        // the whole run; the dialog offers only Abort.
        if (discharged && coverage == 5703 && m.getLong(PAC3.AMBULANCIA) != 0 &&
            m.getDecimal(PAC3.IMPORTEAMBULANCIA).isZero()) {
            ask("NO HA ESPECIFICADO EL IMPORTE A FACTURAR POR EL TRASLADO EN AMBULANCIA DEL PACIENTE:" +
                    padded(l.getString(FAC1.NOMBRE)) + "|EL PROCESO ABORTARÁ",
                "ATENCION!", ",,,Abortar,,,,", rt::ButtonAbort, rt::ButtonAbort);
            f.ABORTATRANSACCION();
        }
        // The module's OTROTEXTO2, read as a number, replaces the transport count only when it is
        // positive and the user confirms it, with the same eight-bit mask.
        if (otroTexto2() > 0 && confirmsTransportSessions(otroTexto2(), lineName()))
            transportSessions = otroTexto2() & 0xFF;
        // Loads the patient module's Modulos row or aborts; `price`, `moduleCode()` and the MOD
        // fields below read that buffer.
        readPatientModule(f, "Error al localizar importe de Capita...");
        const rt::Record& price = buf(MOD);
        const std::string module = moduleCode();
        const int moduleCoverage = int(price.getLong(MOD.COBERTURA));
        // S is the line's sessions, the plain count is the patient's own and the transport count
        // may be the confirmed override; acute means line patient kind 3.
        const MytPrice priced =
            complementModule({module, moduleCoverage, coverage, l.getLong(FAC1.SESIONES), sessions, transportSessions,
                              price.getDecimal(MOD.IMPORTE), price.getDecimal(MOD.VALORKM),
                              m.getDecimal(PAC3.DISTANCIA), l.getLong(FAC1.TIPOPACIENTE) == 3, discharged});
        if (priced.kindDigit) kindForModule(f, module);
        if (priced.kind) l.set(FAC1.TIPODIALISIS, priced.kind);
        if (!priced.text.empty()) l.set(FAC1.OTROTEXTO1, priced.text);
        l.setFrom(FAC1.FECHAPRIMERADIALISIS, m, PAC3.FECHAPRIMERADIALISIS);
        // priced.text is only set inside coverage 5703's table, so this module code never
        // overwrites it.
        if (moduleCoverage != 5703) l.set(FAC1.OTROTEXTO1, module);
        if (coverage == 5703) l.set(FAC1.OTRONUMAUX2, m.getDecimal(PAC3.DISTANCIA).toLong());
        const rt::Decimal transport = priced.transport;
        // Coverages 58 and 588 are tested on the patient's own coverage here, not the run's.
        if (discharged && oneOf(int(buf(PAC).getLong(PAC.CODIGOMUTUAL)), {58, 588})) carryModuleTexts(l, m);
        if (oneOf(coverage, {43, 60, 5003})) checkFirstDialysis(f);

        // The module line.
        const long practice = price.getLong(MOD.CODIGOFACTURACION);
        const long transportPractice = price.getLong(MOD.CODIGOFACTURACION2);
        l.set(FAC1.CLAVE, std::to_string(practice));
        if (oneOf(coverage, {58, 588, 5703}))
            l.set(FAC1.FACTURA, 0);
        else
            l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
        // NOFACTURAMODULO drops the module line except for an active patient of coverage 5703,
        // where it is ignored.
        const bool noModule = m.getLong(PAC3.NOFACTURAMODULO) != 0 && (discharged || coverage != 5703);
        // A non-zero OTROTEXTO3 suppresses this line and every later one that tests it.
        if (!otroTexto3Set() && !noModule)
            f.writeLine(priced.line, discharged ? "Error al Agregar Registro en Factura Cuerpo..."
                                                : "Error al intentar actualizar Factura Cuerpo...");

        // Cleared so the next line does not inherit the module's practice code.
        l.set(FAC1.CLAVE, "");
        // Discharged patients add coverages 58 and 588 to the distance line.
        const bool distanceLine =
            discharged ? oneOf(coverage, {43, 60, 58, 588, 5003}) : oneOf(coverage, {43, 60, 5003});
        if (distanceLine && !withoutTransportLine(module)) {
            l.set(FAC1.SESIONES, transportSessions);
            // A zero transport amount leaves the practice code empty rather than billing it.
            l.set(FAC1.CLAVE, transport.isZero() ? std::string() : std::to_string(transportPractice));
            l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
            // SINEXTRAS equal to 1 suppresses the distance line as well.
            if (!otroTexto3Set() && m.getLong(PAC3.SINEXTRAS) != 1) f.writeLine(transport, kDistancia);
        }
        l.set(FAC1.CLAVE, "");
        if (coverage == 5703) {
            // Both bodies bill 5703's transport as the shared routine's discharged body does:
            // an acute patient's line carries the per-session value alone.
            PatientTransport t;
            t.transport = transport;
            t.sessions = int(transportSessions);
            TRASLADOSENTRANSITO(f, t, TransportBody::Discharged);
        }

        // The order of these calls fixes the order of the lines; active 5703 patients get the
        // practices and the ambulance, discharged ones the additional practices.
        if (coverage == 5703 && !discharged) billPractices(f, complementActivePractices());
        if (coverage == 5703 && discharged) ADICIONALESTIPO3(f);
        extras(f, discharged);
        additionalLine(f, false);
        if (coverage == 5703 && !discharged) billAmbulance(f, kDistancia);
        covidLine(f);
    }

    // The extra sessions' line and, when the user agrees, their transport.
    void extras(RunFrame& f, bool discharged) {
        rt::Record& l = f.lines().rec();
        const rt::Record& m = buf(PAC3);
        const int coverage = f.vars().coverage;
        // Reads the transport module's row into Modulos' buffer, replacing the patient module's;
        // from here moduleCode() and the MOD fields are the transport module's.
        if (!readModuleRow(m.getString(PAC3.MODULOTRASLADO))) return;
        const std::string module = moduleCode();
        const long extra = m.getLong(PAC3.SESIONESAGUDAS);
        const rt::Decimal K = m.getDecimal(PAC3.DISTANCIA);
        const long transportPractice = buf(MOD).getLong(MOD.CODIGOFACTURACION2);
        PatientTransport t;
        rt::Decimal amount;
        // Without a price for the extras, neither the extras line nor its transport is written.
        if (!priceExtras(coverage, module, t, amount)) return;
        // Active patients of the 7300 group or 5703 carry the distance, in whole kilometres, on
        // the extras line.
        if (!discharged && (group7300(coverage) || coverage == 5703)) l.set(FAC1.OTRONUMAUX2, K.toLong());
        l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
        l.set(FAC1.CLAVE, "2701021");
        l.set(FAC1.SESIONES, extra);
        if (!otroTexto3Set()) f.writeLine(amount, "Error al intentar agregar registro Factura Cuerpo (Extras)...");
        // The coverages offered the transport differ by body; the question is asked only after
        // every other condition passes.
        const bool asks = discharged ? oneOf(coverage, {43, 60, 5003})
                                     : oneOf(coverage, {52, 54, 43, 60, 7301, 7302, 7303, 7313, 5003});
        if (!asks || withoutTransportLine(module) || !asksExtrasTransport(padded(l.getString(FAC1.NOMBRE)))) return;
        l.set(FAC1.CLAVE, std::to_string(transportPractice));
        if (!otroTexto3Set()) f.writeLine(transportToBill(t), kDistancia);
    }

    // Coverages 58 and 588 carry their module's texts on the lines.
    static void carryModuleTexts(rt::Record& l, const rt::Record& m) {
        l.set(FAC1.OTRONUMAUX1, otroTexto2());
        l.setFrom(FAC1.OTROTEXTO1, m, PAC3.OTROTEXTO1);
        l.setFrom(FAC1.OTRONUMAUX2, m, PAC3.OTRONUMAUX2);
        l.setFrom(FAC1.OTRONUMAUX3, m, PAC3.OTRONUMAUX3);
        l.set(FAC1.OTROTEXTO2, std::to_string(m.getLong(PAC3.SESIONESAGUDAS)));
        l.setFrom(FAC1.OTROTEXTO3, m, PAC3.MODULOTRASLADO);
        l.setFrom(FAC1.TRATAMIENTOMENSUAL, m, PAC3.TRATAMIENTOMENSUAL);
    }

    // Complement spec of COMPLEMENTOTIPO3MYT, with first-dialysis correction added.
    EngineSpec spec_ = correctsFirstDialysis(EngineSpec::complementOf("COMPLEMENTOTIPO3MYT"));
};

// Registers the engine under this name; each run gets a new instance from the factory.
const EngineRegistration kComplementMyt("COMPLEMENTOTIPO3MYT", [] { return std::make_unique<ComplementMyt>(); });

}  // namespace

}  // namespace factura::type3
