// FACTURATIPO10TRASLADOS: one transport line per patient of coverages 7301, 7313 and 7316,
// priced from the patient's billing module: the numbered modules by distance, "A" and "B"
// through the transport routine, and 7313's module "B" by the distance beyond module "A"'s.
// COMPLEMENTOTIPO10TRASLADOS: the same for the ticked patients; it prices module "4" by
// distance under every coverage and bills no line for an active patient without a price row.
#include <string>

#include "factura/run/exit_values.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/types/type10/transport_routine.h"
#include "factura/types/type10/type10_original.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type10 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::ModulosFile& MOD = rec::Modulos();

class Transport : public Type10Original {
public:
    Transport(const char* name, bool complement) : Type10Original(name, complement) {}

private:
    void bill(const std::optional<ExitValues>& exit) override {
        const bool discharged = exit.has_value();
        startLine();
        rt::Record& l = line();
        if (!discharged && !complement()) l.set(FAC1.OTRONUMAUX1, 2);
        // The patient's own sessions, whatever sessions of the original the line repeats.
        rt::Decimal transportSessions(long(buf(PAC).getLong(PAC.SESIONES)));
        if (auto missing = readBillingModule()) refuse(*frame_, *missing);
        if (const int rc = readModule(MOD, module().getString(PAC3.MODULO))) {
            if (!complement())
                frame_->fail(discharged ? "Error al localizar importe de Capita..."
                                        : "Error al localizar importe de Capita.(1)..",
                             rc);
            if (!discharged) return;  // the complement bills him no transport
            unknownModule();
        }
        const rt::Decimal amount = transportAmount(transportSessions, discharged);
        if (complement() && discharged && leftUnbilledInPeriod(*exit, frame_->vars().period)) return;

        l.setFrom(FAC1.FECHAPRIMERADIALISIS, module(), PAC3.FECHAAUTORIZACION);
        l.setFrom(FAC1.OTROTEXTO1, module(), PAC3.MODULO);
        l.set(FAC1.AUX9, module().getDecimal(PAC3.DISTANCIA));
        if (complement()) l.set(FAC1.OTRONUMAUX2, module().getDecimal(PAC3.DISTANCIA).toLong());  // the fraction cut
        l.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
        if (otroTexto3Set() || module().getLong(PAC3.SINTRASLADO) == 1) return;
        // The original's discharged patient gets his line whatever it bills; a patient nearer
        // than the included distance owes nothing back, so a negative amount is 0.
        const bool whatever = discharged && !complement();
        if (amount.sign() <= 0 && !whatever) return;
        l.set(FAC1.CLAVE, std::to_string(price().getLong(MOD.CODIGOFACTURACION2)));
        const bool keepsSessions =
            complement() ? frame_->vars().mismasSesionesOriginal == 1 : coverageCode() == 7301;
        if (!keepsSessions) l.set(FAC1.SESIONES, transportSessions.toLong());
        frame_->writeLine(amount.sign() < 0 ? rt::Decimal() : amount,
                          "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...");
    }

    rt::Decimal byKm() const {
        return withTransport() ? IMPORTEKMS(module(), line(), price()) : rt::Decimal();
    }

    [[noreturn]] void unknownModule() {
        rt::beep();
        refuse(*frame_, "Error al localizar MODULO del Paciente: " + lineName() + " ABORTANDO");
    }

    // The transport by the module code; sets the line's dialysis type.
    rt::Decimal transportAmount(rt::Decimal& transportSessions, bool discharged) {
        const std::string code = moduleCodeOf();
        if (code == "C" || code == "D") return TRASLADOTIPO10(*frame_, transportSessions);
        if (code == "1" || code == "2" || code == "3") {
            if (code != "2") dialysisFollowedBy(code == "1" ? 1 : 3);
            return byKm();
        }
        if (code == "4" || code == "5") {
            if (!complement() && coverageCode() == 7313) return rt::Decimal();
            dialysisFollowedBy(code == "4" ? 4 : 8);
            return code == "4" ? byKm() : rt::Decimal();
        }
        if (code == "A" || code == "B") {
            if (coverageCode() != 7316 && sessions() > 13) {
                transportSessions = rt::Decimal(13);
                if (complement() && !discharged) line().set(FAC1.SESIONES, 13);
            }
            if (!withTransport()) return rt::Decimal();
            if (coverageCode() != 7313) return TRASLADOTIPO10(*frame_, transportSessions);
            return code == "B" ? beyondModuleA(sessions()) : rt::Decimal();
        }
        if (complement() && discharged) return rt::Decimal();
        unknownModule();
    }
};

const EngineRegistration original("FACTURATIPO10TRASLADOS",
                                  [] { return std::make_unique<Transport>("FACTURATIPO10TRASLADOS", false); });
const EngineRegistration complementRun("COMPLEMENTOTIPO10TRASLADOS",
                                       [] { return std::make_unique<Transport>("COMPLEMENTOTIPO10TRASLADOS", true); });

}  // namespace
}  // namespace factura::type10
