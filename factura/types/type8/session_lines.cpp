// The session step prices a type-8 patient's dialysis by its kind and the coverage (and
// writes coverage 41's ambulatory, inpatient and acute lines); the treatment step writes
// the session line, or the DPCA/DPA monthly treatment and catheter lines.
#include "factura/run/billing_rules.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type8/type8_run.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type8 {

namespace {
// Message shared by the session line and by the non-peritoneal treatment write.
constexpr const char* kLineFailed = "Error al intentar actualizar Factura Cuerpo...";
constexpr const char* kNoPractice =
    "NO HA ESPECIFICADO TIPO DE PRESTACIÓN EN MODULO DEL PACIENTE - Imposible Facturar DPCA";

// True when the patient in Pacientes' buffer has the HIV or HBsAg flag at 1. Coverage 5704's
// haemodialysis uses this to switch to the special session price.
bool positive() {
    const rt::Record& p = buf(PAC);
    return p.getLong(PAC.HIVPOSITIVO) == 1 || p.getLong(PAC.HBSAGPOSITIVO) == 1;
}
}  // namespace

// A dialysis the coverage has no price for would go out at 0 and still count its patient.
std::string Type8Run::dialysisRefused() const {
    return "TIPO DE DIÁLISIS INHABILITADA PARA FACTURAR PARA ESTA COBERTURA, PACIENTE: " + name() +
           " ...EL PROCESO ABORTARÁ";
}

// amount_ is cleared first so a previous patient's amount cannot reach TRATAMIENTOTIPO8. The
// switch runs on FAC1's dialysis kind: 1 DPCA, 2 haemodialysis, 5 DPA, 6 haemodiafiltration, and
// any other kind fails the run.
void Type8Run::SESIONESTIPO8() {
    amount_ = rt::Decimal();
    switch (buf(FAC1).getLong(FAC1.TIPODIALISIS)) {
    case 1:
        peritonealAmounts(1);
        // Coverage 41 asks about inpatient and acute DPCA sessions only when the option allows
        // module lines.
        if (coverage() == 41 && modules()) coverage41Questions();
        break;
    case 2: haemodialysisAmount(); break;
    case 5: peritonealAmounts(5); break;
    case 6:
        // Coverages 25 and 7304 price kind 6 as VALORAVT times the sessions; 12 sessions at 100
        // give 1200. VAT is added only for 7304 with CONIVA marked. Under option 3, other
        // coverages leave amount_ at 0 without failing.
        if (coverage() == 25 || coverage() == 7304) {
            const bool vat = coverage() == 7304 && marked(PAC3.CONIVA);
            amount_ = price(MUT.VALORAVT) * rt::Decimal(sessions());
            if (vat) amount_ = withVat(amount_);
            buf(FAC1).set(FAC1.OTROTEXTO1, vat ? "HDF+Iva" : "HDF");
        } else if (coverage() == kIncluirSalud) {
            f_.fail("INCLUIR SALUD - 5704 ... NO FACTURA HEMODIAFILTRACIÓN .... ");
        } else if (modules()) {
            f_.fail(dialysisRefused());
        }
        break;
    default: f_.fail(dialysisRefused()); break;
    }
}

