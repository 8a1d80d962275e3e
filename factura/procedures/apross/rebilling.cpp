// COMPAPROSSMYTREFACTURACION, COMPAPROSSMODULOSREFACTURACION and
// COMPAPROSSTRASLADOSREFACTURACION: a complement of 52 or 54 that bills each ticked patient
// again what his original invoice of the month billed him (the same kinds of line, module
// codes and sessions) at today's prices. Only lines of an original invoice in force are
// read back. They neither empty nor fill the SVI findings.
#include <algorithm>
#include <map>

#include "factura/procedures/apross/apross_run.h"
#include "factura/run/driver_steps.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::apross {

namespace {

const rec::FacCueFile& FAC1 = rec::FacCue();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::ModulosFile& MOD = rec::Modulos();
const rec::MutualesFile& MUT = rec::Mutuales();

// Kinds of original line, compared with OriginalLine::kind. Module and COVID lines also write
// their kind into OTRONUMAUX1.
enum Kind { ModuleKind = 1, DistanceKind = 2, AcuteKind = 3, CovidKind = 25 };

// One rebilling procedure: its name, the complement whose prices it uses, and the kinds of line it
// bills again.
struct Member {
    const char* name;
    Procedure pricing;
    std::vector<int> kinds;  // in the order they are written
    bool asksCarryOver;      // acute and COVID-19 lines only when the clerk says so
};

// MYT bills every kind again without asking; MODULOS asks before its acute and COVID lines;
// TRASLADOS bills only distance lines.
const Member kMyt{"COMPAPROSSMYTREFACTURACION", Procedure::CompMyt, {ModuleKind, DistanceKind, AcuteKind, CovidKind},
                  false};
const Member kModulos{"COMPAPROSSMODULOSREFACTURACION", Procedure::CompModulos, {ModuleKind, AcuteKind, CovidKind},
                      true};
const Member kTraslados{"COMPAPROSSTRASLADOSREFACTURACION", Procedure::CompTraslados, {DistanceKind}, false};

class Rebilling : public AprossRun {
public:
    // The Member is held by reference, so it must outlive the run; the three namespace constants
    // it comes from do.
    explicit Rebilling(const Member& m) : AprossRun(m.pricing, m.name, true, false), member_(m) {}

protected:
    std::string finalCoverageMessage() const override { return "Error al localizar Cobertura ..."; }
    // Active and discharged patients share rebill; a null exit marks an active patient.
    void active() override { rebill(nullptr); }
    void discharged(const ExitValues& exit) override { rebill(&exit); }

private:
    struct Slot {
        std::string text;  // the original line's module text (10 characters)
        long sessions = 0;
    };

    void rebill(const ExitValues* exit) {
        startPatient(1);
        dpcaRefusal();
        line().set(FAC1.OTROTEXTO1, "");
        // lastType_ ends as the module type of the last original line read, whatever its kind, and
        // stays 0 when there are no lines.
        lastType_ = 0;
        std::map<int, Slot> slots;
        for (const OriginalLine& l : originalLines()) {
            lastType_ = l.moduleType;
            // Only the kinds this member bills are kept; when several lines share a kind, the last
            // one read wins.
            if (std::find(member_.kinds.begin(), member_.kinds.end(), l.kind) != member_.kinds.end())
                slots[l.kind] = {l.text1.substr(0, 10), l.sessions};
        }
        // The slots are gathered before this check, so lastType_ is set even for a patient whose
        // exit month is the billed period with mark 0; that patient then gets no line.
        if (exit && exit->month == period() && exit->mark == 0) return;
        // Lines are written in the member's kind order, skipping kinds that have no slot or whose
        // module text is blank.
        for (const int kind : member_.kinds) {
            const auto it = slots.find(kind);
            if (it == slots.end() || rt::clip(it->second.text).empty()) continue;
            const Slot& s = it->second;
            switch (kind) {
            case ModuleKind: moduleLine(s, exit != nullptr); break;
            case DistanceKind: distanceLine(s); break;
            case AcuteKind:
                if (carriedOver("agudas")) acuteLine(s);
                break;
            case CovidKind:
                if (carriedOver("Covid-19")) covidLine(s);
                break;
            }
        }
    }

