// FACTMYS_TIPO2 and FACTMYS_COMP: the invoices of coverages 5001 and 5002, original and
// complement. Per patient the checks of the special billing module (each failed one shows
// its message, marks the run and lets it go on), the correction of the first dialysis
// date, one dialysis line, the acute sessions when the user bills them, and the transport.
#include "factura/run/discharge_rows.h"
#include "factura/run/driver_steps.h"
#include "factura/run/engines.h"
#include "factura/types/type2/amounts.h"
#include "factura/types/type2/buffers.h"
#include "factura/run/run_windows.h"
#include "factura/run/patient_scan.h"
#include "factura/run/patient_rules.h"
#include "records/fact_cab.h"
#include "records/profesionales.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace factura::type2 {

namespace {

// Bills dialysis patients for one run. FactMys is registered under two names with a complement
// flag and hands each patient of the centre to a single MysRun, which sends active patients
// through active() and discharged ones through discharged(). Both paths read the patient's special
// billing module row, copy its fields onto the shared invoice line through a fixed sequence of
// checks, then write the dialysis line, any acute sessions and the transport. The module, coverage
// and line records are shared, so moduleRow must run before any step that reads module(). At
// close, FactMys copies the last unit and transport prices into the header.
const rt::Record& patient() { return rt::fileOf(PAC).rec(); }
const rt::Record& coverageRow() { return rt::fileOf(MUT).rec(); }
// Both month and year must match, so the same month of another year gives false.
bool sameMonth(long a, long b) { return rt::monthOf(a) == rt::monthOf(b) && rt::yearOf(a) == rt::yearOf(b); }
// Every price goes through here and is rounded to two decimals before any multiplication.
rt::Decimal money(const rt::Record& r, rt::Fld f) { return r.getDecimal(f).rescaled(2); }

class MysRun {
public:
    // The period is copied once, so every date check compares against its value at construction.
    MysRun(RunFrame& f, bool complement) : f_(f), complement_(complement), period_(f.vars().period) {}

    const rt::Decimal& lastUnit() const { return lastUnit_; }
    const rt::Decimal& lastTransport() const { return lastTransport_; }

    // Complement and original run the module checks in different orders, which changes the order
    // of their messages. The complement also loads the original's sessions first and does not
    // preset the practice key. dateTest must follow firstDialysis because it reads the date from
    // the line. writeDialysis must come before transport, which bills the sessions it saves.
    void active() {
        startLine("1");
        professional();
        dpcaSessions();
        if (complement_) {
            sameSessions();
            moduleRow(false);
            patientType();
            billingControl();
            firstDialysis();
            inpatient();
        } else {
            moduleRow(true);
            patientType();
            inpatient();
            billingControl();
            firstDialysis();
        }
        dateTest();
        dialysisLine(false);
        writeDialysis();
        acuteSessions();
        transport(true);
    }

    void discharged() {
        // A patient with no discharge row, or whose discharge month is below the period, gets no
        // line.
        const DischargeRow d = lastDischargeRow();
        if (!d.found || d.month < period_) return;
        // Discharge codes 1 through 6 mark the line "3"; any other code, 7 for example, marks it
        // "4".
        startLine(d.code >= 1 && d.code <= 6 ? "3" : "4");
        professional();
        dpcaSessions();
        if (complement_) {
            moduleRow(false);
            inpatient();
            sameSessions();
            // The complement sets the practice key here, after loading the module row without
            // presetting it.
            line().set(FAC1.CLAVE, "270101");
            patientType();
            billingControl();
            firstDialysis();
        } else {
            moduleRow(true);
            patientType();
            billingControl();
            firstDialysis();
            inpatient();
        }
        dateTest();
        // With the complement flag, an acute patient's text is "AG" instead of "PA".
        dialysisLine(complement_);
        // A discharge in the billing month itself with nothing billed stops once the checks and
        // the amount are done. No dialysis, acute or transport line is written.
        if (d.month == period_ && d.billed == 0) return;
        writeDialysis();
        // The original bills the transport before the acute sessions. It keeps the earlier
        // transport price when this patient has none.
        if (complement_) {
            acuteSessions();
            transport(true);
        } else {
            transport(false);
            acuteSessions();
        }
    }

private:
    // Callers do not return after a failure, so the later steps still run on the same line and may
    // add more messages.
    void fail(const std::string& text) {
        f_.fail(text);
    }

