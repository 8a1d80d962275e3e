// LINEASTIPO2: the patient's month as invoice lines: the DPCA and DPA items with their HIV
// surcharges, the session line with its extras, the transit and acute lines, the COVID-19
// lines and the acute sessions, with the transport at its fixed points.
#include <initializer_list>

#include "factura/run/driver_steps.h"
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

const std::string kCuerpo = "Error al intentar actualizar Factura Cuerpo";
// failure("COVID 19") gives "Error al intentar actualizar Factura Cuerpo (COVID 19)...".
std::string failure(const char* what) { return kCuerpo + " (" + what + ")..."; }

// There is one row per item index; a null field means that case keeps the line's current key.
struct ItemText {
    const char* code7329;
    const char* code5006;
    const char* withVat;
    const char* withVat7307;
    const char* plain;
    const char* plain7307;
    const char* failure;
    const char* hivFailure;
};

// The DPCA items' codes and labels, and the DPA ones.
const ItemText kDpca[] = {
    {"270106", "275003", "DPCA+IVA", "DPCA+IVA", "DPCA", "DPCA", "TRATAMIENTO MENSUAL", "TRATAMIENTO MENSUAL"},
    {"270203", "275009", "DPCACC+IVA", "DPCACC+IVA", "DPCA-CC", "DPCA-CC", "COLOCACIÓN CATETER", "COLOCACION CATETER"},
    {"270206", "575015", "DPCAEC+IVA", "DPCAPE2IVA", "DPCA-EC", "DPCA-PE2", "EXTRACCION DE CATETER",
     "EXTRACCION CATETER"},
    {"270205", "575016", "DPCARC+IVA", "DPCAMI+IVA", "DPCA-RC", "DPCA-MI", "RECOLOCACIÓN CATETER",
     "RECOLOCACION CATETER"},
    {nullptr, nullptr, "DPCAST+IVA", "DPCAST+IVA", "DPCAST+IVA", "DPCA-ST", "RECOLOCACIÓN CATETER",
     "Control Mensual Mod. 3 (Cambio set de transferencia"},
    {nullptr, "275024", nullptr, "DPCAM3+IVA", nullptr, "DPCA-M3", "RECOLOCACIÓN CATETER", "Control Mensual Mod. 3"},
};
const ItemText kDpa[] = {
    {"270107", "275008", "DPA+IVA", "DPA+IVA", "DPA", "DPA", "TRATAMIENTO MENSUAL", "TRATAMIENTO MENSUAL"},
    {"270203", "275009", "DPACC+IVA", "DPACC+IVA", "DPA-CC", "DPA-CC", "COLOCACIÓN CATETER", "COLOCACION CATETER"},
    {"270206", "575015", "DPCAEC+IVA", "DPAPE2IVA", "DPCA-EC", "DPA-PE2", "EXTRACCION DE CATETER",
     "EXTRACCION CATETER"},
    {"270205", "575016", "DPCARC+IVA", "DPAMI+IVA", "DPCA-RC", "DPA-MI", "RECOLOCACIÓN CATETER",
     "RECOLOCACION CATETER"},
    {nullptr, nullptr, nullptr, "DPAST+IVA", nullptr, "DPA-ST", "RECOLOCACIÓN CATETER",
     "Control Mensual Mod. 3 (Cambio set de transferencia"},
    {nullptr, "275024", nullptr, "DPAM3+IVA", nullptr, "DPA-M3", "RECOLOCACIÓN CATETER", "Control Mensual Mod. 3"},
};

// The 7329 and 5006 codes win over the VAT and plain labels. A null result, as for DPA set change
// with VAT outside 7307, leaves CLAVE as it was.
const char* labelOf(const ItemText& t, int coverage, bool vat) {
    if (coverage == 7329 && t.code7329) return t.code7329;
    if (coverage == 5006 && t.code5006) return t.code5006;
    if (vat) return coverage == 7307 ? t.withVat7307 : t.withVat;
    return coverage == 7307 ? t.plain7307 : t.plain;
}

}  // namespace

