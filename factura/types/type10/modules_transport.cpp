// FACTURATIPO10MYT: for each patient of coverages 7301, 7313 and 7316, the module line and
// then the transport line, written from the same line record. Coverages 7313 and 7316 keep
// a transport line of 0 where no transport is due, so the insurer sees the patient's
// transport practice.
// COMPLEMENTOTIPO10MYT: the same for the ticked patients; modules "C" and "D" stop it as any
// unknown code, and only 7313's active patients keep a transport line of 0.
#include <optional>
#include <string>

#include "factura/run/billing_rules.h"
#include "factura/run/exit_values.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/types/type10/capita_routine.h"
#include "factura/types/type10/transport_routine.h"
#include "factura/types/type10/type10_original.h"
#include "factura/types/type10/type10_prices.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type10 {

namespace {

// Handles on the record files; line(), module() and price() return these files' current records,
// so every read below sees whichever rows were last positioned.
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::ModulosFile& MOD = rec::Modulos();

// One class serves both runs. The complement flag picks the branch at each step of bill, and
// complementLines takes over once the module line's shared fields are set.
class ModulesAndTransport : public Type10Original {
public:
    ModulesAndTransport(const char* name, bool complement) : Type10Original(name, complement) {}

private:
    // amounts fills both fields; bill then pro-rates module. The transport can be negative for
    // coverage 7313's module "B", which transportLine turns into 0 and complementLines simply does
    // not write.
    struct Amounts {
        rt::Decimal module;
        rt::Decimal transport;
    };

    // This is the strict opposite of withTransport only when SINTRASLADO is 0 or 1; any other
    // value fails both tests.
    bool noTransportMark() const { return module().getLong(PAC3.SINTRASLADO) == 1; }
    // The transport line's practice code is the price row's second billing code, written as
    // decimal text.
    std::string transportCode() const { return std::to_string(price().getLong(MOD.CODIGOFACTURACION2)); }

    // The module line and the transport line are written one after the other from the same line
    // record, so each field set for the module line stays unless a later step overwrites it.
    // left7316 uses the patient's own coverage, while the transport steps use the run's
    // coverageCode().
    void bill(const std::optional<ExitValues>& exit) override {
        const bool discharged = exit.has_value();
        const bool left7316 = discharged && buf(PAC).getLong(PAC.CODIGOMUTUAL) == 7316;
        startLine();
        rt::Record& l = line();
        // Reset on every patient because rules7301 may set it to 1.
        l.set(FAC1.CRONICOINTERNADO, 0);  // the line's VAT mark
        // Taken after startLine, so a complement repeating the original's sessions starts from
        // those; amounts may cap it and TRASLADOTIPO10 may replace it.
        rt::Decimal transportSessions(sessions());
        // The refusals do not return. A complement's discharged patient is stopped with his name;
        // otherwise the lookup's own message is shown, with a beep in the complement.
        if (auto missing = readBillingModule()) {
            if (complement() && discharged) {
                refuse(*frame_, "El Paciente: " + l.getString(FAC1.NOMBRE) +
                                    " carece de Módulo de Facturación|Por favor,Agrégueselo y refacture");
            }
            if (complement()) rt::beep();
            refuse(*frame_, *missing);
        }
        // A zero authorisation date stops every patient except a complement's discharged one, who
        // goes on with 0 and so is never pro-rated by fromAuthorisation.
        const long authorised = long(module().getLong(PAC3.FECHAAUTORIZACION));
        if (authorised == 0 && !(complement() && discharged))
            refuse(*frame_, "No ha ingresado la fecha a partir de la cual se autoriza a facturar al paciente: " +
                                l.getString(FAC1.NOMBRE));
        if (const int rc = readModule(MOD, module().getString(PAC3.MODULO)))
            frame_->fail(discharged || complement() ? "Error al localizar importe de Capita..."
                                                    : "Error al localizar importe de Capita.(1)..",
                         rc);
        const std::string code = moduleCodeOf();
        // In the original, modules "C" and "D" write no line at all here. In the complement they
        // reach amounts, which refuses them like any unknown code.
        if (!complement() && (code == "C" || code == "D")) {
            TRASLADOTIPO10(*frame_, transportSessions);  // the notice and the question; Yes leaves him out
            return;
        }
        Amounts a = amounts(code, transportSessions);
        // Pro-rating by quarters of the month. An active patient authorised on the 10th of the
        // billed month falls in quarter 2 and pays 5-2=3 quarters, so 1000 becomes 750. A patient
        // who left on the 20th falls in quarter 3 and pays 3 quarters.
        a.module = discharged ? toDischarge(a.module, exit->discharge, frame_->vars().period)
                              : fromAuthorisation(a.module, authorised, frame_->vars().period);

        l.set(FAC1.FECHAPRIMERADIALISIS, authorised);
        l.setFrom(FAC1.OTROTEXTO1, module(), PAC3.MODULO);
        // Coverage 7301's HIV-positive patient is billed under a fixed practice code; everyone
        // else under the price row's first billing code.
        l.set(FAC1.CLAVE, hiv7301() ? std::string("279024") : std::to_string(price().getLong(MOD.CODIGOFACTURACION)));
        l.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
        const int patientCoverage = int(buf(PAC).getLong(PAC.CODIGOMUTUAL));
        const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
        if (complement()) return complementLines(exit, a, transportSessions);
        if (!discharged && oneOf(patientCoverage, {7301, 7302, 7303, 7313, 7316})) l.set(FAC1.AUX9, distance);
        if (discharged) {
            // A discharged patient's line carries the module's whole list price, before
            // pro-rating.
            l.set(FAC1.OTRONUMAUX3, price().getDecimal(MOD.IMPORTE).toLong());
            if (oneOf(patientCoverage, {7301, 7313})) l.set(FAC1.AUX9, distance);
        }
        if (left7316) {
            l.set(FAC1.IMPORTE, 0.0);
            // For a discharged 7316 patient the pro-rated amount is discarded and replaced by
            // CAPITATIPO10's result.
            a.module = CAPITATIPO10(*frame_, *exit, rt::Decimal());
        }
        if (!otroTexto3Set())
            frame_->writeLine(a.module, discharged ? "Error al Agregar Registro en Factura Cuerpo..."
                                                   : "Error al intentar actualizar Factura Cuerpo...");
        // Cleared so the transport line never carries the module's code. A discharged 7313
        // patient's zero transport line therefore goes out with an empty code.
        l.set(FAC1.CLAVE, "");
        if (left7316)
            transportOf7316(transportSessions);
        else
            transportLine(discharged, a.transport, transportSessions);
    }