    // The unit price is reset so that a patient whose dialysis line sets none leaves zero for the
    // header.
    void startLine(const char* otroTexto3) {
        f_.startLine();
        line().set(FAC1.OTROTEXTO3, otroTexto3);
        lastUnit_ = rt::Decimal();
    }

    // The professional is looked up by the doctor the patient declares. The test runs on the
    // line's field after the copy, so a found professional with a blank registration also fails.
    void professional() {
        const auto& PRO1 = rec::Profesionales();
        auto& pros = rt::fileOf(PRO1);
        pros.rec().clear();
        pros.rec().setFrom(PRO1.CODINTERNO, patient(), PAC.MEDICODECLARA);
        if (pros.get(PRO1.KeyCodigoInterno) == 0)
            line().setFrom(FAC1.OTROTEXTOLARGO, pros.rec(), PRO1.MATRICULA);
        else
            pros.rec().clear();
        rt::clearError();
        if (rt::clip(line().getString(FAC1.OTROTEXTOLARGO)).empty())
            fail("No se ha hallado el Nro de MP del Profesional: " +
                 std::string(rt::clip(pros.rec().getString(PRO1.NOMBRE))) + " El proceso abortará");
    }

    void dpcaSessions() {
        if (auto refusal = dpcaRefusal(1)) fail(*refusal);
    }

    // MISMASESIONESORIGINAL: the sessions of the patient's first original line of the period.
    void sameSessions() {
        // Only when the vars flag is exactly 1 are the sessions taken from the patient's first
        // original line.
        if (f_.vars().mismasSesionesOriginal != 1) return;
        sessionsOfOriginal(f_.vars().coverage, f_.vars().centre, period_, OriginalLine::First);
    }

    // The row is keyed by coverage, affiliate number, letter and centre, all taken from the
    // patient. After a miss the key is written again, so the later checks read a cleared row that
    // holds only that key.
    void moduleRow(bool presetPractice) {
        auto& modules = rt::fileOf(PAC3);
        auto keyed = [&] {
            module().clear();
            module().setFrom(PAC3.CODIGOMUTUAL, patient(), PAC.CODIGOMUTUAL);
            module().setFrom(PAC3.NROAFILIADO, patient(), PAC.NROAFILIADO);
            module().setFrom(PAC3.LETRA, patient(), PAC.LETRA);
            module().setFrom(PAC3.CODIGOCENTRO, patient(), PAC.CODIGOCENTRO);
        };
        keyed();
        const bool found = modules.get(PAC3.KeyMutualAfiCentro) == 0;
        rt::clearError();
        if (!found) {
            keyed();
            fail("No se ha hallado el Módulo Especial de Facturación del paciente: " + lineName() + " ABORTANDO...");
        }
        // dialysisLine may overwrite this preset key, depending on the patient's kind.
        if (presetPractice) line().set(FAC1.CLAVE, "270101");
    }

    // TIPOALTA, DISTANCIATOPE and MPEFECTOR are copied to the line whether or not TIPOMODULO is
    // set.
    void patientType() {
        if (module().getLong(PAC3.TIPOMODULO) == 0)
            fail("No ha especificado TIPO DE PACIENTE (MÓDULO ESPECIAL DE FACTURACIÓN) del paciente: " + lineName());
        else
            line().setFrom(FAC1.OTRONUMAUX1, module(), PAC3.TIPOMODULO);
        line().setFrom(FAC1.TIPOTRASLADO, module(), PAC3.TIPOALTA);
        line().setFrom(FAC1.OTRONUMAUX2, module(), PAC3.DISTANCIATOPE);
        line().setFrom(FAC1.OTRONUMAUX3, module(), PAC3.MPEFECTOR);
    }