// A missing module only warns here. Billing continues at the session value.
void Type8Run::haemodialysisAmount() {
    if (readBillingModule())
        rt::message("Error al localizar MODULO del paciente: " + std::string(rt::clip(buf(PAC).getString(PAC.NOMBRE))) +
                    "||SE FACTURARÁ VALOR SESION SIN ADICIONAL DE TRANSPORTE URBANO");
    rt::Record& l = buf(FAC1);
    const rt::Decimal s(sessions());
    if (modules()) {
        switch (coverage()) {
        case kIncluirSalud:
            // sessionTotal_ also feeds ADICIONALESTIPO8's range. With RANGODESDE 13, 10 sessions
            // plus 4 chronic-inpatient give 14, so the flat IMPORTECAPITA is billed. 10 sessions
            // alone give 10 × VALORSESIONH.
            sessionTotal_ = sessions() + (marked(PAC3.CRONICOINTERNADO) ? long(buf(PAC3).getLong(PAC3.SESIONESCI)) : 0);
            amount_ = sessionTotal_ < buf(MUT).getLong(MUT.RANGODESDE) ? price(MUT.VALORSESIONH) * s
                                                                        : price(MUT.IMPORTECAPITA);
            // HIV or HBsAg positive patients replace the range price with the special per-session
            // price, on line kind 30.
            if (positive()) {
                l.set(FAC1.FACTURA, 30);
                amount_ = price(MUT.VALORSESIONESPECIAL) * s;
            }
            // The sessions are not billed, but sessionTotal_ keeps its value for the
            // chronic-inpatient lines.
            if (marked(PAC3.NOFACTURASESIONES)) amount_ = rt::Decimal();
            break;
        case 25:
            // Pediatric patients reload SESIONES from Pacientes and are priced on that count
            // rather than on `s`.
            if (buf(PAC3).getDecimal(PAC3.PEDIATRICO) != rt::Decimal()) {
                l.set(FAC1.CLAVE, "");
                l.set(FAC1.OTROTEXTO1, "PED");
                l.setFrom(FAC1.SESIONES, buf(PAC), PAC.SESIONES);
                amount_ = price(MUT.VALORSESIONALTERNATIVO) * rt::Decimal(sessions());
            } else {
                amount_ = price(MUT.VALORSESIONH) * s;
            }
            break;
        case 41: {
            // Coverage 41 writes its ambulatory line here and leaves amount_ at 0. Because of
            // that, TRATAMIENTOTIPO8 writes no second session line for it.
            const long notBilled = long(buf(PAC3).getLong(PAC3.NOFACTURASESIONES));
            if (notBilled == 0) {
                l.set(FAC1.OTROTEXTO1, "P-AMB");
                write(price(MUT.VALORSESIONH) * s, "Error al intentar actualizar Paciente Ambulatorio...");
                l.set(FAC1.OTROTEXTO1, "");
            }
            // The inpatient and acute questions follow only for NOFACTURASESIONES 0 or 1. Any
            // other mark skips them.
            if (notBilled == 0 || notBilled == 1) coverage41Questions();
            break;
        }
        // 7304 is priced after the switch, which runs even when the option excludes module lines.
        case 7304: break;
        default: f_.fail(dialysisRefused()); break;
        }
    }
    if (coverage() != 7304) return;
    const long kind = long(buf(PAC3).getLong(PAC3.TIPOMODULO));
    // Any kind other than 1 or 2 fails the run and leaves amount_ at 0.
    if (kind != 1 && kind != 2) {
        f_.fail("DEBE ESPECIFICAR SI EL PACIENTE: " + name() + " ES URBANO O INTER-URBANO ...ABORTANDO ");
        return;
    }
    // An urban patient marked SOLOKMS uses the alternative session price. withVat adds VAT only
    // when CONIVA is marked.
    const bool alternative = kind == 1 && marked(PAC3.SOLOKMS);
    amount_ = withVat(price(alternative ? MUT.VALORSESIONALTERNATIVO : MUT.VALORSESIONH) * s);
    l.set(FAC1.OTROTEXTO1, marked(PAC3.CONIVA) ? "HD+Iva" : "HD");
}

void Type8Run::peritonealAmounts(int dialysis) {
    const bool dpa = dialysis == 5;
    // items_ is cleared so catheter amounts never carry over from the previous patient.
    for (rt::Decimal& item : items_) item = rt::Decimal();
    const char* missing = dpa ? "Error al localizar Módulo del paciente - Imposible Facturar DPA"
                              : "Error al localizar Módulo del paciente - Imposible Facturar DPCA";
    // The module is reread only for DPA or coverage 7304. Otherwise it is taken as found.
    const bool reread = dpa || coverage() == 7304;
    const bool found = !reread || !readBillingModule();
    if (!found) f_.fail(missing);
    rt::Record& l = buf(FAC1);
    const rt::Fld treatment = dpa ? MUT.DPATRATAMIENTO : MUT.DPCATRATAMIENTO;
    // 7304 bills only the treatment, with VAT when marked, and skips the catheter items and the
    // practice check.
    if (coverage() == 7304) {
        if (!found) return;
        items_[0] = withVat(price(treatment));
        l.set(FAC1.OTROTEXTO1, std::string(dpa ? "DPA" : "DPCA") + (marked(PAC3.CONIVA) ? "+Iva" : ""));
        return;
    }
    // Pediatric DPCA under coverage 25 prices the treatment at VALORCATETERDL and gets its own
    // text.
    if (marked(PAC3.PRESTACION1)) {
        if (!dpa && coverage() == 25 && buf(PAC3).getDecimal(PAC3.PEDIATRICO) != rt::Decimal()) {
            items_[0] = price(MUT.VALORCATETERDL);
            l.set(FAC1.CLAVE, "");
            l.set(FAC1.OTROTEXTO1, "DPCA-PED");
        } else {
            items_[0] = price(treatment);
        }
    }
    if (marked(PAC3.PRESTACION2)) items_[1] = price(MUT.COLOCACIONCATETER);
    if (marked(PAC3.PRESTACION3)) items_[2] = price(MUT.EXTRACCIONCATETER);
    if (marked(PAC3.PRESTACION4)) items_[3] = price(MUT.RECOLOCACIONCATETER);
    // With no practice marked, all four items stay at 0 and the run fails.
    if (!marked(PAC3.PRESTACION1) && !marked(PAC3.PRESTACION2) && !marked(PAC3.PRESTACION3) &&
        !marked(PAC3.PRESTACION4))
        f_.fail(kNoPractice);
}

