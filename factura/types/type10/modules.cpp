// FACTURATIPO10MODULOS: the monthly dialysis module of each patient of coverages 7301, 7313
// and 7316, pro-rated by the quarter of the month the patient was authorised in or left,
// and the second module ("-SD") the patient's billing module asks for. The transport of
// these patients is billed by its own run.
// COMPLEMENTOTIPO10MODULOS: the same for the ticked patients, with the complement's prices
// of the numbered modules and the extras line.
#include <string>

#include "factura/run/billing_rules.h"
#include "factura/run/exit_values.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/types/type10/capita_routine.h"
#include "factura/types/type10/type10_original.h"
#include "factura/types/type10/type10_prices.h"
#include "factura/run/module_lines.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type10 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::ModulosFile& MOD = rec::Modulos();

class Modules : public Type10Original {
public:
    Modules(const char* name, bool complement) : Type10Original(name, complement) {}

private:
    void bill(const std::optional<ExitValues>& exit) override {
        const bool discharged = exit.has_value();
        startLine();
        rt::Record& l = line();
        l.set(FAC1.CRONICOINTERNADO, 0);  // the line's VAT mark
        l.set(FAC1.OTRONUMAUX1, complement() ? 0 : 1);
        if (auto missing = readBillingModule()) {
            if (complement()) rt::beep();
            refuse(*frame_, *missing);
        }
        const long authorised = long(module().getLong(PAC3.FECHAAUTORIZACION));
        if (!discharged && authorised == 0)
            refuse(*frame_, "No ha ingresado la fecha a partir de la cual se autoriza a facturar al paciente: " +
                                l.getString(FAC1.NOMBRE));
        if (const int rc = readModule(MOD, module().getString(PAC3.MODULO)))
            frame_->fail(discharged || complement() ? "Error al localizar importe de Capita..."
                                                    : "Error al localizar importe de Capita.(1)..",
                         rc);

        rt::Decimal amount = moduleAmount(discharged);
        amount = discharged ? toDischarge(amount, exit->discharge, frame_->vars().period)
                            : fromAuthorisation(amount, authorised, frame_->vars().period);

        l.set(FAC1.FECHAPRIMERADIALISIS, authorised);
        l.setFrom(FAC1.OTROTEXTO1, module(), PAC3.MODULO);
        l.set(FAC1.CLAVE, hiv7301() ? std::string("279024") : std::to_string(price().getLong(MOD.CODIGOFACTURACION)));
        l.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
        if (discharged && buf(PAC).getLong(PAC.CODIGOMUTUAL) == 7316) {
            l.set(FAC1.IMPORTE, amount.toDouble());
            amount = CAPITATIPO10(*frame_, *exit, amount);
        }
        // A complement passes over a patient who left in the billed month unbilled.
        if (complement() && discharged && leftUnbilledInPeriod(*exit, frame_->vars().period)) return;
        // A module billed apart (suppression number set) writes no module line.
        if (!otroTexto3Set())
            frame_->writeLine(amount, discharged ? "Error al Agregar Registro en Factura Cuerpo..."
                                                 : "Error al intentar actualizar Factura Cuerpo...");
        if (complement()) extrasLine(*frame_, kExtras);
        secondModule();
    }

    // The module's amount by its code, before pro-rating; sets the line's dialysis type.
    rt::Decimal moduleAmount(bool discharged) {
        const std::string code(rt::clip(module().getString(PAC3.MODULO)));
        const rt::Decimal modulePrice = price().getDecimal(MOD.IMPORTE);
        if (code == "1" || code == "2" || code == "3") {
            if (code != "2") dialysisFollowedBy(code == "1" ? 1 : 3);
            // The complement prices an active patient's module whole, never by session.
            return complement() && !discharged ? modulePrice : perSession(modulePrice);
        }
        if (code == "4" || code == "5") {
            if (!complement() && coverageCode() == 7313) return rt::Decimal();
            dialysisFollowedBy(code == "4" ? 4 : discharged && !complement() ? 5 : 8);
            return modulePrice;
        }
        if (code == "A" || code == "B") return rules7301(perSession(capita()));
        if (code == "C" || code == "D") return perSession(capita());
        return rt::Decimal();  // an unknown code bills nothing, and is no error here
    }

    // The "-SD" line of a second module, written whether or not the module line was.
    void secondModule() {
        if (module().getLong(PAC3.CONMODULOADICIONAL) != 1) return;
        const std::string code(rt::clip(module().getString(PAC3.MODULOADICIONAL)));
        if (readModule(MOD, code) != 0) return;
        rt::Record& l = line();
        const long count = long(module().getLong(PAC3.SESIONESADICIONALES));
        l.set(FAC1.SESIONES, count);
        l.set(FAC1.CLAVE, (std::to_string(price().getLong(MOD.CODIGOFACTURACION)) + "-SD").substr(0, 10));
        l.set(FAC1.OTROTEXTO1, code);
        l.setFrom(FAC1.FACTURA, module(), PAC3.TIPOMODULO);
        frame_->writeLine(rt::Decimal(count) * price().getDecimal(MOD.IMPORTE),
                          "Error al intentar agregar registro Factura Cuerpo (SIN DISTANCIA)...");
    }

    // The extras line as the complement bills it: no module texts, no date checks.
    inline static const ModuleLineRules kExtras{ModuleTable::Complement, false, false, false, ""};
};

const EngineRegistration original("FACTURATIPO10MODULOS",
                                  [] { return std::make_unique<Modules>("FACTURATIPO10MODULOS", false); });
const EngineRegistration complementRun("COMPLEMENTOTIPO10MODULOS",
                                       [] { return std::make_unique<Modules>("COMPLEMENTOTIPO10MODULOS", true); });

}  // namespace
}  // namespace factura::type10