    // Only module type 2 is checked, and for it DISTANCIATOPE and MPEFECTOR hold the admission and
    // discharge dates. Every test runs, so one patient can collect several messages.
    void inpatient() {
        if (module().getLong(PAC3.TIPOMODULO) != 2) return;
        const long in = long(module().getLong(PAC3.DISTANCIATOPE));
        const long out = long(module().getLong(PAC3.MPEFECTOR));
        const std::string opening = "Ha especificado que el Paciente:  " + lineName() + " se encuentra internado, pero ";
        if (in == 0 || out == 0) fail(opening + "ha omitido detallar las fechas de Ingreso/Egreso de la internación");
        if (!sameMonth(in, period_))
            fail(opening + "la fecha de Ingreso de la internación NO coincide con el periodo a facturar");
        if (!sameMonth(out, period_))
            fail(opening + "la fecha de Egreso de la internación NO coincide con el periodo a facturar");
        if (in > out) fail("La fecha de INGRESO de la internación no puede ser mayor que la fecha de EGRESO");
        if (module().getLong(PAC3.TIPOALTA) == 0) fail(opening + "no se determinado el tipo de internación");
    }

    void billingControl() {
        if (rt::clip(module().getString(PAC3.CODIGOHABILITACION)).empty())
            fail("No ha ingresado el CONTROL DE FACTURACIÓN (MÓDULO ESPECIAL DE FACTURACIÓN) del paciente: " + lineName());
        else
            line().setFrom(FAC1.OTROTEXTO2, module(), PAC3.CODIGOHABILITACION);
    }

    void firstDialysis() {
        if (module().getLong(PAC3.FECHAPRIMERADIALISIS) == 0)
            fail("No ha ingresado la fecha de la 1ra. diálisis del periodo(MÓDULO ESPECIAL DE FACTURACIÓN) del "
                 "paciente: " +
                 lineName());
        else
            line().setFrom(FAC1.FECHAPRIMERADIALISIS, module(), PAC3.FECHAPRIMERADIALISIS);
    }

    // The date correction: abort, or a new date of the period stored in the module (inside
    // the run's transaction, so a rolled-back run takes it back too).
    void dateTest() {
        // A zero date, or a date in another month, asks the user. Abort fails the run with no
        // text. Corregir opens the date window; the date it leaves in nuevaFecha replaces both the
        // module field and the line field, and the module row fetched by moduleRow is then written
        // back.
        const long date = long(line().getLong(FAC1.FECHAPRIMERADIALISIS));
        if (date != 0 && sameMonth(date, period_)) return;
        rt::message("La Fecha de la Primera diálisis|NO coincide con el Periodo|de Facturación, Paciente:|" + lineName());
        const int answer = ask("Ud Desea:", "ATENCION", ",,,Abortar,Corregir,,,", rt::ButtonAbort | rt::ButtonRetry,
                               rt::ButtonAbort);
        if (answer == rt::ButtonAbort) {
            f_.fail({});
        } else if (answer == rt::ButtonRetry) {
            f_.windows().CAMBIAFECHAS(f_.vars(), period_, date, line().getString(FAC1.NOMBRE));
            const long corrected = f_.vars().nuevaFecha;
            module().set(PAC3.FECHAPRIMERADIALISIS, corrected);
            line().set(FAC1.FECHAPRIMERADIALISIS, corrected);
            if (rt::fileOf(PAC3).put() != 0) fail("Error al actualizar Fecha...EL PROCESO SE ABORTARÁ...");
            rt::clearError();
        }
    }

