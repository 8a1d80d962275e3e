// IMPORTESTIPO2: the amounts of the patient's month by dialysis type, the acute lines of
// haemodialysis patients and, for coverage 5320, the billed amount of each voucher.
#include <initializer_list>

#include "factura/run/run_frame.h"
#include "factura/types/type2/buffers.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/number_text.h"
#include "factura/types/type2/type2_run.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace factura::type2 {

namespace {

// The label an item leaves in the line as it is priced; the last item's stands for the
// lines that keep the line's code. Null: the item leaves the code as it was.
const char* itemLabel(bool dpa, int i, int c, bool vat, bool hiv) {
    // Without VAT, 5004 takes the numeric codes for DPCA Treatment to Replacement and for DPA
    // Extraction and Replacement. With VAT, only DPA gets them.
    if (c == 5004 && (vat ? dpa : true)) {
        static const char* const dpcaCodes[] = {"270202", "270201", "270204", "270203"};
        if (i == Extraction || i == Replacement || (!dpa && i <= Replacement)) return dpcaCodes[i];
    }
    static const char* const dpcaVat[] = {"DPCA+IVA", "DPCACC+IVA", "DPCAEC+IVA", "DPCARC+IVA", "DPCAST+IVA", "DPCAM3+IVA"};
    static const char* const dpcaPlain[] = {nullptr, "DPCA-CC", "DPCA-EC", "DPCA-RC", nullptr, nullptr};
    static const char* const dpaVat[] = {nullptr, "DPA-CC+IVA", "DPA-EC+IVA", nullptr, "DPACST+IVA", "DPACM3+IVA"};
    static const char* const dpaPlain[] = {"DPA", "DPA-CC", "DPA-EC", nullptr, nullptr, nullptr};
    // The PE2 label goes to Extraction for HIV patients with VAT (hiv already implies 7307) and
    // for any 7307 patient without VAT.
    if (!dpa && i == Extraction && (vat ? hiv : c == 7307)) return "DPCAPE2IVA";
    if (!dpa && i == Replacement && c == 7307) return "DPCAMI+IVA";
    // The table is chosen by DPA and VAT and indexed by item: DPCA with VAT on Placement gives
    // "DPCACC+IVA".
    return (dpa ? (vat ? dpaVat : dpaPlain) : (vat ? dpcaVat : dpcaPlain))[i];
}

}  // namespace


// All per-patient amounts and codes are reset so that one patient's items, HIV surcharges or kept
// codes cannot reach the next. The routine then dispatches on the patient's dialysis type: 1 DPCA,
// 2 HD, 5 DPA, 6 HDF; any other type fails.
void Type2Run::IMPORTESTIPO2() {
    items_.fill({});
    hivItems_.fill({});
    acuteHiv_ = chronicHiv_ = {};
    keptCode_.clear();
    sessionRuleCode_.clear();
    line().set(FAC1.FACTURA, 0);
    switch (rt::fileOf(PAC).rec().getLong(PAC.TIPODIALISIS)) {
    case 1: IMPORTESDPCA(false); break;
    case 2: IMPORTESHD(); break;
    case 5: IMPORTESDPCA(true); break;
    case 6: IMPORTESHDF(); break;
    default:
        fail("EL TIPO DE DIÁLISIS DEL PACIENTE NO ESTÁ CONTEMPLADO COMO POSIBLE TIPO DE FACTURACIÓN...ABORTANDO");
    }
}

