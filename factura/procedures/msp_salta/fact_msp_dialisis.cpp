// FACTMSP_DIALISIS: the month of the Salta Ministry of Public Health (coverage 5701) as one
// invoice, numbered with the coverage's own voucher counter: dialysis by module or
// sessions, DPCA/DPA items, haemodiafiltration, positive patients, COVID-19, acute,
// AVT and chronic-inpatient sessions, then transport, for active and discharged patients.
// A failed step shows its message and the run goes on writing; the result rolls it back.
#include "factura/run/billing_rules.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::msp_salta {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::MutualesFile& MUT = rec::Mutuales();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FactCabFile& FAC = rec::FactCab();

constexpr int kCoverage = 5701;
constexpr const char* kCoverageMissing = "ERROR AL LOCALIZAR COBERTURA .... EL PROCESO ABORTARÁ.";
constexpr const char* kLineFailed = "Error al intentar actualizar Factura Cuerpo...";
constexpr const char* kDistanceFailed = "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...";
constexpr long long kVoucherBase = 570000000000LL + 100000000LL;
constexpr long kCounterDigits = 100000000;  // eight digits after the coverage's

rt::Record& line() { return buf(FAC1); }
rt::Record& module() { return buf(PAC3); }
rt::Decimal amountOf(rt::Fld f) { return money(buf(MUT).getReal(f)); }
bool marked(rt::Fld f) { return module().getLong(f) == 1; }
std::string name() { return std::string(rt::clip(line().getString(FAC1.NOMBRE))); }

// The voucher of a 5701 invoice: the coverage followed by the counter in eight digits; a
// counter that would run into the coverage's digits has no voucher.
std::optional<std::string> voucherOf(long counter) {
    if (counter < 0 || counter >= kCounterDigits) return std::nullopt;
    return std::to_string(kVoucherBase + counter);
}

class FactMspDialisis : public Engine {
public:
    FactMspDialisis() : spec_(EngineSpec::original("FACTMSP_DIALISIS")) {
        spec_.onFailure = OnFailure::StopAndKeepWriting;
        spec_.voucherCounter = true;
        spec_.handBack = HandBack::Notice;
        spec_.loginMessage = "Error al loguear tablas para facturar...";
        spec_.headerMessage = "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS SIN NUMERAR...";
    }

    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        const long centre = frame.vars().centre;
        forEachPatient(frame, false, [&] {
            if (isActive(centre)) active(frame);
            if (!isDischarged(centre)) return;
            const Discharge d = lastDischarge();
            if (dischargeBillable(d, frame.vars().period) && d.billedInMonth == 1) discharged(frame);
        });
    }

    void closeHeader(RunFrame& frame) override {
        frame.LOCALIZACOBERTURA();
        rt::Record& h = frame.header().rec();
        h.set(FAC.IMPORTEMODULO, amountOf(MUT.IMPORTECAPITA));
        h.set(FAC.CONCEPTO, "Periodo " + rt::format(frame.vars().period, "@d14"));
        h.set(FAC.OPCION, 0);
    }

    void voucher(RunFrame& frame, long number) override {
        const auto v = voucherOf(number);
        if (!v) {
            frame.fail("El Numerador Cobertura: " + std::to_string(frame.vars().coverage) +
                       " no cabe en los ocho dígitos del comprobante|EL PROCESO ABORTARÁ.");
            return;
        }
        rt::Record& h = frame.header().rec();
        const long type = long(buf(rec::Parametros()).getLong(rec::Parametros().TIPOFACTURA));
        h.set(FAC.TIPOFACTURA, type != 0 ? type : 2);
        h.set(FAC.NROCOMPROBANTE, *v);
        h.set(FAC.FECHA, rt::today());
    }

