// FACTURATIPO3TRASLADOS and COMPLEMENTOTIPO3TRASLADOS: only the transport of a type-3
// coverage, original and complement; per patient the main transport line and, when the
// user agrees, the transport of the extra sessions.
#include "factura/run/engines.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type3/module_lines.h"
#include "factura/types/type3/transport_lines.h"
#include "factura/types/type3/transport_prices.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"

namespace factura::type3 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::ModulosFile& MOD = rec::Modulos();
const rec::FacCueFile& FAC1 = rec::FacCue();

// Only the original sets its own login and header texts; both specs pass through
// correctsFirstDialysis.
EngineSpec transportSpec(bool complement) {
    EngineSpec s = complement ? EngineSpec::complementOf("COMPLEMENTOTIPO3TRASLADOS")
                              : EngineSpec::original("FACTURATIPO3TRASLADOS");
    if (!complement) {
        s.loginMessage = "Error al loguear tablas para facturar...";
        s.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
    }
    return correctsFirstDialysis(s);
}

class Transport : public Engine {
public:
    explicit Transport(bool complement) : complement_(complement), spec_(transportSpec(complement)) {}

    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& f) override {
        // Set per run before the walk: true only for a complement of coverage 5703. It sends bill
        // to line5703, skips checkFirstDialysis and stops the extras' transport.
        far_ = complement_ && f.vars().coverage == 5703;
        forEachBillablePatient(
            f, complement_, [&] { bill(f, false, {}); }, [&](const Discharge& d) { bill(f, true, d); });
    }

    void closeHeader(RunFrame& f) override { capitaIntoHeader(f); }