// The key is set before the coverage is checked, so an unknown coverage leaves the key with all
// items at zero. Each flagged item is priced, and its label is written into CLAVE as it goes, so
// the last flagged item's label stays.
void Type2Run::IMPORTESDPCA(bool dpa) {
    rt::Record& l = line();
    const bool found = readCoverage();
    const Patient p = patient();
    const Prices m = pricesOf(mut());
    const int c = p.coverage;
    const long sub = long(module().getLong(PAC3.SESIONESPP));
    if (dpa) {
        l.set(FAC1.OTROTEXTO1, "");
        // SESIONESPP 0 gives "DPA", 1 gives "DPA PP" and 2 gives "DPA/2", with "+IVA" added for
        // VAT patients.
        std::string code = sub >= 2 ? "DPA/" + std::to_string(sub) : (sub == 1 ? "DPA PP" : "DPA");
        if (p.vat) code += "+IVA";
        l.set(FAC1.CLAVE, code);
    } else {
        l.set(FAC1.CLAVE, sub >= 1 ? "270104" : "DPCA");
    }
    // Kept so that itemLines can restore the key after the transport lines.
    keptCode_ = l.getString(FAC1.CLAVE);
    if (!found) return;

    const bool hiv = c == 7307 && p.hivPositive;
    const bool paedCoverage = paediatricCoverage(c);
    const rt::Fld flags[] = {PAC3.PRESTACION1, PAC3.PRESTACION2, PAC3.PRESTACION3,
                             PAC3.PRESTACION4, PAC3.CAMBIOSET,   PAC3.NOFACTURASESIONES};
    // values lines up with flags by item index.
    const rt::Decimal values[] = {money(dpa ? MUT.DPATRATAMIENTO : MUT.DPCATRATAMIENTO), money(MUT.COLOCACIONCATETER),
                                  money(MUT.EXTRACCIONCATETER), money(MUT.RECOLOCACIONCATETER),
                                  money(MUT.VALORSESIONESPECIAL), money(MUT.VALORAVT)};
    const bool altPlacement = !dpa && oneOf(c, {7309, 7317, 7318});
    for (int i = Treatment; i <= Control; ++i) {
        // Only items whose module flag is non-zero are priced.
        if (module().getLong(flags[i]) == 0) continue;
        rt::Decimal value = values[i];
        // DPCA placement of 7309, 7317 and 7318 uses the alternative catheter value; with VAT, the
        // HIV check below leaves this case out.
        if (i == Placement && altPlacement) value = money(MUT.VALORCATETERALTERNATIVO);
        if (dpa && !p.vat && i == Extraction && oneOf(c, {7319, 7329})) value = money(MUT.VALORCATETERALTERNATIVO);
        // DPA Replacement reads the module's PEDIATRICO as non-zero instead of the Patient flag.
        const bool patientPaed = (dpa && i == Replacement) ? !module().getDecimal(PAC3.PEDIATRICO).isZero()
                                                            : p.paediatric;
        bool paedRule = false;
        // The paediatric rule covers only Treatment to Replacement of paediatric coverages.
        // Extraction further needs a listed coverage, or VAT for DPA.
        if (i <= Replacement && paedCoverage) {
            if (i == Extraction)
                paedRule = patientPaed && (dpa ? oneOf(c, {7308, 7319, 7324, 7328, 7330}) || p.vat
                                               : oneOf(c, {7324, 7328, 7330, 7352}));
            else
                paedRule = patientPaed;
        }
        if (p.vat) {
            l.set(FAC1.IVA, 1);
            // With VAT, DPA bills set change and control only for 7307.
            if (dpa && i >= SetChange && c != 7307) continue;
            items_[i] = item(value, paedRule, true, m);
            if (hiv && !(i == Placement && altPlacement))
                hivItems_[i] = plusPercent(percentOf(value, m.hiv), m.vat);
        } else {
            if (i >= SetChange) continue;  // computed after the items
            items_[i] = item(value, paedRule, false, m);
            if (hiv) hivItems_[i] = percentOf(value, m.hiv).rescaled(2);
            // For 5004 DPCA outside the paediatric set, each priced item copies the same
            // enablement code.
            if (!dpa && c == 5004 && !paedCoverage) l.setFrom(FAC1.OTROTEXTO2, module(), PAC3.CODIGOHABILITACION);
        }
        if (const char* label = itemLabel(dpa, i, c, p.vat, hiv)) l.set(FAC1.CLAVE, label);
        if (paedRule) l.set(FAC1.OTROTEXTO1, "PED");
        // DPA without VAT on a paediatric coverage labels Treatment and Placement PED even when
        // the patient is not paediatric.
        if (dpa && !p.vat && paedCoverage && (i == Treatment || i == Placement)) l.set(FAC1.OTROTEXTO1, "PED");
    }
    if (!p.vat) {
        // DPA has no session rule.
        if (c == 5320 && p.specialMark && !dpa) {
            if (module().getLong(PAC3.CATETERDL) != 0) {
                items_[SessionRule] = money(MUT.VALORSESIONCI) * rt::Decimal(p.sessions);
                sessionRuleCode_ = "270110";
            } else {
                items_[SessionRule] = money(MUT.VALORAVT);
                sessionRuleCode_ = "270106";
            }
            l.set(FAC1.CLAVE, sessionRuleCode_);
        }
        // Without VAT, the loop skipped set change and control, so 7307 bills them here at their
        // plain values, with the HIV surcharge rounded to the cent.
        if (c == 7307) {
            const rt::Fld later[] = {PAC3.CAMBIOSET, PAC3.NOFACTURASESIONES};
            for (int i = SetChange; i <= Control; ++i) {
                if (module().getLong(later[i - SetChange]) == 0) continue;
                items_[i] = values[i];
                if (!dpa) l.set(FAC1.CLAVE, i == SetChange ? "DPCA-ST" : "DPCA-M3");
                if (hiv) hivItems_[i] = percentOf(values[i], m.hiv).rescaled(2);
            }
        }
        // Without VAT, this is the only way 5006 gets a Control amount.
        if (c == 5006 && module().getLong(PAC3.NOFACTURASESIONES) != 0) items_[Control] = money(MUT.VALORCATETERALTERNATIVO);
    }
    if (dpa) l.setFrom(FAC1.AUX9, module(), PAC3.DISTANCIA);
}