    // VAT applies only when both the coverage and the patient's module set FACTURAIVA to 1.
    bool vatApplies() const {
        return coverageRow().getLong(MUT.FACTURAIVA) == 1 && module().getLong(PAC3.FACTURAIVA) == 1;
    }
    // When VAT applies, the line gets IVA 1 and the given text, and the coverage's IMPORTE3 is
    // added as a percentage. Otherwise the amount passes through and the line is left alone.
    rt::Decimal withVat(const rt::Decimal& amount, const char* text) {
        if (!vatApplies()) return amount;
        line().set(FAC1.OTROTEXTO1, text);
        line().set(FAC1.IVA, 1);
        return plusPercent(amount, coverageRow().getDecimal(MUT.IMPORTE3));
    }

    // The VAT text and flag are cleared first so the reused line does not keep an earlier
    // patient's values. Kind 1 splits by dialysis type: 1 and 5 are peritoneal, 2 bills the
    // session price times sessions, and any other type fails. Kind 3 bills the acute price times
    // sessions. Any other kind fails with amount_ at zero.
    void dialysisLine(bool dischargedComplement) {
        rt::Record& l = line();
        l.set(FAC1.OTROTEXTO1, "");
        l.set(FAC1.IVA, 0);
        const long sessions = long(l.getLong(FAC1.SESIONES));
        amount_ = rt::Decimal();
        const int kind = int(patient().getLong(PAC.TIPOPACIENTE));
        if (kind == 1) {
            const int type = int(patient().getLong(PAC.TIPODIALISIS));
            if (type == 1 || type == 5) {
                peritoneal(type == 1 ? "DPCA" : "DPA", type == 1 ? MUT.DPCATRATAMIENTO : MUT.DPATRATAMIENTO);
            } else if (type == 2) {
                // When the coverage row is not found, the amount stays zero and the key is not
                // changed.
                if (!readCoverage()) return;
                l.set(FAC1.CLAVE, "270102");
                // Here VAT goes on the unit before multiplying, and the taxed unit is what the
                // header receives. For example, 12 sessions at 50.00 give 600.00 before VAT.
                const rt::Decimal value = withVat(money(coverageRow(), MUT.VALORSESIONH), "c/IVA");
                amount_ = value * rt::Decimal(sessions);
                lastUnit_ = value;
            } else {
                fail("EL TIPO DE DIÁLISIS DEL PACIENTE: " + lineName() +
                     " NO ESTÁ CONTEMPLADO COMO POSIBLE TIPO DE FACTURACIÓN...ABORTANDO");
            }
        } else if (kind == 3) {
            l.set(FAC1.CLAVE, "270101");
            const rt::Decimal acute = money(coverageRow(), MUT.VALORSESIONAGUDO);
            const std::string text = dischargedComplement ? "AG" : "PA";
            l.set(FAC1.OTROTEXTO1, text);
            // Here VAT goes on the total, and the text becomes "AG+IVA" or "PA+IVA". lastUnit_
            // keeps the untaxed price.
            amount_ = withVat(acute * rt::Decimal(sessions), (text + "+IVA").c_str());
            lastUnit_ = acute;
        } else {
            fail("EL TIPO especificado sobre el PACIENTE: " + lineName() +
                 " NO ESTÁ CONTEMPLADO COMO POSIBLE TIPO DE FACTURACIÓN...ABORTANDO");
        }
    }

