/*
 * Runs the per-patient checks of a type-2 invoice line. The line record, the patient's special
 * billing module and the patient row are all reached through the shared frame `f_`. `prepareLine`
 * opens the line, and `CONTROLESTIPO2` then asks the DPCA question and loads and checks the module
 * through `CONTROLMODULOBONOS`. Only after that does it fill the per-coverage fields and the
 * session key from module values. Every failed check calls `fail` and moves on to the next check
 * without returning, so a single patient can show several messages in one pass.
 */
#include "factura/types/type2/buffers.h"
#include "factura/types/type2/type2_run.h"

#include "factura/run/driver_steps.h"
#include "factura/run/run_frame.h"
#include "factura/run/patient_rules.h"
#include "records/fact_cab.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::type2 {

namespace {

// True when the module's string field is empty once `rt::clip` has been applied to it.
bool blank(rt::Fld f) { return rt::clip(module().getString(f)).empty(); }
// Both the month and the year must match, so a date in the same month of an earlier year still
// counts as a different month.
bool sameMonth(long a, long b) { return rt::monthOf(a) == rt::monthOf(b) && rt::yearOf(a) == rt::yearOf(b); }

}  // namespace

// The period and coverage are copied out of the frame's variables here, so later changes to those
// variables do not reach this run.
Type2Run::Type2Run(RunFrame& frame, bool complement)
    : f_(frame), complement_(complement), period_(frame.vars().period), coverage_(frame.vars().coverage) {}

void Type2Run::fail(const std::string& text) {
    f_.fail(text);
}

// The amount is set on the line before the frame writes it, so the written record carries the same
// amount that was passed in.
void Type2Run::write(const rt::Decimal& amount, const std::string& failure) {
    line().set(FAC1.IMPORTE, amount);
    f_.writeLine(amount, failure);
}

// Builds the patient from three records: the coverage, sessions and kind come from the line; the
// billing flags from the module; the serology from the patient row. `vat` and `specialMark` are
// true for any nonzero value, while `paediatric`, `hivPositive`, `hbsagPositive` and `onlyKm` need
// exactly 1.
Patient Type2Run::patient() const {
    Patient p;
    p.coverage = int(line().getLong(FAC1.CODIGOMUTUAL));
    p.sessions = long(line().getLong(FAC1.SESIONES));
    p.kind = int(line().getLong(FAC1.TIPOPACIENTE));
    p.vat = module().getLong(PAC3.FACTURAIVA) != 0;
    p.paediatric = module().getDecimal(PAC3.PEDIATRICO) == rt::Decimal(1);
    p.hivPositive = pac().getLong(PAC.HIVPOSITIVO) == 1;
    p.hbsagPositive = pac().getLong(PAC.HBSAGPOSITIVO) == 1;
    p.subIndex = int(module().getLong(PAC3.SESIONESPP));
    p.onlyKm = module().getLong(PAC3.SOLOKMS) == 1;
    p.specialMark = !module().getDecimal(PAC3.MARCAESPECIAL).isZero();
    return p;
}

bool Type2Run::readCoverage() {
    const auto& MUT = rec::Mutuales();
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, coverage_);
    // `get` returns 0 on a hit. The error is cleared after the lookup, so a miss does not leave an
    // error state behind for later storage calls.
    const bool found = coverages.get(MUT.KeyCodigoMutual) == 0;
    rt::clearError();
    if (!found) {
        // Clears the record so that nothing reads the previous coverage's fields after a miss.
        coverages.rec().clear();
        // Amounts of a coverage that is not there would bill nothing in silence.
        fail("Error al localizar cobertura... ABORTANDO ");
    }
    return found;
}

// The frame starts a new line and the department is copied from the patient row. Discharged
// patients get the "Sesión" key at this point; active patients get their key later in
// `CONTROLESTIPO2`.
void Type2Run::prepareLine(bool discharged) {
    f_.startLine();
    rt::Record& l = line();
    l.setFrom(FAC1.DEPARTAMENTO, pac(), PAC.DEPARTAMENTO);
    if (discharged) l.set(FAC1.CLAVE, "Sesión");
    savedSessions_ = long(l.getLong(FAC1.SESIONES));
}