void Type2Run::IMPORTESHDF() {
    rt::Record& l = line();
    readCoverage();
    const SessionLine s = haemodiafiltration(patient(), pricesOf(mut()));
    l.set(FAC1.CLAVE, s.code);
    // An empty text leaves OTROTEXTO1 as it was; IVA is likewise only ever set, never cleared.
    if (!s.text.empty()) l.set(FAC1.OTROTEXTO1, s.text);
    if (s.withVat) l.set(FAC1.IVA, 1);
    l.set(FAC1.IMPORTE, s.amount);
    chronicHiv_ = s.chronicHivPerSession;
}

void Type2Run::IMPORTESHD() {
    rt::Record& l = line();
    // An unknown coverage leaves the line as prepareLine left it.
    if (!readCoverage()) return;
    const Patient p = patient();
    const SessionLine s = haemodialysis(p, pricesOf(mut()));
    l.set(FAC1.CLAVE, s.code);
    if (!s.text.empty()) l.set(FAC1.OTROTEXTO1, s.text);
    if (s.withVat) l.set(FAC1.IVA, 1);
    l.set(FAC1.IMPORTE, s.amount);
    acuteHiv_ = s.acuteHivPerSession;
    chronicHiv_ = s.chronicHivPerSession;
    // 5320 stores each voucher's billed amount in the module and returns without acute lines.
    // Session vouchers get the session value x their sessions, so 400.00 x 3 gives 1200.00. The
    // COVID voucher gets the special value x COVID sessions when COVID19 is 1, and the acute
    // voucher gets the acute value x acute sessions.
    if (coverage_ == 5320) {
        struct Bono {
            rt::Fld number, amount;
            rt::Decimal value;
        };
        const rt::Decimal special = money(MUT.VALORSESIONESPECIAL);
        const Bono bonos[] = {
            {PAC3.NROBONO1, PAC3.IMPORTEBONO1, s.sessionValue * rt::Decimal(module().getLong(PAC3.SESIONESBONO1))},
            {PAC3.NROBONO2, PAC3.IMPORTEBONO2, s.sessionValue * rt::Decimal(module().getLong(PAC3.SESIONESBONO2))},
            {PAC3.NROBONO3, PAC3.IMPORTEBONO3, s.sessionValue * rt::Decimal(module().getLong(PAC3.SESIONESBONO3))},
            {PAC3.NROBONOCOVID, PAC3.IMPORTEBONOCOVID,
             module().getLong(PAC3.COVID19) == 1 ? module().getDecimal(PAC3.SESIONESC19) * special : rt::Decimal()},
            {PAC3.NROBONOAGUDOS, PAC3.IMPORTEBONOAGUDOS,
             money(MUT.VALORSESIONAGUDO) * rt::Decimal(module().getLong(PAC3.SESIONESAGUDAS))},
        };
        for (const Bono& b : bonos) {
            // Zeroed first so that a voucher whose number was cleared does not keep an old amount.
            module().set(b.amount, rt::Decimal());
            if (!rt::clip(module().getString(b.number)).empty()) module().setRounded(b.amount, b.value);
        }
        // The voucher amounts are written inside the run's transaction.
        if (rt::fileOf(PAC3).put() != 0) fail("Error al actualizar importe facturación de c/bono especificado");
        rt::clearError();
        return;
    }
    // A discharged acute patient of these coverages gets his own acute line instead.
    if (!(discharged_ && dischargedAcuteCoverage(p.coverage))) acuteLines();
}