    // Only coverages 5001 and 5002 are accepted. The four flags are tried in order and the first
    // one set to 1 picks the price, so the treatment wins over the catheter items. With no flag
    // set, amount_ stays zero and both the missing-treatment and the zero-amount messages appear.
    void peritoneal(const char* type, rt::Fld treatment) {
        const int coverage = f_.vars().coverage;
        if (coverage != 5001 && coverage != 5002) {
            fail("SE HA ESPECIFICADO QUE EL PACIENTE: " + lineName() + " ES " + type + "... SIN CONVENIO.. ABORTANDO");
            return;
        }
        line().set(FAC1.CLAVE, "270104");
        const std::pair<rt::Fld, rt::Fld> items[] = {{PAC3.PRESTACION1, treatment},
                                                     {PAC3.PRESTACION2, MUT.COLOCACIONCATETER},
                                                     {PAC3.PRESTACION3, MUT.EXTRACCIONCATETER},
                                                     {PAC3.PRESTACION4, MUT.RECOLOCACIONCATETER}};
        bool chosen = false;
        for (const auto& [flag, value] : items) {
            if (module().getLong(flag) != 1) continue;
            amount_ = money(coverageRow(), value);
            chosen = true;
            break;
        }
        if (!chosen)
            fail("El Paciente: " + lineName() + " es " + type +
                 ", pero ha omitido seleccionar el tratamiento ... EL PROCESO ABORTARÁ");
        if (amount_.isZero())
            fail("El Paciente: " + lineName() + " es " + type +
                 ", el tratamiento especificado carece de importe de facturación... EL PROCESO ABORTARÁ");
        else
            amount_ = withVat(amount_, "c/IVA");
    }

    bool readCoverage() {
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, f_.vars().coverage);
        const bool found = coverages.get(MUT.KeyCodigoMutual) == 0;
        rt::clearError();
        return found;
    }

    // Sessions are saved after the write because acuteSessions reuses the line and overwrites
    // SESIONES with its own count.
    void writeDialysis() {
        line().set(FAC1.IMPORTE, amount_);
        f_.writeLine(amount_, "Error al intentar actualizar Factura Cuerpo...");
        line().set(FAC1.OTROTEXTO1, "");
        sessions_ = long(line().getLong(FAC1.SESIONES));
    }