    bool carriedOver(const char* what) {
        // Members that don't ask always carry the lines over; otherwise only a Yes, the default
        // button, includes them.
        if (!member_.asksCarryOver) return true;
        return ask(std::string("Durante la Presentación Original se facturó diálisis ") + what +
                       "..|PACIENTE: " + name() + "||Desea incluirlas en este complemento?",
                   "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes;
    }

    // The line's sessions and module from the original line, then its module stamped.
    void prepare(const Slot& s) {
        // amount_ is cleared so that a price carrying no amount leaves it at zero and the line is
        // not written with an earlier line's amount.
        amount_ = rt::Decimal();
        line().set(FAC1.IMPORTE, 0.0);
        line().set(FAC1.SESIONES, s.sessions);
        // The first two characters of the original line's module text choose the price row.
        MODULOPACIENTEREFAC(s.text.substr(0, 2));
    }

    void MODULOPACIENTEREFAC(const std::string& code) {
        // When the coverage cannot be read, the frame fails and no module is stamped.
        if (const int rc = readCoverage()) {
            frame().fail("Error de localización importe de Capita...", rc);
            return;
        }
        // Only patients with insurer code 52 or 54 get a module stamped; all others keep the line
        // as prepare left it.
        if (!oneOf(int(buf(PAC).getLong(PAC.CODIGOMUTUAL)), {52, 54})) return;
        // No price row of an earlier patient is ever read for this one.
        rt::fileOf(MOD).rec().clear();
        const std::string patient(rt::clip(buf(PAC).getString(PAC.NOMBRE)));
        const bool found = readPatientModule();
        // A type 3 patient must have a special module. The line then takes FACTURA from lastType_,
        // plus the authorization date and the AGUDO text, and is not priced here.
        if (patientType() == 3) {
            if (!found) {
                frame().fail("MODULO ESPECIAL DE FACTURACION DEL PACIENTE AGUDO: " + patient + "|NO HALLADO ... ABORTANDO");
                return;
            }
            line().set(FAC1.FACTURA, lastType_);
            line().setFrom(FAC1.FECHAAUTORIZACION, buf(PAC3), PAC3.FECHAAUTORIZACION);
            line().set(FAC1.OTROTEXTO1, "AGUDO");
            return;
        }
        if (!found) {
            frame().fail("MODULO ESPECIAL DE FACTURACION DEL PACIENTE: " + patient + "|NO HALLADO ... ABORTANDO");
            return;
        }
        // Patient types other than 1, 2 and 3 stop here with nothing stamped.
        if (patientType() != 1 && patientType() != 2) return;
        // The price row is looked up by the line's insurer code, the code taken from the original
        // text, and lastType_.
        if (const int rc = readPriceOf(int(line().getLong(FAC1.CODIGOMUTUAL)), code, lastType_)) {
            frame().fail("MODULO DE FACTURACIÓN DEL PACIENTE: " + patient + "||NO ESPECIFICADO.. ABORTANDO ", rc);
            return;
        }
        stamp(buf(MOD).getString(MOD.MODULO));
    }

    // Snapshot of the current buffers that the pricing helpers work from: patient type from the
    // line, module and module type from the patient module, and sessions, capita, current prices
    // and module practice.
    RebillLine rebillLine() const {
        RebillLine l;
        l.patientType = int(buf(FAC1).getLong(FAC1.TIPOPACIENTE));
        l.module = buf(PAC3).getString(PAC3.MODULO);
        l.moduleType = int(buf(PAC3).getLong(PAC3.TIPOMODULO));
        l.lastType = lastType_;
        l.sessions = sessions();
        l.capita = coverageAmount(MUT.IMPORTECAPITA);
        l.prices = currentPrices();
        l.modulePractice = long(buf(MOD).getLong(MOD.PRACTICAMODULO));
        return l;
    }

    // Only what the price carries is applied: with no amount, amount_ stays as prepare cleared it;
    // an empty practice keeps CLAVE; form 0 leaves FORMAFACTURACION unchanged. Every priced line
    // gets OTRONUMAUX2 set to 2.
    void price(const LinePrice& p, int form) {
        if (p.amount) amount_ = *p.amount;
        if (!p.practice.empty()) line().set(FAC1.CLAVE, p.practice);
        if (p.acute) line().set(FAC1.OTRONUMAUX1, 3);
        line().set(FAC1.OTRONUMAUX2, 2);
        if (form) line().set(FAC1.FORMAFACTURACION, form);
    }

    void moduleLine(const Slot& s, bool discharged) {
        line().set(FAC1.OTRONUMAUX1, ModuleKind);
        prepare(s);
        if (discharged) {
            std::optional<Form> answered;
            // Abort stands for the MODULO caption and Retry for SESIÓN; any other answer fails the
            // frame.
            if (dischargedFormChoice(dialysis(), int(line().getLong(FAC1.TIPOPACIENTE))) == FormChoice::Ask) {
                const int answer = ask(dischargedFormQuestion(name(), sessions()), "ATENCIÓN  !!", ",,,MODULO,SESIÓN,,,",
                                       rt::ButtonAbort | rt::ButtonRetry, rt::ButtonAbort);
                if (answer == rt::ButtonAbort) answered = Form::Module;
                if (answer == rt::ButtonRetry) answered = Form::Session;
                if (!answered)
                    frame().fail("NO SE HA ESPECIFICADO TIPO DE FACTURACIÓN SOBRE EL PACIENTE: " + name() + " ABORTANDO");
            }
            const DischargedPrice p = rebillDischarged(rebillLine(), dialysis(), answered);
            price(p.price, p.form ? int(*p.form) : 0);
            // A DPCA patient whose module has no price of its own is refused, not billed 0.
            if (!p.price.amount && dialysis() == 1)
                frame().fail("NO SE HA PODIDO DETERMINAR EL IMPORTE DEL PACIENTE (de baja, DPCA): " + name() +
                             "|Especifique su módulo (1, 2 ó 3) en el MODULO ESPECIAL DE FACTURACIÓN ... ABORTANDO");
        } else if (dialysis() == 1) {
            // Active patients: dialysis 1 is priced by module with form 1; type 3 by session with
            // form 2; all others by the clerk's answer to formQuestion.
            price(rebillByModule(rebillLine()), 1);
        } else if (patientType() == 3) {
            price(rebillBySession(rebillLine()), 2);
        } else if (const auto form = formQuestion(); form == Form::Module) {
            price(rebillByModule(rebillLine()), 1);
        } else if (form == Form::Session) {
            price(rebillBySession(rebillLine()), 2);
        } else {
            frame().fail("NO SE HA ESPECIFICADO TIPO DE FACTURACIÓN SOBRE EL PACIENTE: " + name() + " ABORTANDO");
        }
        // A zero amount writes no module line.
        if (amount_.isZero()) return;
        frame().writeLine(amount_, (discharged ? "Error al intentar actualizar Factura Cuerpo...Paciente: "
                                               : "Error al intentar actualizar Factura Cuerpo... PACIENTE: ") +
                                       name() + "  ");
    }

    void distanceLine(const Slot& s) {
        prepare(s);
        // Distance lines are written only for last module types 1 and 2, and never for type 3
        // patients.
        if (lastType_ != 1 && lastType_ != 2) return;
        if (int(line().getLong(FAC1.TIPOPACIENTE)) == 3) return;
        const std::string code = buf(MOD).getString(MOD.MODULO);
        // When dialysisWithCode returns a value for the module code and the patient's dialysis
        // type, that value replaces the line's TIPODIALISIS.
        if (const auto joined = dialysisWithCode(code, int(buf(PAC).getLong(PAC.TIPODIALISIS)), true))
            line().set(FAC1.TIPODIALISIS, *joined);
        line().setFrom(FAC1.FECHAAUTORIZACION, buf(PAC3), PAC3.FECHAAUTORIZACION);
        line().set(FAC1.OTROTEXTO1, code);
        line().set(FAC1.FACTURA, lastType_);
        // The distance is priced from the module code, the original line's sessions and the
        // module's transport value.
        const rt::Decimal amount = rebillDistance(code, s.sessions, buf(MOD).getDecimal(MOD.VALORTRASLADO));
        if (amount.isZero()) return;
        transportFields(amount, true);
        frame().writeLine(amount, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...PACIENTE:  " + name() + "  ");
    }

    void acuteLine(const Slot& s) {
        line().set(FAC1.OTRONUMAUX1, ModuleKind);
        prepare(s);
        // Acute lines are written only for type 3 patients, always priced by session.
        if (patientType() != 3) return;
        price(rebillBySession(rebillLine()), 2);
        if (amount_.isZero()) return;
        frame().writeLine(amount_, "Error al intentar actualizar Factura Cuerpo... PACIENTE: " + name() + "  ");
    }

    void covidLine(const Slot& s) {
        line().set(FAC1.SESIONES, s.sessions);
        // COVID lines use price row "L" of the coverage.
        if (readPriceOf(coverage(), "L", lastType_) != 0)
            frame().fail("Error al localizar MODULO de facturación COVID-19.. PACIENTE: " + name());
        // The amount is sessions times the module amount, so 4 sessions at 1000 give 4000; this
        // line is written even when that product is zero.
        const rt::Decimal amount = rt::Decimal(s.sessions) * buf(MOD).getDecimal(MOD.IMPORTEMODULO);
        line().set(FAC1.FACTURA, lastType_);
        line().set(FAC1.CLAVE, std::to_string(buf(MOD).getLong(MOD.PRACTICAMODULO)));
        line().set(FAC1.OTROTEXTO1, buf(MOD).getString(MOD.MODULO));
        line().set(FAC1.OTRONUMAUX1, CovidKind);
        frame().writeLine(amount, "Error al intentar actualizar Factura Cuerpo... Paciente: " + name() + "  ");
    }

    const Member& member_;
    int lastType_ = 0;
};

const EngineRegistration kRuns[] = {
    {kMyt.name, [] { return std::unique_ptr<Engine>(std::make_unique<Rebilling>(kMyt)); }},
    {kModulos.name, [] { return std::unique_ptr<Engine>(std::make_unique<Rebilling>(kModulos)); }},
    {kTraslados.name, [] { return std::unique_ptr<Engine>(std::make_unique<Rebilling>(kTraslados)); }},
};

}  // namespace

}  // namespace factura::apross