private:
    // The line every line of the patient starts from.
    void baseLine(RunFrame& frame) {
        frame.startLine();
        line().set(FAC1.ESTADO, 1);
        line().set(FAC1.CLAVE, "Sesión/Tra");
        line().set(FAC1.FACTURA, 0);
        line().set(FAC1.OTROTEXTO1, "PC");
    }

    void checkDpca(RunFrame& frame) {
        const long sessions = long(line().getLong(FAC1.SESIONES));
        if (line().getLong(FAC1.TIPODIALISIS) != 1 || sessions <= 4) return;
        frame.fail("El tipo de Diálisis del Paciente: " + name() + " es DPCA|La cantidad de sesiones declaradas es de: " +
                   std::to_string(sessions) +
                   "|Solo se autoriza a declarar hasta 4 sesiones...muchas gracias|El proceso abortará...");
    }

    // The patient's module; a missing one leaves every mark at 0.
    bool readModule() { return !readBillingModule(); }

    void readModuleOrFail(RunFrame& frame, const char* text) {
        if (!readModule()) frame.fail(text + name());
    }

    void active(RunFrame& frame) {
        baseLine(frame);
        checkDpca(frame);
        readModuleOrFail(frame, "Error al localizar Módulo Especial de Facturación del paciente: ");
        const bool positive = buf(PAC).getLong(PAC.HIVPOSITIVO) == 1 || buf(PAC).getLong(PAC.HBSAGPOSITIVO) == 1;
        if (line().getLong(FAC1.TIPOPACIENTE) == 3) {
            if (positive)
                positiveLine(frame, "PA", MUT.VALORSESIONAGUDOESPECIAL);
            else
                acute(frame);
            return;
        }
        if (positive)
            positiveLine(frame, "PC", MUT.VALORSESIONESPECIAL);
        else
            sessions(frame, false);
        avtAndCi(frame);
        transport(frame);
    }

    void discharged(RunFrame& frame) {
        baseLine(frame);
        readModuleOrFail(frame, "Error al localizar Módulo Especial de facturación del paciente: ");
        checkDpca(frame);
        frame.LOCALIZACOBERTURA();
        const bool hiv = buf(PAC).getLong(PAC.HIVPOSITIVO) == 1;
        if (line().getLong(FAC1.TIPOPACIENTE) == 3) {
            if (hiv)
                positiveLine(frame, "PA", MUT.VALORSESIONAGUDOESPECIAL);
            else
                acute(frame);
        } else {
            if (hiv)
                positiveLine(frame, "PC", MUT.VALORSESIONESPECIAL);
            else
                sessions(frame, true);
            avtAndCi(frame);
        }
        transport(frame);
    }

    // Every session of an HIV- or HBsAg-positive patient on one line.
    void positiveLine(RunFrame& frame, const char* text, rt::Fld price) {
        line().set(FAC1.FACTURA, 30);
        line().set(FAC1.OTROTEXTO1, text);
        frame.writeLine(rt::Decimal(long(line().getLong(FAC1.SESIONES))) * amountOf(price), kLineFailed);
    }

    void acute(RunFrame& frame) {
        line().set(FAC1.FACTURA, 13);
        line().set(FAC1.OTROTEXTO1, "PA");
        if (!marked(PAC3.NOFACTURASESIONES)) {
            rt::Decimal amount = rt::Decimal(long(line().getLong(FAC1.SESIONES))) * amountOf(MUT.VALORSESIONAGUDO);
            if (marked(PAC3.CONIVA)) amount = withPercent(amount, amountOf(MUT.IMPORTE3));
            frame.writeLine(amount, "Error al intentar actualizar Factura Cuerpo (AGUDOS)...");
        }
        if (marked(PAC3.COVID)) {
            const rt::Decimal covid = module().getDecimal(PAC3.SESIONESCOVID);
            line().set(FAC1.OTROTEXTO1, "C19-A");
            line().set(FAC1.SESIONES, covid);
            frame.writeLine(covid * amountOf(MUT.VALORSESIONAGUDOESPECIAL),
                            "Error al intentar actualizar Factura Cuerpo (AGUDOS)...");
        }
        if (marked(PAC3.PRESTACION4)) avtLine(frame);
    }

    void avtLine(RunFrame& frame) {
        line().setFrom(FAC1.SESIONES, buf(PAC), PAC.SESIONES);
        line().set(FAC1.FACTURA, 20);
        line().set(FAC1.CLAVE, "");
        line().set(FAC1.OTROTEXTO1, "AVT");
        frame.writeLine(amountOf(MUT.VALORAVT), kDistanceFailed);
    }

    void avtAndCi(RunFrame& frame) {
        if (marked(PAC3.PRESTACION4)) avtLine(frame);
        if (marked(PAC3.CRONICOINTERNADO)) {
            const long sessions = long(module().getLong(PAC3.SESIONESCI));
            line().set(FAC1.FACTURA, 21);
            line().set(FAC1.CLAVE, "");
            line().set(FAC1.OTROTEXTO1, "CI");
            line().set(FAC1.SESIONES, sessions);
            frame.writeLine(rt::Decimal(sessions) * amountOf(MUT.VALORSESIONCI), kDistanceFailed);
        }
    }

    void covidLine(RunFrame& frame, int kind, std::string_view failure) {
        const rt::Decimal covid = module().getDecimal(PAC3.SESIONESCOVID);
        line().set(FAC1.FACTURA, kind);
        line().set(FAC1.OTROTEXTO1, "C19");
        line().set(FAC1.SESIONES, covid);
        frame.writeLine(covid * amountOf(MUT.VALORSESIONESPECIAL), failure);
    }

    void sessions(RunFrame& frame, bool discharged) {
        if (!readModule())
            rt::message("Error al localizar MODULO del paciente: " + std::string(rt::clip(buf(PAC).getString(PAC.NOMBRE))) +
                        "||SE FACTURARÁ VALOR SESION SIN ADICIONAL DE TRANSPORTE URBANO");
        const int dialysis = int(line().getLong(FAC1.TIPODIALISIS));
        if (dialysis == 2)
            haemodialysis(frame, discharged);
        else if (dialysis == 6)
            haemodiafiltration(frame);
        else if (dialysis == 1 || dialysis == 5)
            peritoneal(frame, dialysis, discharged);
    }

    void haemodialysis(RunFrame& frame, bool discharged) {
        bool aboveRange = false;
        if (!marked(PAC3.NOFACTURASESIONES)) {
            const long s = long(line().getLong(FAC1.SESIONES));
            const long from = long(buf(MUT).getLong(MUT.RANGODESDE));
            const long to = long(buf(MUT).getLong(MUT.RANGOHASTA));
            rt::Decimal amount;
            if (s >= from && s <= to) {
                amount = amountOf(MUT.IMPORTECAPITA);
            } else if (s < from) {
                amount = rt::Decimal(s) * amountOf(MUT.VALORSESIONH);
            } else {
                // Its own message: nothing failed to be written.
                aboveRange = true;
                frame.fail("El Máximo de Sesiones a Facturar es de: " + std::to_string(to) +
                           ", mientras que sobre el paciente: " + name() + " se han especificado: " + std::to_string(s) +
                           "|EL PROCESO ABORTARÁ");
            }
            if (amount != rt::Decimal() || discharged) frame.writeLine(amount, kLineFailed);
        }
        if (marked(PAC3.COVID)) covidLine(frame, discharged ? 0 : 25, kLineFailed);
        // A month whose sessions are not billed still counts its patient, unless its
        // sessions were refused.
        if (!aboveRange) frame.AGREGAPACUNICO();
    }

    void haemodiafiltration(RunFrame& frame) {
        if (frame.vars().coverage != kCoverage) return;
        const rt::Decimal amount = rt::Decimal(long(line().getLong(FAC1.SESIONES))) * amountOf(MUT.VALORSESIONHDF);
        if (amount != rt::Decimal()) frame.writeLine(amount, {});
    }

    void peritoneal(RunFrame& frame, int dialysis, bool discharged) {
        struct Item {
            rt::Fld mark;
            rt::Fld price;
            int digit;
            const char* failure;
        };
        const bool dpa = dialysis == 5;
        const Item items[] = {
            {PAC3.PRESTACION1, dpa ? MUT.DPATRATAMIENTO : MUT.DPCATRATAMIENTO, 0,
             "Error al intentar actualizar Factura Cuerpo (TRATAMIENTO MENSUAL)..."},
            {PAC3.PRESTACION2, MUT.COLOCACIONCATETER, 1, "Error al intentar actualizar Factura Cuerpo (COLOCACIÓN CATETER)..."},
            {PAC3.PRESTACION3, MUT.EXTRACCIONCATETER, 2, "Error al intentar actualizar Factura Cuerpo (EXTRACCIÓN CATETER)..."},
            {PAC3.PRESTACION4, MUT.RECOLOCACIONCATETER, 3,
             "Error al intentar actualizar Factura Cuerpo (RECOLOCACIÓN CATETER)..."},
        };
        bool found = true;
        if (dpa && !discharged && !readModule()) {
            frame.fail("Error al localizar Módulo del paciente - Imposible Facturar DPA");
            found = false;
        }
        bool any = false;
        for (const Item& i : items) any = any || marked(i.mark);
        if (!any)
            frame.fail(std::string("NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar ") +
                       "DPCA");
        if (found && !marked(PAC3.NOFACTURASESIONES)) {
            for (const Item& i : items) {
                if (!marked(i.mark) || amountOf(i.price) == rt::Decimal()) continue;
                line().set(FAC1.TIPODIALISIS, i.digit == 0 ? dialysis : dialysis * 10 + i.digit);
                frame.writeLine(amountOf(i.price), i.failure);
            }
            line().set(FAC1.TIPODIALISIS, dialysis);
        }
        if (frame.stopped()) return;
        if (!discharged && marked(PAC3.COVID)) covidLine(frame, 25, {});
    }

    // The month's trips: per session, and per km both ways beyond the coverage's threshold.
    void transport(RunFrame& frame) {
        line().set(FAC1.OTROTEXTO2, "");
        line().set(FAC1.OTROTEXTO1, "Traslados");
        line().setFrom(FAC1.SESIONES, buf(PAC), PAC.SESIONES);
        readModuleOrFail(frame, "Error al localizar Módulo Especial de Facturación del paciente: ");
        const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
        const long cap = long(module().getLong(PAC3.DISTANCIATOPE));
        if (distance > rt::Decimal()) {
            if (cap > 0 && rt::Decimal(cap) < distance) {
                line().set(FAC1.CLAVE, std::to_string(cap));
            } else {
                line().set(FAC1.CLAVE, distance.toString());
                if (cap <= 0 || rt::Decimal(cap) == distance) line().set(FAC1.AUX9, distance);
            }
        }
        const long asked = long(numberIn(module().getString(PAC3.SESIONESTRASLADO)).toLong());
        if (asked > 0) {
            rt::beep();
            const int answer = rt::relabelledMessage(
                ",SI,NO,,,,,",
                "Se facturarán: " + rt::format(asked, "@n2") + " sesiones sobre los traslados |del paciente: " + name() +
                    "||ESTÁ UD. DE ACUERDO ?",
                "ATENCIÓN !!!", rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
            if (answer == rt::ButtonYes)
                line().set(FAC1.SESIONES, asked);
            else
                frame.fail({});
        }
        const int dialysis = int(buf(PAC).getLong(PAC.TIPODIALISIS));
        if (dialysis != 1 && dialysis != 2 && dialysis != 6) return;
        const rt::Decimal d = numberIn(line().getString(FAC1.CLAVE));
        const rt::Decimal t = buf(MUT).getDecimal(MUT.KMSDISTANTES);
        const long s = long(line().getLong(FAC1.SESIONES));
        const rt::Decimal q = rt::Decimal(s) * amountOf(MUT.VALORTRASLADOSESION);
        const bool onlyKm = marked(PAC3.SOLOKMS);
        const bool salta = dialysis == 1 || oneOf(frame.vars().coverage, {5701, 5704});
        rt::Decimal amount;
        line().set(FAC1.FACTURA, 3);
        if (d > t) {
            const rt::Decimal k = (d - t) * rt::Decimal(2) * rt::Decimal(s) * buf(MUT).getDecimal(MUT.KMVALOR);
            amount = salta && !onlyKm ? q + k : k;
            if (marked(PAC3.CONIVA)) amount = withPercent(amount, amountOf(MUT.IMPORTE3));
        } else if (salta && !onlyKm) {
            amount = q;
            line().set(FAC1.OTROTEXTO2, "1");
        }
        const bool billsTransport = buf(MUT).getDecimal(MUT.FACTURATRASLADOS) == rt::Decimal(1);
        if (!billsTransport) amount = rt::Decimal();
        constexpr const char* failure = "Error al intentar agregar registro Factura Cuerpo (Extras)...";
        if (dialysis == 1 || amount > rt::Decimal()) frame.writeLine(amount, failure);
    }

    EngineSpec spec_;
};

const EngineRegistration registration("FACTMSP_DIALISIS", [] { return std::make_unique<FactMspDialisis>(); });

}  // namespace
}  // namespace factura::msp_salta