// A DPCA patient declares one session: the message, then whether to go on.
void Type2Run::dpcaQuestion() {
    const rt::Record& l = line();
    // DPCA is dialysis type 1. Only a count above 1 triggers the question, so 1 session passes
    // silently and 2 sessions shows the message. Any answer other than Yes calls the frame's
    // `fail` with empty text.
    if (l.getLong(FAC1.TIPODIALISIS) == 1 && l.getLong(FAC1.SESIONES) > 1) {
        rt::message("El tipo de Diálisis del Paciente: " + lineName() + " es DPCA|" +
                    "La cantidad de sesiones declaradas es de: " + std::to_string(l.getLong(FAC1.SESIONES)) +
                    "|Solo se autoriza a declarar 1 (una) sesión...");
        if (ask("Desea Continuar?", "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) !=
            rt::ButtonYes)
            f_.fail({});
    }
}

void Type2Run::complementSteps() {
    dpcaQuestion();
    // The original's session count is copied in only when the run asks for the same sessions as
    // the original, and it is taken from the first original line.
    if (f_.vars().mismasSesionesOriginal == 1)
        sessionsOfOriginal(coverage_, f_.vars().centre, period_, OriginalLine::First);
    line().set(FAC1.CLAVE, "Sesión");
}

void Type2Run::CONTROLESTIPO2() {
    rt::Record& l = line();
    // Saved again here because the line may have changed since `prepareLine` stored it.
    savedSessions_ = long(l.getLong(FAC1.SESIONES));
    dpcaQuestion();
    // Must run before the checks below, because it either loads this patient's module or clears
    // it. On a miss, every module field read afterwards is empty or zero.
    CONTROLMODULOBONOS();
    // Uses the line's coverage rather than `coverage_` to choose the coverage-specific checks
    // below.
    const int coverage = int(l.getLong(FAC1.CODIGOMUTUAL));
    if (coverage == 7308) {
        const long first = long(module().getLong(PAC3.FECHAPRIMERADIALISIS));
        if (first == 0) {
            fail("No ha ingresado la fecha de la 1ra. diálisis del periodo(MÓDULO ESPECIAL DE FACTURACIÓN) del "
                 "paciente: " +
                 lineName());
        } else {
            // The date is copied to the line before the month check, so the line carries it even
            // when the check fails.
            l.set(FAC1.FECHAPRIMERADIALISIS, first);
            if (!sameMonth(first, period_))
                fail("La Fecha de la Primera diálisis del Paciente: " + lineName() +
                     " NO corresponde con el periodo a facturar");
        }
    } else if (coverage == 7307) {
        if (blank(PAC3.CODIGOHABILITACION))
            fail("No ha especificado el Código de Emisión de Orden del Paciente: " + lineName() + "||EL PROCESO ABORTARÁ");
        else
            l.setFrom(FAC1.OTROTEXTO2, module(), PAC3.CODIGOHABILITACION);
    } else if (coverage == 5004) {
        // Each field is checked on its own, so one patient can get all three messages. The
        // transfer code is required only for module type 2.
        if (blank(PAC3.PROFESIONALEFECTOR))
            fail("No ha ingresado el Nro. de Matrícula del Profesional efector - MÓDULO ESPECIAL DE FACTURACIÓN DEL "
                 "PACIENTE: " +
                 lineName());
        else
            l.set(FAC1.MPEFECTOR, rt::textToDecimal(rt::clip(module().getString(PAC3.PROFESIONALEFECTOR))));
        if (blank(PAC3.CODIGOHABILITACION))
            fail("No ha especificado el Código de Habilitación (DIÁLISIS) del Paciente: " + lineName());
        if (module().getLong(PAC3.TIPOMODULO) == 2 && blank(PAC3.HABILITACIONTRASLADOS))
            fail("No ha especificado el Código de Habilitación (TRASLADOS) del Paciente: " + lineName());
    }
    const long sub = long(module().getLong(PAC3.SESIONESPP));
    // The key depends on the sub-index: 0 gives "Sesión", 1 gives "Sesión PP", and 3 gives
    // "Sesión/3".
    l.set(FAC1.CLAVE, sub >= 2 ? "Sesión/" + std::to_string(sub) : (sub == 1 ? "Sesión PP" : "Sesión"));
    l.set(FAC1.OTRONUMAUX1, sub);
    l.set(FAC1.OTROTEXTO3, std::to_string(module().getLong(PAC3.FACTURAIVA)));
}

void Type2Run::CONTROLMODULOBONOS() {
    // An empty result from `readBillingModule` means the module was found, hence the negation.
    const bool found = !readBillingModule();
    rt::clearError();
    if (!found) {
        module().clear();
        // A missing module is a failure only for run coverages 5320 and 7309. For any other
        // coverage the run continues with a cleared module.
        if (coverage_ == 5320 || coverage_ == 7309)
            fail("Error al localizar Módulo especial de facturación del paciente: " + lineName() +
                 "|Por favor ingréselo ... El presente proceso abortará");
    } else if (coverage_ == 5320) {
        const std::string abort = "|El proceso abortará";
        if (module().getLong(PAC3.SESIONESPP) == 0) fail("Especifique Sub_indice del paciente ...." + lineName());
        struct Bono {
            const char* label;
            rt::Fld number, sessions, date, hour;
        };
        // Entries 0–2 are the ordinary bonos; entries 3 (COVID-19) and 4 (AGUDOS) are picked by
        // index further down.
        const Bono bonos[] = {
            {"1", PAC3.NROBONO1, PAC3.SESIONESBONO1, PAC3.FECHABONO1, PAC3.HORABONO1},
            {"2", PAC3.NROBONO2, PAC3.SESIONESBONO2, PAC3.FECHABONO2, PAC3.HORABONO2},
            {"3", PAC3.NROBONO3, PAC3.SESIONESBONO3, PAC3.FECHABONO3, PAC3.HORABONO3},
            {"COVID-19", PAC3.NROBONOCOVID, PAC3.SESIONESBONOCOVID, PAC3.FECHABONOCOVID, PAC3.HORABONOCOVID},
            {"AGUDOS", PAC3.NROBONOAGUDOS, PAC3.SESIONESBONOAGUDOS, PAC3.FECHABONOAGUDOS, PAC3.HORABONOAGUDOS},
        };
        for (const Bono& b : bonos) {
            // A date of 0 means unset and is skipped, while any set date must fall in the billed
            // month and year.
            const long date = long(module().getLong(b.date));
            if (date != 0 && !sameMonth(date, period_))
                fail(std::string("La Fecha ingresada del bono ") + b.label + " del Paciente: " + lineName() +
                     "|NO corresponde con el periodo a facturar");
        }
        if (module().getLong(PAC3.MPEFECTOR) == 0)
            fail("Especifique la MP del profesional efector del paciente: " + lineName() + abort);
        if (blank(PAC3.PROFESIONALEFECTOR))
            fail("Especifique el nombre del profesional efector del paciente: " + lineName() + abort);
        bool anyBono = false;
        // At least one of the five bono numbers must be filled in.
        for (const Bono& b : bonos) anyBono = anyBono || !blank(b.number);
        if (!anyBono) fail("Por favor ingrese el o los bonos correspondientes al paciente: " + lineName() + abort);
        // Only bonos 1–3 are summed, leaving COVID and acute sessions out. For example, 4+4+4 = 12
        // passes against 12 line sessions. Patient kind 3 skips the comparison.
        const long bonoSessions = long(module().getLong(PAC3.SESIONESBONO1) + module().getLong(PAC3.SESIONESBONO2) +
                                       module().getLong(PAC3.SESIONESBONO3));
        if (line().getLong(FAC1.TIPOPACIENTE) != 3 && bonoSessions != line().getLong(FAC1.SESIONES))
            fail("La cantidad de sesiones prescriptas sobre el paciente: " + lineName() +
                 "|NO coinciden con el total de sesiones de los bonos ingresados  .. EL PROCESO ABORTARÁ");
        // Holds a reference into `bonos`, which is valid because both arrays live in this same
        // block.
        struct Special {
            const Bono& bono;
            long prescribed;
            const char* what;   // "como COVID-19", "como AGUDAS"
            const char* which;  // "COVID-19", "AGUDO"
        };
        const bool covid = module().getLong(PAC3.COVID19) == 1;
        const long acute = long(module().getLong(PAC3.SESIONESAGUDAS));
        if (covid || acute != 0) {
            // The COVID prescription is read from a decimal field and converted with `toLong`; the
            // acute prescription is the module's acute session count.
            const Special specials[] = {{bonos[3], long(module().getDecimal(PAC3.SESIONESC19).toLong()),
                                         "La cantidad de sesiones prescriptas como COVID-19", "COVID-19"},
                                        {bonos[4], acute, "La cantidad de sesiones detalladas como AGUDAS", "AGUDO"}};
            for (int i = 0; i < 2; ++i) {
                // Each special bono is checked only when it is in use: COVID when its flag is 1,
                // acute when it has a nonzero session count.
                if ((i == 0 && !covid) || (i == 1 && acute == 0)) continue;
                const Special& s = specials[i];
                const long sessions = long(module().getLong(s.bono.sessions));
                if (sessions != s.prescribed)
                    fail(std::string(s.what) + " sobre el paciente: " + lineName() +
                         "|NO coinciden con el total de sesiones del bono " + s.which + " .. EL PROCESO ABORTARÁ");
                // A bono with sessions needs a number, and a bono with a number needs both a date
                // and an hour.
                if (sessions > 0 && blank(s.bono.number))
                    fail(std::string("Ha especificado sesiones para el bono ") + s.which +
                         " pero no ha ingresado el nro. de bono correspondiente del paciente: " + lineName() + abort);
                if (!blank(s.bono.number) && module().getLong(s.bono.date) == 0)
                    fail(std::string("Especifique la Fecha del Bono ") + s.which + " del periodo del paciente: " +
                         lineName() + abort);
                if (!blank(s.bono.number) && module().getLong(s.bono.hour) == 0)
                    fail(std::string("Especifique la Hora del Bono ") + s.which + " del periodo del paciente: " +
                         lineName() + abort);
            }
        }
        const char* ordinals[] = {"1er.", "2do.", "3er."};
        // The same three rules are then applied to bonos 1–3, with ordinal wording used in the
        // date and hour messages.
        for (int i = 0; i < 3; ++i)
            if (module().getLong(bonos[i].sessions) > 0 && blank(bonos[i].number))
                fail(std::string("Ha especificado sesiones para el bono ") + bonos[i].label +
                     " pero no ha ingresado el nro. de bono correspondiente del paciente: " + lineName() + abort);
        for (int i = 0; i < 3; ++i)
            if (!blank(bonos[i].number) && module().getLong(bonos[i].date) == 0)
                fail(std::string("Especifique la Fecha del ") + ordinals[i] + " Bono del periodo del paciente: " +
                     lineName() + abort);
        for (int i = 0; i < 3; ++i)
            if (!blank(bonos[i].number) && module().getLong(bonos[i].hour) == 0)
                fail(std::string("Especifique la Hora del ") + ordinals[i] + " Bono del periodo del paciente: " +
                     lineName() + abort);
    }
    // This check runs whether or not the module was found, and it uses the line's coverage rather
    // than the run's.
    if (line().getLong(FAC1.CODIGOMUTUAL) == 5320 && line().getLong(FAC1.DEPARTAMENTO) == 0)
        fail("NO ha especidicado el departamento del Paciente: " + lineName() + "||EL PROCESO ABORTARÁ");
}

}  // namespace factura::type2