// Writes one line per non-zero item in index order. Discharged DPA stops after Placement, other
// DPA after Control, and DPCA after SessionRule.
void Type2Run::itemLines(bool dpa, bool discharged) {
    rt::Record& l = line();
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));
    const bool vat = module().getLong(PAC3.FACTURAIVA) != 0;
    const int type = dpa ? 5 : 1;
    const int lastItem = discharged && dpa ? Placement : (dpa ? Control : SessionRule);
    for (int i = Treatment; i <= lastItem; ++i) {
        rt::Decimal amount = items_[i];
        if (amount.isZero()) continue;
        // Undischarged DPCA placement is skipped once the run has stopped.
        if (!dpa && i == Placement && f_.stopped() && !discharged) continue;
        l.set(FAC1.OTRONUMAUX2, 1);
        // Treatment gets the dialysis type (1 or 5); the other items get type x 10 plus their
        // index, and the session rule gets type x 10 plus 7.
        l.set(FAC1.TIPODIALISIS, i == Treatment ? type : type * 10 + (i == SessionRule ? 7 : i));
        l.setFrom(FAC1.AUX9, module(), PAC3.DISTANCIA);
        l.set(FAC1.FACTURA, 0);
        std::string message = failure("RECOLOCACIÓN CATETER");
        if (i == SessionRule) {
            l.set(FAC1.OTROTEXTO1, "DPA-C");
            l.set(FAC1.CLAVE, sessionRuleCode_);
        } else {
            const ItemText& t = (dpa ? kDpa : kDpca)[i];
            message = failure(discharged && i == Extraction ? "EXTRACCIÓN CATETER" : t.failure);
            // A discharged line keeps the key IMPORTESDPCA left, except that 7329 takes its own
            // code for Treatment to Replacement.
            if (discharged) {
                if (c == 7329 && t.code7329 && i <= Replacement) l.set(FAC1.CLAVE, t.code7329);
            } else if (const char* label = labelOf(t, c, vat)) {
                l.set(FAC1.CLAVE, label);
            }
            // 5320 DPCA Treatment and Placement get 20 % more for HBsAg or HIV positive patients,
            // so 1000.00 becomes 1200.00; HBsAg takes the label.
            if (!dpa && c == 5320 && (i == Treatment || i == Placement)) {
                const bool hbsag = pac().getLong(PAC.HBSAGPOSITIVO) == 1;
                if (hbsag || pac().getLong(PAC.HIVPOSITIVO) == 1) {
                    amount = plusPercent(amount, 20);
                    l.set(FAC1.OTROTEXTO1, hbsag ? "Ad.HBsAg+" : "Ad.HIV+");
                }
            }
        }
        write(amount, message);
        // The item's HIV surcharge becomes its own line under 276011 with FACTURA 30, and the
        // text, FACTURA and key are then restored for the next item.
        if (!discharged && i <= Control && !hivItems_[i].isZero()) {
            const std::string clave = l.getString(FAC1.CLAVE);
            l.set(FAC1.OTROTEXTO1, "Ad.HIV+");
            l.set(FAC1.CLAVE, "276011");
            l.set(FAC1.FACTURA, 30);
            write(hivItems_[i], failure((dpa ? kDpa : kDpca)[i].hivFailure));
            l.set(FAC1.OTROTEXTO1, "");
            l.set(FAC1.FACTURA, 0);
            l.set(FAC1.CLAVE, clave);
        }
        if (i == Treatment) {
            const bool transport =
                discharged ? oneOf(c, {7317, 7318, 7329})
                           : oneOf(c, {7304, 7309, 7317, 7318, 7319, 7323, 7324, 7325, 7328, 7329, 7330, 7331, 7332, 7350});
            // After transport, CLAVE returns to keptCode_ for the following items.
            if (transport) {
                TRASLADOSTIPO2();
                l.set(FAC1.CLAVE, keptCode_);
            }
        }
    }
    // This COVID line bills one special value, not one per session.
    if (oneOf(c, {7308, 7310, 7311, 7312}))
        covidLine(false, discharged || dpa ? failure("RECOLOCACIÓN CATETER") : failure("COVID 19"));
}

void Type2Run::covidLine(bool perSession, const std::string& message) {
    rt::Record& l = line();
    const rt::Decimal special = money(MUT.VALORSESIONESPECIAL);
    // The per-session form multiplies by the line's SESIONES; a zero result writes nothing.
    const rt::Decimal amount = perSession ? special * rt::Decimal(l.getLong(FAC1.SESIONES)) : special;
    if (amount.isZero()) return;
    l.set(FAC1.FACTURA, 25);
    l.set(FAC1.CLAVE, "C19");
    l.set(FAC1.OTROTEXTO3, "");
    write(amount, message);
}

void Type2Run::LINEASTIPO2() {
    rt::Record& l = line();
    // A CONIVA patient gets only the acute-sessions line and is counted.
    if (module().getLong(PAC3.CONIVA) == 1) {
        acutesLine();
        f_.AGREGAPACUNICO();
        return;
    }
    l.set(FAC1.FACTURA, 0);
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));
    switch (l.getLong(FAC1.TIPOPACIENTE)) {
    case 1:
        if (l.getLong(FAC1.TIPODIALISIS) == 1)
            itemLines(false, false);
        else if (l.getLong(FAC1.TIPODIALISIS) == 5)
            itemLines(true, false);
        else
            sessionLineExtras();
        break;
    case 2: transitLine(); break;
    case 3:
        // An acute 7307 HIV patient's surcharge is acuteHiv_ x sessions, rounded to the cent.
        if (c == 7307 && !acuteHiv_.isZero()) {
            l.set(FAC1.FACTURA, 30);
            l.set(FAC1.CLAVE, "276011");
            l.set(FAC1.OTROTEXTO1, "Ad.HIV+");
            write((acuteHiv_ * rt::Decimal(l.getLong(FAC1.SESIONES))).rescaled(2), kCuerpo + "...");
        }
        if (c == 7308) covidLine(true, failure("RECOLOCACIÓN CATETER"));
        TRASLADOSTIPO2();
        break;
    default: break;
    }
    acutesLine();
    // The patient is counted whether or not a line was written for him.
    f_.AGREGAPACUNICO();
}