// True only when the user picks Yes; Yes is the dialog's default button.
bool Type8Run::confirmed(const std::string& text) {
    rt::beep();
    return rt::relabelledMessage(",SI,NO,,,,,", text, "ATENCIÓN !!!", rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo,
                                 rt::ButtonYes) == rt::ButtonYes;
}

// Coverage 41 bills the sessions its patient dialysed as an inpatient or as an acute
// patient once the user agrees to them.
void Type8Run::coverage41Questions() {
    // The patient's own session count is saved here and restored after each extra line. Later
    // steps, transport above all, then bill on it again.
    rt::Record& l = buf(FAC1);
    const long kept = sessions();
    // SESIONESC19 holds the sessions billed as inpatient: kind 21, VALORAVT per session.
    const rt::Decimal inpatient = buf(PAC3).getDecimal(PAC3.SESIONESC19);
    if (inpatient != rt::Decimal() &&
        confirmed("El paciente:  " + name() + "|Tiene declaradas: " + inpatient.normalized().toString() +
                  " sesiones como INTERNADO..Se facturarán las mismas||Está Ud. de acuerdo?")) {
        l.set(FAC1.FACTURA, 21);
        l.set(FAC1.OTROTEXTO1, "P-INT");
        l.set(FAC1.SESIONES, inpatient.toLong());
        write(price(MUT.VALORAVT) * inpatient, "Error al intentar actualizar Paciente Internado...");
        l.set(FAC1.SESIONES, kept);
        l.set(FAC1.OTROTEXTO1, "");
    }
    const long acute = long(buf(PAC3).getLong(PAC3.SESIONESAGUDAS));
    if (acute > 0 && confirmed("El paciente:  " + name() + "|Tiene declaradas: " + std::to_string(acute) +
                               " sesiones AGUDAS..Se facturarán las mismas||Está Ud. de acuerdo?")) {
        // Acute sessions go out as kind 13 at VALORSESIONAGUDO. This branch puts the line kind
        // back to 0 afterwards.
        l.set(FAC1.FACTURA, 13);
        l.set(FAC1.OTROTEXTO1, "AGs");
        l.set(FAC1.SESIONES, acute);
        write(price(MUT.VALORSESIONAGUDO) * rt::Decimal(acute), "Error al intentar actualizar SESIONES AGUDAS...");
        l.set(FAC1.SESIONES, kept);
        l.set(FAC1.OTROTEXTO1, "");
        l.set(FAC1.FACTURA, 0);
    }
}

// The dialysis kind comes from Pacientes here, not from the line buffer.
void Type8Run::TRATAMIENTOTIPO8() {
    rt::Record& l = buf(FAC1);
    const bool salud = coverage() == kIncluirSalud;
    // 5704 writes them only when its sessions are billed (0), not for any other mark.
    const bool notBilled = buf(PAC3).getLong(PAC3.NOFACTURASESIONES) != 0;
    const int dialysis = int(buf(PAC).getLong(PAC.TIPODIALISIS));
    // Coverage 5704 writes amount_, even at 0, whenever its sessions are billed. Other coverages
    // write only a non-zero amount on a run not stopped. lineMark_ is set whenever module lines
    // are allowed, even with no line written.
    if (dialysis != 1 && dialysis != 5) {
        if (!modules()) return;
        if (salud) {
            if (!notBilled) write(amount_, kLineFailed);
        } else if (amount_ != rt::Decimal() && !f_.stopped()) {
            l.set(FAC1.FACTURA, 0);
            write(amount_, kLineFailed);
        }
        lineMark_ = true;
        return;
    }
    static const char* const failures[] = {
        "Error al intentar actualizar Factura Cuerpo (TRATAMIENTO MENSUAL)...",
        "Error al intentar actualizar Factura Cuerpo (COLOCACIÓN CATETER)...",
        "Error al intentar actualizar Factura Cuerpo (EXTRACCIÓN CATETER)...",
        "Error al intentar actualizar Factura Cuerpo (RECOLOCACIÓN CATETER)...",
    };
    // Each non-zero item gets its own line kind. DPCA 1 gives 1, 11, 12 and 13; DPA 5 gives 5, 51,
    // 52 and 53.
    for (int i = 0; i < 4; ++i) {
        if (items_[i] == rt::Decimal()) continue;
        l.set(FAC1.TIPODIALISIS, i == 0 ? dialysis : dialysis * 10 + i);
        if (!modules()) continue;
        if (salud) {
            if (!notBilled) write(items_[i], failures[i]);
        } else if (!f_.stopped()) {
            l.set(FAC1.FACTURA, 0);
            write(items_[i], failures[i]);
        }
        lineMark_ = true;
    }
    // The catheter lines' kinds stay on their lines: what follows bills the patient's own
    // dialysis (his transport above all).
    l.set(FAC1.TIPODIALISIS, dialysis);
}

}  // namespace factura::type8