    // The complement's module line and transport line.
    void complementLines(const std::optional<ExitValues>& exit, Amounts a, const rt::Decimal& transportSessions) {
        // Unlike bill, this path never clears CLAVE, so a transport line that does not set its own
        // keeps the module's code.
        rt::Record& l = line();
        const bool discharged = exit.has_value();
        const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
        l.set(FAC1.OTRONUMAUX2, distance.toLong());  // the fraction cut
        if (discharged && buf(PAC).getLong(PAC.CODIGOMUTUAL) == 7316) a.module = CAPITATIPO10(*frame_, *exit, a.module);
        // Such a patient gets neither line.
        if (discharged && leftUnbilledInPeriod(*exit, frame_->vars().period)) return;
        // A discharged patient's module line is written only for a positive amount; an active
        // one's even at 0.
        if (!otroTexto3Set() && (!discharged || a.module.sign() > 0))
            frame_->writeLine(a.module, discharged ? "Error al Agregar Registro en Factura Cuerpo..."
                                                   : "Error al intentar actualizar Factura Cuerpo...");
        l.set(FAC1.SESIONES, transportSessions.toLong());
        if (!discharged) l.set(FAC1.AUX9, distance);
        if (a.transport.sign() > 0) {
            if (otroTexto3Set() || noTransportMark()) return;
            l.set(FAC1.CLAVE, transportCode());
            return writeTransport(a.transport);
        }
        // 7313's active patients keep a line of 0 under the module's practice code.
        if (!discharged && a.transport.isZero() && coverageCode() == 7313) writeTransport(rt::Decimal());
    }