void Type2Run::sessionLineExtras() {
    rt::Record& l = line();
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));
    // IMPORTE holds the session amount IMPORTESHD or IMPORTESHDF left; a zero amount writes no
    // session line here.
    const rt::Decimal amount = l.getDecimal(FAC1.IMPORTE);
    if (!amount.isZero()) {
        l.set(FAC1.OTRONUMAUX2, 1);
        write(amount, kCuerpo + "...");
        l.set(FAC1.IMPORTE, 0);
    }
    if (c == 7307) {
        // The acute surcharge takes precedence over the chronic one.
        const rt::Decimal surcharge = !acuteHiv_.isZero() ? acuteHiv_ : chronicHiv_;
        if (!surcharge.isZero()) {
            l.set(FAC1.OTRONUMAUX2, 1);
            l.set(FAC1.FACTURA, 30);
            l.set(FAC1.CLAVE, "276011");
            l.set(FAC1.OTROTEXTO1, "HIV+");
            write((surcharge * rt::Decimal(l.getLong(FAC1.SESIONES))).rescaled(2), kCuerpo + "...");
            l.set(FAC1.OTROTEXTO1, "");
        }
    }
    // A stopped run skips the catheter, COVID and transport lines.
    if (f_.stopped()) return;
    const std::string doubleLumen = kCuerpo + " - Cateter Doble Lumen...";
    if (c == 5004) {
        if (l.getLong(FAC1.TIPODIALISIS) == 2 && !module().getDecimal(PAC3.MARCAESPECIAL).isZero()) {
            l.set(FAC1.CLAVE, "500119");
            l.set(FAC1.FACTURA, 19);
            write(money(MUT.VALORSESIONALTERNATIVO), doubleLumen);
            // The question is asked only if the first double-lumen write did not stop the run.
            if (!f_.stopped() && ask("Desea facturar también la COLOCACIÓN DEL CATETER DOBLE LUMEN del Paciente: " +
                                    std::string(rt::clip(l.getString(FAC1.NOMBRE))) + "?",
                                "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) ==
                                rt::ButtonYes) {
                l.set(FAC1.CLAVE, "70617");
                l.set(FAC1.FACTURA, 17);
                write(money(MUT.ADICIONALHIV), doubleLumen);
            }
        }
    } else if (c == 5006) {
        if (l.getLong(FAC1.TIPODIALISIS) == 2 && module().getLong(PAC3.CATETERDL) == 1) {
            l.set(FAC1.CLAVE, "75060");
            l.set(FAC1.FACTURA, 17);
            l.set(FAC1.OTROTEXTO1, "Cat-DL");
            write(money(MUT.VALORCATETERDL), doubleLumen);
            // Text, key and FACTURA are cleared so that the following lines start blank.
            l.set(FAC1.OTROTEXTO1, "");
            l.set(FAC1.CLAVE, "");
            l.set(FAC1.FACTURA, 0);
        }
    } else if (oneOf(c, {7308, 7310, 7311, 7312})) {
        covidLine(true, failure("RECOLOCACIÓN CATETER"));
    } else if (c == 5320 && module().getLong(PAC3.COVID19) == 1) {
        const rt::Decimal sessions = module().getDecimal(PAC3.SESIONESC19);
        l.set(FAC1.FACTURA, 25);
        l.set(FAC1.CLAVE, "27CV03");
        l.set(FAC1.SESIONES, sessions.toLong());
        l.set(FAC1.OTROTEXTO3, "");
        write((sessions * money(MUT.VALORSESIONESPECIAL)).rescaled(2), failure("RECOLOCACIÓN CATETER"));
    }
    TRASLADOSTIPO2();
}

void Type2Run::transitLine() {
    rt::Record& l = line();
    l.set(FAC1.OTRONUMAUX2, 3);
    l.set(FAC1.OTROTEXTO1, "Tránsito");
    l.set(FAC1.CLAVE, "270102");
    l.setFrom(FAC1.AUX9, module(), PAC3.DISTANCIA);
    l.set(FAC1.FACTURA, 33);
    // The session value x SESIONES, written without further rounding.
    write(money(MUT.VALORSESIONH) * rt::Decimal(l.getLong(FAC1.SESIONES)), kCuerpo + " / TRANSITO...");
}

void Type2Run::acutesLine() {
    rt::Record& l = line();
    const long acute = long(module().getLong(PAC3.SESIONESAGUDAS));
    // Zero or negative acute sessions write nothing.
    if (acute <= 0) return;
    l.set(FAC1.OTRONUMAUX2, 2);
    l.set(FAC1.OTROTEXTO1, "Diálisis Agudas");
    l.set(FAC1.CLAVE, "270107");
    // SESIONES keeps the acute count after the write.
    l.set(FAC1.SESIONES, acute);
    l.setFrom(FAC1.AUX9, module(), PAC3.DISTANCIA);
    l.set(FAC1.FACTURA, 5);
    write(money(MUT.VALORSESIONAGUDO) * rt::Decimal(acute), kCuerpo + " / Diálisis Agudas...");
}

}  // namespace factura::type2