private:
    void bill(RunFrame& f, bool discharged, const Discharge& discharge) {
        const RunVariables& v = f.vars();
        rt::Record& l = f.lines().rec();
        f.startLine();
        if (!complement_) l.set(FAC1.OTRONUMAUX1, 2);
        const long sessions = buf(PAC).getLong(PAC.SESIONES);
        // The DPCA limit is 4 only for an active complement patient of 5703, and 1 otherwise.
        stopOn(f, dpcaRefusal(complement_ && !discharged && v.coverage == 5703 ? 4 : 1));
        long transportSessions = sessions;
        // SESIONESORIGINAL may change FAC1:SESIONES, which the complement then takes as its line
        // sessions below.
        if (complement_) SESIONESORIGINAL(f);
        // Only the complement beeps when the module cannot be read.
        stopOn(f, readBillingModule(), complement_);
        const rt::Record& m = buf(PAC3);
        // Only the complement offers the module's positive session count, and only an accepted one
        // replaces the patient's sessions.
        if (complement_ && otroTexto2() > 0 && confirmsTransportSessions(otroTexto2(), lineName()))
            transportSessions = otroTexto2() & 0xFF;
        readPatientModule(f, complement_ || discharged ? "Error al localizar importe de Capita..."
                                                       : "Error al localizar importe de Capita.(1)..");
        const std::string module = moduleCode();
        // The original adds the dated sessions to the line, and to the price of A to J.
        const long dated = m.getLong(PAC3.CONFECHASDESDEHASTA) != 0 ? m.getLong(PAC3.OTRONUMAUX3) : 0;
        // The complement prices on the line's sessions, which SESIONESORIGINAL may have set; the
        // original prices on its own sessions plus the dated ones.
        const TransportInputs in{module, complement_ ? l.getLong(FAC1.SESIONES) : sessions + dated, transportSessions,
                                 m.getDecimal(PAC3.DISTANCIA), buf(MOD).getDecimal(MOD.VALORKM)};
        const ModuleTransport price =
            complement_ ? complementTransport(in, v.coverage) : originalTransport(in, sessions);
        if (price.kindDigit) kindForModule(f, module);
        l.setFrom(FAC1.FECHAPRIMERADIALISIS, m, PAC3.FECHAPRIMERADIALISIS);
        // For a 5703 complement the line carries the distance instead of the module label.
        if (far_)
            l.set(FAC1.OTRONUMAUX2, m.getDecimal(PAC3.DISTANCIA).toLong());
        else
            l.set(FAC1.OTROTEXTO1, module);
        // A patient discharged in the billed period with billedInMonth at 0 keeps the fields set
        // so far, but gets no transport line and no extras.
        if (discharged && discharge.month == v.period && discharge.billedInMonth == 0) return;
        if (!far_) checkFirstDialysis(f);

        if (far_)
            line5703(f, discharged, price, transportSessions);
        else
            mainLine(f, price, complement_ ? transportSessions : sessions + dated);
        // The extras follow the main line for every patient who got this far.
        extras(f, discharged);
    }

    // The main transport line: none for the codes 1, 2, 3 and K, nor when the patient
    // bills no transport this month.
    void mainLine(RunFrame& f, const ModuleTransport& price, long lineSessions) {
        rt::Record& l = f.lines().rec();
        const rt::Record& m = buf(PAC3);
        l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
        l.set(FAC1.IMPORTE, 0.0);
        // Without a line, the fields keep the kind and the 0 amount, but no sessions, key or
        // write.
        if (!price.lineWritten) return;
        l.set(FAC1.SESIONES, lineSessions);
        const rt::Decimal amount = transportAmount(price.amount, moduleCode());
        l.set(FAC1.CLAVE, std::to_string(buf(MOD).getLong(MOD.CODIGOFACTURACION2)));
        // The key is set even when the line is not written.
        if (otroTexto3Set() || m.getLong(PAC3.SINEXTRAS) == 1) return;
        f.writeLine(amount, kDistancia);
    }

    // Coverage 5703's line of a complement: written when its amount is not 0, with the
    // per-session value on top for an active patient; an acute patient bills none.
    void line5703(RunFrame& f, bool discharged, const ModuleTransport& price, long transportSessions) {
        rt::Record& l = f.lines().rec();
        l.set(FAC1.SESIONES, transportSessions);
        rt::Decimal amount = transportAmount(price.amount, moduleCode());
        l.set(FAC1.CLAVE, std::to_string(buf(MOD).getLong(MOD.CODIGOFACTURACION2)));
        l.set(FAC1.FACTURA, 3);
        l.set(FAC1.IMPORTE, 0.0);
        // An acute patient or a zero amount writes nothing. Only an active patient adds the
        // per-session value, and only on top of a nonzero amount.
        if (l.getLong(FAC1.TIPOPACIENTE) == 3 || amount.isZero()) return;
        if (!discharged) {
            const auto& MUT = rec::Mutuales();
            amount +=
                rt::Decimal(transportSessions) * rt::Decimal::fromDouble(buf(MUT).getReal(MUT.VALORTRASLADOSESION), 2);
        }
        f.writeLine(amount, kDistancia);
    }

    void extras(RunFrame& f, bool discharged) {
        rt::Record& l = f.lines().rec();
        const rt::Record& m = buf(PAC3);
        // Without a Modulos row for MODULOTRASLADO the patient has no extras.
        if (!readModuleRow(m.getString(PAC3.MODULOTRASLADO))) return;
        const std::string module = moduleCode();
        const long extraSessions = m.getLong(PAC3.SESIONESAGUDAS);
        const TransportInputs in{module, extraSessions, 0, m.getDecimal(PAC3.DISTANCIA),
                                 buf(MOD).getDecimal(MOD.VALORKM)};
        // The extras are priced on SESIONESAGUDAS with no transport sessions, and MEDIOMODULO
        // selects the variant.
        const ExtrasTransport price = extrasTransport(in, int(m.getLong(PAC3.MEDIOMODULO)));
        if (!complement_) l.set(FAC1.OTROTEXTO1, module);
        if (!price.billed) return;
        if (!complement_) {
            l.setFrom(FAC1.FECHAPRIMERADIALISIS, m, PAC3.FECHAPRIMERADIALISIS);
            checkFirstDialysis(f);
        }
        l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
        l.set(FAC1.SESIONES, extraSessions);
        l.set(FAC1.IMPORTE, 0.0);
        // A module without a transport line, a 5703 complement or a refusal leaves the line with
        // only its kind, sessions and 0 amount.
        if (withoutTransportLine(module) || far_ || !asksExtrasTransport(l.getString(FAC1.NOMBRE))) return;
        if (complement_) l.set(FAC1.OTROTEXTO1, module);
        const rt::Decimal amount = transportAmount(price.amount, module);
        l.set(FAC1.CLAVE, std::to_string(buf(MOD).getLong(MOD.CODIGOFACTURACION2)));
        // An active patient of the original without extras bills no transport of them.
        const bool withoutExtras = !complement_ && !discharged && m.getLong(PAC3.SINEXTRAS) == 1;
        // A nonzero OTROTEXTO3 writes no extras line for anyone.
        if (otroTexto3Set() || withoutExtras) return;
        f.writeLine(amount, kDistancia);
    }

    bool complement_;
    bool far_ = false;
    EngineSpec spec_;
};

// Registers each engine by name; each factory call creates a fresh Transport, whose far_ is set
// again at the start of each run.
const EngineRegistration kOriginal("FACTURATIPO3TRASLADOS", [] { return std::make_unique<Transport>(false); });
const EngineRegistration kComplement("COMPLEMENTOTIPO3TRASLADOS", [] { return std::make_unique<Transport>(true); });

}  // namespace

}  // namespace factura::type3