// Writes the acute-session lines of a haemodialysis patient by coverage, setting FACTURA, text and
// key before each write.
void Type2Run::acuteLines() {
    rt::Record& l = line();
    const Patient p = patient();
    const int c = p.coverage;
    const rt::Decimal acute = money(MUT.VALORSESIONAGUDO);
    const rt::Decimal perSessions = acute * rt::Decimal(p.sessions);
    const std::string paMessage = "Error al intentar actualizar Factura Cuerpo / Diálisis Agudas...";
    const bool isAcute = p.kind == 3;
    // An acute inpatient of these two coverages is billed the in-hospital acute sessions;
    // discharged, he gets at most his acute-sessions line.
    if ((c == 7333 || c == 7334) && p.kind == 4 && !discharged_) {
        l.set(FAC1.FACTURA, 55);
        l.set(FAC1.OTROTEXTO1, "PAI");
        l.set(FAC1.CLAVE, "276004");
        write(perSessions, "Error al intentar actualizar Factura Cuerpo / Diálisis Agudas Internado...");
        return;
    }
    // For 5004 and 5006, the enablement code and session key are set even for non-acute patients,
    // who return there.
    if (c == 5004 || c == 5006) {
        l.setFrom(FAC1.OTROTEXTO2, module(), PAC3.CODIGOHABILITACION);
        // 5006's session lines carry the code of the session value they were billed at.
        if (c == 5004)
            l.set(FAC1.CLAVE, "270102");
        else
            l.set(FAC1.CLAVE, p.specialMark ? "275020" : "275002");
        if (!isAcute) return;
        const std::string sessionCode = l.getString(FAC1.CLAVE);
        l.set(FAC1.FACTURA, 5);
        l.set(FAC1.OTROTEXTO1, "PA");
        l.set(FAC1.CLAVE, "270101");
        write(perSessions, paMessage);
        // An acute 5006 patient with a double-lumen catheter also gets the vascular-access line at
        // the AVT value.
        if (c == 5006 && module().getLong(PAC3.CATETERDL) != 0) {
            l.set(FAC1.FACTURA, 18);
            l.set(FAC1.OTROTEXTO1, "ACAG");
            l.set(FAC1.CLAVE, "75060");
            write(money(MUT.VALORAVT),
                  "Error al intentar actualizar Factura Cuerpo / Confección Acceso Vascular Agudos...");
        }
        // Restored so that later lines carry the session code rather than 270101 or 75060.
        l.set(FAC1.CLAVE, sessionCode);
        return;
    }
    if (!isAcute) return;
    l.set(FAC1.FACTURA, 5);
    if (c == 7306) {
        l.set(FAC1.OTROTEXTO1, "PA");
        l.set(FAC1.CLAVE, "276004");
        write(perSessions, paMessage);
    } else if (c == 24) {
        l.set(FAC1.CLAVE, "PA");
        write(perSessions, paMessage);
    } else if (c == 7329 || (c >= 7331 && c <= 7348)) {
        l.set(FAC1.OTROTEXTO1, "PA");
        l.set(FAC1.CLAVE, "276105");
        write(perSessions, paMessage);
    } else {
        // The remaining coverages bill acuteAmount with PED and VAT; the key is "+IVA" or empty.
        l.set(FAC1.OTROTEXTO1, p.paediatric ? (p.vat ? "PED+IVA" : "PED") : "PA");
        l.set(FAC1.OTRONUMAUX2, 2);
        l.set(FAC1.CLAVE, p.vat ? "+IVA" : "");
        if (p.vat) l.set(FAC1.IVA, 1);
        write(acuteAmount(p, pricesOf(mut())), paMessage);
    }
}

}  // namespace factura::type2