    // Runs only for a positive count that the user agrees to bill. This line gets FACTURA 5 and no
    // VAT; for example, 3 sessions at 40.00 give 120.00.
    void acuteSessions() {
        const long acute = long(module().getLong(PAC3.SESIONESAGUDAS));
        if (acute <= 0) return;
        if (ask("Ha especificado SESIONES AGUDAS sobre el paciente: " + lineName() + "|Desea facturar las mismas?",
                "ATENCIÓN !!!", ",SI;Facturar,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
            return;
        rt::Record& l = line();
        l.set(FAC1.OTROTEXTO1, "Ses.AGs");
        l.set(FAC1.CLAVE, "270101");
        const rt::Decimal amount = money(coverageRow(), MUT.VALORSESIONAGUDO) * rt::Decimal(acute);
        l.set(FAC1.IMPORTE, amount);
        l.set(FAC1.SESIONES, acute);
        l.set(FAC1.FACTURA, 5);
        f_.writeLine(amount, "Error al intentar actualizar Factura Cuerpo / Diálisis Agudas...");
    }

    // The transport is billed with the patient's dialysis sessions, not the acute ones.
    void transport(bool clearUnit) {
        // IMPORTE, the text and the VAT flag are cleared first. Billing needs FACTURATRASLADOS
        // exactly 1, module type 1, patient kind 1 and a positive distance.
        rt::Record& l = line();
        l.set(FAC1.IMPORTE, 0);
        l.set(FAC1.OTROTEXTO1, "");
        l.set(FAC1.IVA, 0);
        if (clearUnit) lastTransport_ = rt::Decimal();
        const rt::Decimal distance = module().getDecimal(PAC3.DISTANCIA);
        if (coverageRow().getDecimal(MUT.FACTURATRASLADOS) != rt::Decimal(1) || module().getLong(PAC3.TIPOMODULO) != 1 ||
            patient().getLong(PAC.TIPOPACIENTE) != 1 || !(distance > rt::Decimal()))
            return;
        l.set(FAC1.CLAVE, "559901");
        l.set(FAC1.SESIONES, sessions_);
        rt::Decimal amount;
        // With SOLOKMS 1 the price is per kilometre over a round trip: 15 km, 12 sessions and 2.00
        // give 15 × 2 × 12 × 2.00 = 720.00. Otherwise a flat price per session applies.
        if (module().getLong(PAC3.SOLOKMS) == 1) {
            const rt::Decimal km = money(coverageRow(), MUT.VALORSESIONALTERNATIVO);
            amount = distance * rt::Decimal(2) * rt::Decimal(sessions_) * km;
            l.set(FAC1.FACTURA, 3);
            l.set(FAC1.AUX9, km);
            lastTransport_ = km;
        } else {
            const rt::Decimal perSession = money(coverageRow(), MUT.KMVALOR);
            amount = perSession * rt::Decimal(sessions_);
            l.set(FAC1.FACTURA, 4);
            l.set(FAC1.AUX9, perSession);
            lastTransport_ = perSession;
        }
        // The unit price is kept for the header even when the rounded, taxed amount is zero and no
        // line is written.
        amount = withVat(amount.rescaled(2), "c/IVA");
        if (amount.isZero()) return;
        l.set(FAC1.IMPORTE, amount);
        f_.writeLine(amount, "Error al intentar actualizar Factura Cuerpo...");
    }

    RunFrame& f_;
    bool complement_;
    long period_;
    rt::Decimal amount_;
    rt::Decimal lastUnit_;
    rt::Decimal lastTransport_;
    long sessions_ = 0;
};

class FactMys : public Engine {
public:
    explicit FactMys(bool complement) : complement_(complement) {
        spec_ = complement ? EngineSpec::complementOf("FACTMYS_COMP") : EngineSpec::original("FACTMYS_TIPO2");
        spec_.extraFiles = {&rec::Profesionales(), &rec::PacModul()};
        spec_.onFailure = OnFailure::StopAndKeepWriting;
        spec_.loginMessage = complement ? "Error al intentar loguear tablas para facturar Complemento..."
                                        : "Error al loguear tablas para facturar...";
        spec_.headerMessage = complement ? "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR"
                                         : "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS "
                                           "SIN NUMERAR...";
    }
    const EngineSpec& spec() const override { return spec_; }

    // One MysRun serves every patient, so the prices it hands over are those of the last patient
    // that set them. Active is tested before discharged, and a patient that is neither is skipped.
    void billPatients(RunFrame& f) override {
        MysRun run(f, complement_);
        const long centre = f.vars().centre;
        forEachPatient(f, complement_, [&] {
            if (isActive(centre))
                run.active();
            else if (isDischarged(centre))
                run.discharged();
        });
        lastUnit_ = run.lastUnit();
        lastTransport_ = run.lastTransport();
    }

    void closeHeader(RunFrame& f) override {
        // The coverage read again at the end: gone meanwhile, the run is undone (the
        // complement says nothing of it).
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, f.vars().coverage);
        if (coverages.get(MUT.KeyCodigoMutual) != 0) {
            rt::clearError();
            // Only the original gives a message; the complement fails with empty text.
            f.fail(complement_ ? "" : "Error al localizar Cobertura ... ABORTANDO");
        }
        const auto& FAC = rec::FactCab();
        rt::Record& h = f.header().rec();
        // IMPORTEMODULO gets the last dialysis unit price and REAL1 gets the last transport price.
        h.set(FAC.IMPORTEMODULO, lastUnit_);
        h.set(FAC.REAL1, lastTransport_);
        // The update number passes through a SHORT on its way to the header.
        h.set(FAC.NROACTUALIZACION, static_cast<long long>(static_cast<short>(h.getLong(FAC.NROACTUALIZACION))));
    }

private:
    bool complement_;
    EngineSpec spec_;
    rt::Decimal lastUnit_;
    rt::Decimal lastTransport_;
};

// Each engine name builds a fresh FactMys: the first with the complement off, the second with it
// on.
const EngineRegistration kOriginal("FACTMYS_TIPO2", [] { return std::make_unique<FactMys>(false); });
const EngineRegistration kComplement("FACTMYS_COMP", [] { return std::make_unique<FactMys>(true); });

}  // namespace

}  // namespace factura::type2
