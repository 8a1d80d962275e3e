// COMPLEMENTOTIPO3AMBULANCIA: a type-3 complement that bills only the patients' transport
// in ambulance, one line per patient whose module carries the ambulance mark.
#include "factura/run/driver_steps.h"
#include "factura/run/engines.h"
#include "factura/run/first_dialysis.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type3/module_lines.h"
#include "factura/types/type3/practice_items.h"
#include "records/fac_cue.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type3 {

namespace {

const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();

// Asked when the ambulance amount is 0: false on ABORTAR.
bool continuesWithoutAmount(const std::string& paddedName) {
    return ask("NO HA ESPECIFICADO EL IMPORTE A|FACTURAR POR EL TRASLADO EN |AMBULANCIA DEL PACIENTE :||" + paddedName +
                   "||Puede cargarlo luego directamente|sobre el registro generado||Ud Desea:",
               "  ATENCIÓN !!", ",,,ABORTAR,,CONTINUAR,,", rt::ButtonAbort | rt::ButtonIgnore,
               rt::ButtonAbort) != rt::ButtonAbort;
}

class Ambulance : public Engine {
public:
    const EngineSpec& spec() const override { return spec_; }

    // Active and discharged patients both go through `bill`, and only the discharged callback
    // passes its discharge data on.
    void billPatients(RunFrame& f) override {
        forEachBillablePatient(
            f, true, [&] { bill(f, false, {}); }, [&](const Discharge& d) { bill(f, true, d); });
    }

    void closeHeader(RunFrame& f) override { capitaIntoHeader(f); }

private:
    void bill(RunFrame& f, bool discharged, const Discharge& discharge) {
        const RunVariables& v = f.vars();
        rt::Record& l = f.lines().rec();
        f.startLine();
        l.set(FAC1.OTROTEXTO1, "Ambulancia");
        // Active patients of coverage 5703 may declare up to 4 sessions; every other case allows
        // 1.
        const bool four = !discharged && v.coverage == 5703;
        auto limit = [&](long sessions) {
            checkDpca(f, sessions, four ? 4 : 1, "La cantidad de sesiones declaradas es de: ",
                      four ? "|Solo se autoriza a declarar hasta 4 sesiones...muchas gracias"
                           : "|Solo se autoriza a declarar 1 (una) sesión...muchas gracias");
        };
        // The order differs by patient. Active patients take the original's sessions and then
        // check the line's count. Discharged patients first check the patient row's count and then
        // take the original's sessions.
        if (!discharged) {
            SESIONESORIGINAL(f);
            limit(l.getLong(FAC1.SESIONES));
        } else {
            limit(buf(PAC).getLong(PAC.SESIONES));
            SESIONESORIGINAL(f);
        }
        // The billing-module result is handed to `stopOn`, whose last argument is true only for
        // active patients.
        stopOn(f, readBillingModule(), !discharged);
        readPatientModule(f, "Error al localizar importe de Capita...");
        const std::string module = moduleCode();
        if (module == "1" || module == "3") kindForModule(f, module);
        const rt::Record& m = buf(PAC3);
        l.setFrom(FAC1.FECHAPRIMERADIALISIS, m, PAC3.FECHAPRIMERADIALISIS);
        if (oneOf(v.coverage, {52, 54, 43, 60, 5003})) checkFirstDialysis(f);
        l.setFrom(FAC1.FACTURA, m, PAC3.TIPOMODULO);
        // A patient discharged in the billed month and not billed in it gets the module fields on
        // the line, but no ambulance line and no `AGREGAPACUNICO2` call.
        if (discharged && discharge.month == v.period && discharge.billedInMonth == 0) return;
        // Zeroing the amount keeps a patient without an ambulance line from carrying an earlier
        // amount.
        l.set(FAC1.IMPORTE, 0.0);
        ambulanceLine(f);
        // A patient without the line is recorded, not counted.
        f.AGREGAPACUNICO2();
    }

    void ambulanceLine(RunFrame& f) {
        const RunVariables& v = f.vars();
        rt::Record& l = f.lines().rec();
        const rt::Record& m = buf(PAC3);
        // Only modules carrying the ambulance mark produce a line.
        if (m.getLong(PAC3.AMBULANCIA) == 0) return;
        const rt::Decimal amount = m.getDecimal(PAC3.IMPORTEAMBULANCIA);
        // For these coverages, practice "270320" is billed at the module's ambulance amount, and a
        // zero amount first asks the user.
        if (oneOf(v.coverage, {52, 54, 43, 60, 7301, 7302, 7303, 7313, 5003})) {
            l.set(FAC1.CLAVE, "270320");
            if (amount.isZero() && !continuesWithoutAmount(rt::fit(l.getString(FAC1.NOMBRE), 50)))
                f.ABORTATRANSACCION();
            f.writeLine(amount, kDistancia);
        } else if (v.coverage == 5703) {
            billAmbulance(f, kDistancia);
        }
    }

    EngineSpec spec_ = correctsFirstDialysis(EngineSpec::complementOf("COMPLEMENTOTIPO3AMBULANCIA"));
};

const EngineRegistration kAmbulance("COMPLEMENTOTIPO3AMBULANCIA", [] { return std::make_unique<Ambulance>(); });

}  // namespace

}  // namespace factura::type3