    // The module amount before pro-rating and the transport, by the module code.
    Amounts amounts(const std::string& code, rt::Decimal& transportSessions) {
        // Each branch returns {module amount, transport} and may set the line's dialysis type. Any
        // code not handled, including "C", "D" and an empty code, is refused.
        const rt::Decimal modulePrice = price().getDecimal(MOD.IMPORTE);
        // No transport is priced for a patient whose no-transport mark is set.
        const auto byKm = [&] { return withTransport() ? IMPORTEKMS(module(), line(), price()) : rt::Decimal(); };
        if (code == "1" || code == "2" || code == "3") {
            // Code "2" keeps the type startLine set. Dialysis type 2 with code "1" becomes 21.
            if (code != "2") dialysisFollowedBy(code == "1" ? 1 : 3);
            return {perSession(modulePrice), byKm()};
        }
        if (code == "4" || code == "5") {
            // Under coverage 7313, modules "4" and "5" bill no module amount and no transport.
            if (coverageCode() == 7313) return {};
            dialysisFollowedBy(code == "4" ? 4 : 8);
            return {modulePrice, code == "4" ? byKm() : rt::Decimal()};
        }
        if (code == "A" || code == "B") {
            // Only transport sessions are capped. With 16 sessions under 7301 the transport is
            // priced for 13 while the line keeps 16, and beyondModuleA still takes the line's 16.
            if (coverageCode() != 7316 && sessions() > 13) transportSessions = rt::Decimal(13);
            // The capita is priced per session when the module is, then replaced by 7301's HIV or
            // VAT prices.
            const rt::Decimal amount = rules7301(perSession(capita()));
            if (!withTransport()) return {amount, rt::Decimal()};
            if (coverageCode() != 7313) return {amount, TRASLADOTIPO10(*frame_, transportSessions)};
            return {amount, code == "B" ? beyondModuleA(sessions()) : rt::Decimal()};
        }
        rt::beep();
        refuse(*frame_, "Error al localizar MODULO del Paciente: " + lineName() + " ABORTANDO");
    }

    void transportLine(bool discharged, rt::Decimal transport, const rt::Decimal& transportSessions) {
        rt::Record& l = line();
        // A patient nearer than the included distance owes nothing back: no negative line.
        if (transport.sign() < 0) transport = rt::Decimal();
        const int c = coverageCode();
        if (discharged) {
            l.set(FAC1.SESIONES, transportSessions.toLong());
        } else {
            // numberIn reads the module's transport-sessions text. For 7301 any non-blank text
            // wins over transportSessions, even one that reads as 0.
            const rt::Decimal offered = numberIn(module().getString(PAC3.SESIONESTRASLADO));
            if (c == 7301 && !rt::clip(module().getString(PAC3.SESIONESTRASLADO)).empty())
                l.set(FAC1.SESIONES, offered.toLong());
            else if (!transportSessions.isZero())
                l.set(FAC1.SESIONES, transportSessions.toLong());
        }
        if (transport.sign() > 0) {
            if (otroTexto3Set() || noTransportMark()) return;
            l.set(FAC1.CLAVE, transportCode());
            return writeTransport(transport);
        }
        // The zero lines: active patients of 7313 and 7316 with the transport practice,
        // discharged ones of 7313 without it.
        if (!discharged && (c == 7313 || c == 7316)) l.set(FAC1.CLAVE, transportCode());
        if ((!discharged && (c == 7313 || c == 7316)) || (discharged && c == 7313)) writeTransport(rt::Decimal());
    }

    // The transport of a discharged patient of coverage 7316. It does not look at OTROTEXTO3 or
    // the no-transport mark before writing, and writes a zero line whenever the amount is not
    // positive.
    void transportOf7316(rt::Decimal& transportSessions) {
        rt::Record& l = line();
        // The offered sessions are asked again here; only this answer counts.
        transportSessions = rt::Decimal(sessions());
        const rt::Decimal transport = CAPITAYTRASLADOTIPO10(*frame_, transportSessions);
        // The same value the transport engine sets on its active patients' lines.
        l.set(FAC1.OTRONUMAUX1, 2);
        const rt::Decimal offered = numberIn(module().getString(PAC3.SESIONESTRASLADO));
        // A positive offered count replaces whatever sessions CAPITAYTRASLADOTIPO10 left on the
        // line.
        if (offered.sign() > 0) l.set(FAC1.SESIONES, offered.toLong());
        l.set(FAC1.CLAVE, transportCode());
        if (transport.sign() <= 0) return writeTransport(rt::Decimal());
        if (withTransport()) writeTransport(transport);
    }

    void writeTransport(const rt::Decimal& amount) {
        frame_->writeLine(amount, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...");
    }
};

// Both runs are registered by name; the flag passed to the constructor makes the second one the
// complement.
const EngineRegistration original("FACTURATIPO10MYT",
                                  [] { return std::make_unique<ModulesAndTransport>("FACTURATIPO10MYT", false); });
const EngineRegistration complementRun("COMPLEMENTOTIPO10MYT",
                                       [] { return std::make_unique<ModulesAndTransport>("COMPLEMENTOTIPO10MYT", true); });

}  // namespace
}  // namespace factura::type10
