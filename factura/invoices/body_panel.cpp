/*
 * Works out the summary panel of an invoice body: labelled total lines and the prompts for voucher
 * numbers, chosen by billing type and coverage. invoiceLines reads the invoice's detail rows by
 * code into PanelLine values. buildPanel hands those lines to one function per billing type, which
 * sums amounts by kind, code, service, patient or category into PanelTotals and local sums, then
 * writes the lines through Builder. Coverages 5501 and 5502 are afterwards rebuilt by mendoza,
 * whatever the type's function did. rewriteSides can later rewrite the first eight lines of a
 * panel from the totals it already holds.
 */
#include "factura/invoices/body_panel.h"

#include <algorithm>
#include <initializer_list>

#include "records/fac_cue.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"

namespace factura::invoices {

const std::array<const char*, 4> kNumberLabels = {"Nro.Comprobante Voluntarios:", "Nro.Comp.Traslados (Obligatorios):",
                                                  "Nro Comp. Traslados (Voluntarios):",
                                                  "Nro. Factura Traslado en Ambulancia:"};

namespace {

bool among(long v, std::initializer_list<long> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}
// The code text is read as a decimal and truncated to a whole number, so "270101" compares as
// 270101.
long codeOf(const PanelLine& l) { return long(rt::textToDecimal(l.code).toDouble()); }

// How an amount is written on a panel line.
enum class Pic { Plain, Comma, CommaBlank, N16, N15, N14, N18, N13s, N16_3 };
// Plain uses numberText; every other choice formats through a picture string.
std::string amountText(double v, Pic p) {
    switch (p) {
    case Pic::Plain: return rt::numberText(v);
    case Pic::Comma: return rt::format(v, "@n16`2");
    case Pic::CommaBlank: return rt::format(v, "@n16`2b");
    case Pic::N16: return rt::format(v, "@n16.2");
    case Pic::N15: return rt::format(v, "@n15.2");
    case Pic::N14: return rt::format(v, "@n14.2");
    case Pic::N18: return rt::format(v, "@n18.2");
    case Pic::N13s: return rt::format(v, "@n-13.2");
    case Pic::N16_3: return rt::format(v, "@n16.3");
    }
    return {};
}

// When a line shows.
enum class When { Always, NotZero, Positive };

// t refers to p.totals. A copy of Builder would keep its t bound to the original's totals, and no
// copy is made here.
class Builder {
public:
    BodyPanel p;
    PanelTotals& t = p.totals;

    // Line n: 1 to 10 on the left, 11 to 14 for R1 to R4.
    void show(int n, const std::string& label, double v, Pic pic, When when = When::Always) {
        // A hidden line keeps whatever text it already had, which in a fresh panel is empty. n
        // selects index n - 1, and at() throws for a number past the panel's lines.
        if (when == When::NotZero && v == 0) return;
        if (when == When::Positive && !(v > 0)) return;
        p.lines.at(std::size_t(n - 1)) = label + amountText(v, pic);
    }
    // Slots start at 2, so number(3) writes index 1. With no prompt the slot becomes an empty
    // string, which is not the same as the cleared state mendoza leaves with reset().
    void number(int n, std::string prompt = {}) { p.numbers.at(std::size_t(n - 2)) = std::move(prompt); }
};

constexpr int R1 = 11, R2 = 12;
const char* const kDialysis = " Total facturado por Diálisis: ....... ";
const char* const kTransport = " Total Facturado por Traslados: ...... ";

void defaultPanel(Builder& b, const std::vector<PanelLine>& lines) {
    // Kinds 3, 7 and 8 count as transport, and every other kind counts as dialysis. For example,
    // kind 0 for 200, kind 3 for 50 and kind 7 for 20 give dialisis 200 and traslados 70.
    for (const auto& l : lines)
        (among(l.kind, {3, 7, 8}) ? b.t.traslados : b.t.dialisis) += l.amount;
    b.show(2, "Total facturado por traslados: ...... ", b.t.traslados, Pic::Plain);
    b.show(1, "Total facturado por Diálisis: ....... ", b.t.dialisis, Pic::Plain);
    b.number(3, "Nro.Factura Traslados:");
}

void type2(Builder& b, long cov, const std::vector<PanelLine>& lines) {
    // The first pass keeps kinds 3, 0, 25, 5, 55 and 46 and drops the rest. Coverages 5004, 5001,
    // 5002, 7307 and 7314 below reset the totals and sum again by their own rules.
    double covid = 0, acute = 0, inpatient = 0, ambulance = 0;
    for (const auto& l : lines) switch (l.kind) {
        case 3: b.t.traslados += l.amount; break;
        case 0: b.t.dialisis += l.amount; break;
        case 25: covid += l.amount; break;
        case 5: acute += l.amount; break;
        case 55: inpatient += l.amount; break;
        case 46: ambulance += l.amount; break;
        default: break;
        }
    const char* traslados = " Nro. Comprobante Traslados:";
    if (among(cov, {7315, 7317, 7318, 7319})) {
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma, When::NotZero);
        b.show(3, " Total facturado Pacientes Agudos: .. ", acute, Pic::Comma, When::NotZero);
        // For these four coverages, the transport number is asked only when some transport was
        // billed.
        if (b.t.traslados != 0) b.number(3, " Nro. Comprobante Traslados: ");
    } else if (cov == 7309) {
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
        b.number(3, " Nro. Comprobante Traslados: ");
    } else if (cov == 24) {
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
        b.number(3, " Nro. Comprobante Traslados: ");
    } else if ((cov >= 7323 && cov <= 7325) || (cov >= 7328 && cov <= 7332) || (cov >= 7335 && cov <= 7352)) {
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
        b.show(3, " Total facturado Pacientes Agudos: ... ", acute, Pic::Comma, When::NotZero);
        b.number(3, traslados);
    } else if (cov == 5320) {
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
        b.show(3, " Total facturado Agudos: ............. ", acute, Pic::Comma);
        b.show(4, " Total facturado Adicional Covid-19: . ", covid, Pic::Comma);
        b.number(3, traslados);
    } else if (among(cov, {5313, 5324, 5360, 5006, 5370})) {
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
        b.number(3, traslados);
    } else if (cov == 5361) {
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
        b.show(3, " Total facturado Agudos: ............. ", acute, Pic::Comma);
        b.show(4, " Total facturado en Ambulancia: ...... ", ambulance, Pic::Comma);
        b.number(3, traslados);
    } else if (cov == 5302) {
        // No number prompt is set for 5302.
        b.show(1, kDialysis, b.t.dialisis, Pic::Comma);
        b.show(2, kTransport, b.t.traslados, Pic::Comma);
    } else if (cov == 5004) {
        double catheter = 0, placement = 0;
        b.t.dialisis = b.t.traslados = 0;
        for (const auto& l : lines) {
            // Kind 3 or 4 wins over the code, so a kind 3 line with code 500119 counts as
            // transport. Anything else that is neither catheter code 500119 nor placement code
            // 70617 counts as dialysis, kind 5 included.
            if (among(l.kind, {3, 4}))
                b.t.traslados += l.amount;
            else if (codeOf(l) == 500119)
                catheter += l.amount;
            else if (codeOf(l) == 70617)
                placement += l.amount;
            else
                b.t.dialisis += l.amount;
        }
        b.show(2, kTransport, b.t.traslados, Pic::N16);
        b.show(1, kDialysis, b.t.dialisis, Pic::N16);
        b.show(6, " Total Facturado por Cat Doble Lumen:  ", catheter, Pic::N16, When::Positive);
        b.show(5, " Total Facturado por Colocación Cateter Doble Lumen: ", placement, Pic::N16, When::Positive);
        b.number(3, traslados);
    } else if (among(cov, {5001, 5002})) {
        b.t.dialisis = b.t.traslados = acute = 0;
        // Kinds other than 0, 3, 4 and 5 are dropped.
        for (const auto& l : lines) {
            if (among(l.kind, {3, 4}))
                b.t.traslados += l.amount;
            else if (l.kind == 0)
                b.t.dialisis += l.amount;
            else if (l.kind == 5)
                acute += l.amount;
        }
        b.show(1, " Total facturado por Diálisis: ......... ", b.t.dialisis, Pic::N16, When::Positive);
        b.show(2, " Total Facturado por Traslados: ........ ", b.t.traslados, Pic::N16, When::Positive);
        b.show(3, " Total Facturado Diálisis Agudas: ...... ", acute, Pic::N16, When::Positive);
    } else if (among(cov, {7307, 7314})) {
        double hiv = 0;
        bool vat = false;
        b.t.dialisis = b.t.traslados = acute = 0;
        for (const auto& l : lines) {
            if (l.kind == 5) acute += l.amount;
            else if (l.kind == 0) b.t.dialisis += l.amount;
            else if (l.kind == 30) hiv += l.amount;
            // This sits outside the kind chain, so any line with vat 1 asks for the taxed-patients
            // number, whatever its kind.
            vat = vat || l.vat == 1;
        }
        b.show(1, " Total facturado por Diálisis: ....... ", b.t.dialisis, Pic::N16, When::NotZero);
        b.show(2, " Total facturado Agudos: ............. ", acute, Pic::N16, When::NotZero);
        b.show(3, " Total facturado Adicional HIV+: ...... ", hiv, Pic::N16, When::NotZero);
        if (vat) b.number(2, " Nro. Comprobante Pacientes Gravados:");
    } else {
        b.show(1, " Total facturado por Diálisis: ....... ", b.t.dialisis, Pic::N16, When::NotZero);
        b.show(2, kTransport, b.t.traslados, Pic::N16, When::NotZero);
        b.show(5, " Total facturado Agudos-Internados: .. ", inpatient, Pic::N16, When::NotZero);
        b.show(6, " Total facturado Adicional Covid-19: . ", covid, Pic::N16, When::NotZero);
        b.show(4, " Total facturado Agudos: ............. ", acute, Pic::N16, When::NotZero);
    }
}

void coverage43(Builder& b, const std::vector<PanelLine>& lines) {
    // Index 0 is the obligatory side (kind 1) and index 1 the voluntary side (kind 2). normal and
    // extras pick the matching PanelTotals field for a side.
    double acute[2]{}, covid[2]{};
    double* normal[2] = {&b.t.normalesObl, &b.t.normalesVol};
    double* extras[2] = {&b.t.extrasObl, &b.t.extrasVol};
    for (const auto& l : lines) {
        if (l.kind != 1 && l.kind != 2) continue;
        const int v = l.kind == 2;
        double& side = v ? b.t.voluntarios : b.t.obligatorios;
        const long c = codeOf(l);
        // Extras, normals and acute codes also add to their side's total; COVID code 270401 and
        // transport codes 270310 to 270320 do not, and other codes are dropped. For example, a
        // kind 2 line of code 270101 for 100 adds 100 to acute[1] and to voluntarios.
        if (c == 2701021) {
            *extras[v] += l.amount;
            side += l.amount;
        } else if (among(c, {270102, 270201, 270202, 270203})) {
            *normal[v] += l.amount;
            side += l.amount;
        } else if (c == 270101) {
            acute[v] += l.amount;
            side += l.amount;
        } else if (c == 270401) {
            covid[v] += l.amount;
        } else if (c >= 270310 && c <= 270320) {
            (v ? b.t.trasladosVol : b.t.traslados) += l.amount;
        }
    }
    // All twelve lines show, even at zero.
    const Pic p = Pic::CommaBlank;
    b.show(1, "Total diálisis normales y SD (Obl.): ...... ", b.t.normalesObl, p);
    b.show(2, "Total diálisis extras   (Obligatorios): ... ", b.t.extrasObl, p);
    b.show(3, "Total Obligatorios: ....................... ", b.t.obligatorios, p);
    b.show(4, "Total diálisis normales (Voluntarios): .... ", b.t.normalesVol, p);
    b.show(5, "Total diálisis extras   (Voluntarios): .... ", b.t.extrasVol, p);
    b.show(6, "Total Voluntarios: ........................ ", b.t.voluntarios, p);
    b.show(7, "Total Traslados Ptes. Obligatorios: ....... ", b.t.traslados, p);
    b.show(8, "Total Traslados Ptes. Voluntarios: ........ ", b.t.trasladosVol, p);
    b.show(9, "Total diálisis agudas (Obligatorios): ..... ", acute[0], p);
    b.show(10, "Total diálisis agudas (Voluntarios): ...... ", acute[1], p);
    b.show(R1, "Total diálisis COVID-19 (Obligatorios): ... ", covid[0], p);
    b.show(R2, "Total diálisis COVID-19 (Voluntarios): .... ", covid[1], p);
    // Slots 2 to 4 get empty prompts.
    b.p.firstPrompt = "Nro.Comprobante Obligatorios:";
    b.number(2);
    b.number(3);
    b.number(4);
}

void type3(Builder& b, long cov, const std::vector<PanelLine>& lines) {
    // Coverages other than 43, 58, 588, 5003 and 5703 leave the panel empty.
    if (cov == 43) return coverage43(b, lines);
    if (among(cov, {58, 588})) {
        for (const auto& l : lines) {
            // The two tests are independent, so a kind 0 line with code 270110 counts in both
            // dialysis and transport.
            if (l.kind == 0) b.t.dialisis += l.amount;
            if (codeOf(l) == 270110) b.t.traslados += l.amount;
        }
        b.number(3, "Nro. Comprobante Traslados:");
        b.show(1, " Total facturado por Diálisis: ....... ", b.t.dialisis, Pic::Comma);
        b.show(2, " Total facturado por traslados: ...... ", b.t.traslados, Pic::Comma);
        return;
    }
    if (cov == 5003) {
        double acute = 0, covid = 0;
        for (const auto& l : lines) {
            // Only kind 1 lines count. As on coverage 43's obligatory side, normals and acute add
            // to obligatorios while COVID and transport codes do not, and normals also go to
            // dialisis.
            if (l.kind != 1) continue;
            const long c = codeOf(l);
            if (among(c, {270102, 270201, 270202, 270203})) {
                b.t.dialisis += l.amount;
                b.t.obligatorios += l.amount;
            } else if (c == 270101) {
                acute += l.amount;
                b.t.obligatorios += l.amount;
            } else if (c == 270401) {
                covid += l.amount;
            } else if (c >= 270310 && c <= 270320) {
                b.t.traslados += l.amount;
            }
        }
        b.p.firstPrompt = "Nro.Comprobante Obligatorios:";
        b.number(3);
        b.show(1, " Total facturado por Diálisis: ....... ", b.t.dialisis, Pic::Comma, When::NotZero);
        b.show(3, kTransport, b.t.traslados, Pic::Comma, When::NotZero);
        b.show(4, " Total facturado Adicional Covid-19: . ", covid, Pic::Comma, When::NotZero);
        b.show(2, " Total facturado Pacientes Agudos: .. ", acute, Pic::Comma, When::NotZero);
        return;
    }
    if (cov == 5703) {
        // Keeps one sum per kind from 0 to 45 and drops lines of other kinds. Only kinds 0, 3, 10
        // and 40 to 45 are shown, each only when positive.
        double by[46]{};
        for (const auto& l : lines)
            if (l.kind >= 0 && l.kind < 46) by[l.kind] += l.amount;
        b.t.dialisis = by[0];
        b.t.traslados = by[3];
        const Pic p = Pic::Comma;
        b.show(1, " Total facturado por Diálisis: ....... ", by[0], p, When::Positive);
        b.show(7, " FAV Gastos Quirofano y Hon.: ........ ", by[40], p, When::Positive);
        b.show(3, " Ext. Cateter Temporario: ............. ", by[41], p, When::Positive);
        b.show(4, " Interconsulta Especializada: ........ ", by[42], p, When::Positive);
        b.show(5, " Protesis Vascular: .................. ", by[43], p, When::Positive);
        b.show(6, " Traslado Vasc. con Asistencia: ...... ", by[44], p, When::Positive);
        b.show(2, kTransport, by[3], p, When::Positive);
        b.show(8, " Cat. para HD Prevision: ............. ", by[45], p, When::Positive);
        b.show(9, " Traslado en Ambulancia: ............. ", by[10], p, When::Positive);
    }
}

void type4(Builder& b, long cov, const std::vector<PanelLine>& lines) {
    // Coverage 5702 shows all four lines, even at zero, and asks no number.
    if (cov == 5702) {
        double ambulance = 0, covid = 0;
        for (const auto& l : lines) switch (l.kind) {
            case 3: b.t.traslados += l.amount; break;
            case 0: b.t.dialisis += l.amount; break;
            case 10: ambulance += l.amount; break;
            case 25: covid += l.amount; break;
            default: break;
            }
        b.show(3, " Total facturado en Ambulancia: ...... ", ambulance, Pic::N16);
        b.show(2, kTransport, b.t.traslados, Pic::N16);
        b.show(1, kDialysis, b.t.dialisis, Pic::N16);
        b.show(4, " Total facturado Adicional Covid-19: . ", covid, Pic::N16);
        return;
    }
    // The same split as defaultPanel, with the N15 picture and its own prompt text.
    for (const auto& l : lines) (among(l.kind, {3, 7, 8}) ? b.t.traslados : b.t.dialisis) += l.amount;
    b.show(2, kTransport, b.t.traslados, Pic::N15);
    b.show(1, kDialysis, b.t.dialisis, Pic::N15);
    b.number(3, "Nro.Factura Traslados: ");
}

void type6(Builder& b, const std::vector<PanelLine>& lines) {
    // A line whose clipped code is "Kms.Ext" is transport; all others are dialysis.
    for (const auto& l : lines) (rt::clip(l.code) == "Kms.Ext" ? b.t.traslados : b.t.dialisis) += l.amount;
    b.show(1, kDialysis, b.t.dialisis, Pic::Plain);
    b.show(2, kTransport, b.t.traslados, Pic::Plain);
}

void type7(Builder& b, long cov, const std::vector<PanelLine>& lines) {
    if (cov == 27) {
        struct Category {
            std::initializer_list<const char*> marks;
            const char* label;
            long count = 0;
            double amount = 0;
        };
        // Category i fills line i. PCH and PVH both add to the hemodiafiltration line.
        Category cats[] = {{{"PC"}, " Total Pacientes Comunes: ............ "},
                           {{"PV"}, " Total Pacientes Vulnerables: ........ "},
                           {{"PA"}, " Total Pacientes Agudos: ............. "},
                           {{"PT"}, " Total Pacientes en Tránsito: ........ "},
                           {{"PCH", "PVH"}, " Total Pacientes Hemodiafiltración: .. "},
                           {{"PAI"}, " Total Pacientes Agudos Internados: .. "}};
        long billed = 0;
        double total = 0;
        for (const auto& l : lines) {
            // The grand total takes every line, while the billed count and the categories take
            // only kinds 0 and 6. For example, PC kind 0 for 100, PV kind 6 for 50 and a kind 3
            // line for 30 give a total of 180, billed 2, and one patient under each of the first
            // two categories.
            total += l.amount;
            if (l.kind != 0 && l.kind != 6) continue;
            ++billed;
            for (auto& c : cats)
                for (const char* m : c.marks)
                    if (rt::clip(l.category) == m) {
                        ++c.count;
                        c.amount += l.amount;
                    }
        }
        int n = 1;
        for (const auto& c : cats) {
            // A category shows only with a positive amount. Its line number still advances, so
            // every category keeps its own line.
            if (c.amount > 0)
                b.p.lines.at(std::size_t(n - 1)) = c.label + rt::format(c.count, "@n3") + " Importe Facturado: " +
                                                   amountText(c.amount, Pic::N16_3);
            ++n;
        }
        b.show(7, " Total Pacientes Facturados: ......... ", double(billed), Pic::Plain);
        b.show(8, " Importe TOTAL facturado: ............ ", total, Pic::N16);
        b.p.hintShown = false;
        return;
    }
    // Type 7 coverages other than 27 and 2728 leave the panel empty.
    if (cov == 2728) {
        long count = 0;
        double ambulance = 0;
        for (const auto& l : lines) {
            // Kinds 0 and 6 count patients. Kinds 3 and 4 go to transport, 9 and 10 to ambulance,
            // and every other kind to dialysis.
            if (l.kind == 0 || l.kind == 6) ++count;
            if (among(l.kind, {3, 4}))
                b.t.traslados += l.amount;
            else if (among(l.kind, {9, 10}))
                ambulance += l.amount;
            else
                b.t.dialisis += l.amount;
        }
        // With no dialysis amount the patient count shows 0; a count of 3 with zero dialysis is
        // shown as 0.
        if (b.t.dialisis == 0) count = 0;
        b.show(R1, " Total Pacientes Facturados: ......... ", double(count), Pic::Plain);
        b.show(1, kDialysis, b.t.dialisis, Pic::Plain);
        b.show(3, kTransport, b.t.traslados, Pic::Plain);
        b.number(3, "Nro.Factura Traslados: ");
    }
}

void type8(Builder& b, long cov, const std::vector<PanelLine>& lines) {
    double covid = 0, ambulance = 0, acute = 0, vascular = 0, inpatients = 0;
    if (cov == 5701) {
        // Kinds 0 and 14 both count as dialysis, and unlisted kinds are dropped. Each line shows
        // only with a positive amount.
        for (const auto& l : lines) switch (l.kind) {
            case 3: b.t.traslados += l.amount; break;
            case 0:
            case 14: b.t.dialisis += l.amount; break;
            case 25: covid += l.amount; break;
            case 10: ambulance += l.amount; break;
            case 13: acute += l.amount; break;
            case 20: vascular += l.amount; break;
            case 21: inpatients += l.amount; break;
            default: break;
            }
        const Pic p = Pic::N14;
        b.show(1, kDialysis, b.t.dialisis, p, When::Positive);
        b.show(2, " Total facturado Adicional Covid-19: . ", covid, p, When::Positive);
        b.show(3, " Total facturado Agudos: ............. ", acute, p, When::Positive);
        b.show(4, " Total facturado en Ambulancia: ...... ", ambulance, p, When::Positive);
        b.show(5, kTransport, b.t.traslados, p, When::Positive);
        b.show(6, "Total ACCESO VASCULAR TRANSITORIO: ... ", vascular, p, When::Positive);
        b.show(7, "Total facturado CRÓNICOS INTERNADOS: . ", inpatients, p, When::Positive);
        return;
    }
    for (const auto& l : lines) {
        // Kind 5 is checked before the dialysis fallback. It therefore counts as COVID only for
        // coverages 25 and 7304 and is dropped for any other coverage, while kinds not listed fall
        // to dialysis.
        if (among(l.kind, {3, 7, 8}))
            b.t.traslados += l.amount;
        else if (l.kind == 5) {
            if (among(cov, {25, 7304})) covid += l.amount;
        } else if (l.kind == 21)
            inpatients += l.amount;
        else if (l.kind == 13)
            acute += l.amount;
        else
            b.t.dialisis += l.amount;
    }
    b.number(3, "Nro.Factura Traslados: ");
    const Pic p = Pic::N18;
    b.show(4, kDialysis, b.t.dialisis, p, When::Positive);
    b.show(5, kTransport, b.t.traslados, p, When::Positive);
    b.show(6, "Total facturado CRÓNICOS INTERNADOS: . ", inpatients, p, When::Positive);
    b.show(7, "Total facturado SESIONES AGUDAS: . ", acute, p, When::Positive);
    // Unlike the lines above, COVID shows on any non-zero amount and uses the N15 picture.
    b.show(10, " Total facturado Adicional Covid-19: . ", covid, Pic::N15, When::NotZero);
}

void type9(Builder& b, const std::vector<PanelLine>& lines) {
    for (const auto& l : lines) {
        if (l.kind == 0 || l.kind == 6) b.t.dialisis += l.amount;
        else if (l.kind == 3 || l.kind == 4) b.t.traslados += l.amount;
    }
    b.p.firstPrompt = "Nro.Comprobante Pacientes en Diálisis:";
    b.number(3, "Nro.Comprobante Traslados Pacientes en Diálisis:");
    b.show(1, kDialysis, b.t.dialisis, Pic::N13s);
    b.show(7, kTransport, b.t.traslados, Pic::N13s);
}

void type10(Builder& b, long cov, const std::vector<PanelLine>& lines) {
    if (among(cov, {52, 54})) {
        double acute[2]{}, catheter[2]{}, covid[2]{};
        for (const auto& l : lines) {
            // Service 46 is tested first, so it counts as ambulance whatever the kind. The rest
            // need kind 1 (obligatory) or 2 (voluntary) and are split by service.
            if (l.service == 46) {
                b.t.ambulancia += l.amount;
                continue;
            }
            if (l.kind != 1 && l.kind != 2) continue;
            const int v = l.kind == 2;
            switch (l.service) {
            case 1: (v ? b.t.voluntarios : b.t.obligatorios) += l.amount; break;
            case 2: (v ? b.t.trasladosVol : b.t.traslados) += l.amount; break;
            case 3: acute[v] += l.amount; break;
            case 4: catheter[v] += l.amount; break;
            case 25: covid[v] += l.amount; break;
            default: break;
            }
        }
        b.p.firstPrompt = "Nro.Comprobante Obligatorios:";
        // Prompt slots 2 to 5 are asked, and only slot 3 gets a text here.
        b.number(2);
        b.number(3, "Nro.Comp.Traslados (Obligatorios):");
        b.number(4);
        b.number(5);
        const Pic p = Pic::N15;
        const When w = When::NotZero;
        b.show(1, " Total Pacientes Obl.: ................ ", b.t.obligatorios, p, w);
        b.show(2, " Total Traslado Pac. Obl.: ............ ", b.t.traslados, p, w);
        b.show(3, " Total Ptes. AGUDOS Obligatorios: ...... ", acute[0], p, w);
        b.show(4, " Total Facturado por Colocación Cateter Lumen Pac. Obl.: ", catheter[0], p, w);
        b.show(5, " Total Pacientes Vol.: ................ ", b.t.voluntarios, p, w);
        b.show(6, " Total Traslado Pac. Vol.: ............ ", b.t.trasladosVol, p, w);
        b.show(7, " Total Ptes. AGUDOS Voluntarios: ...... ", acute[1], p, w);
        b.show(8, " Total Facturado por Colocación Cateter Lumen Pac. Vol.: ", catheter[1], p, w);
        b.show(9, " Total facturado en Ambulancia: ...... ", b.t.ambulancia, p, w);
        b.show(R1, " Total Adicional Covid-19 Obl.: ...... ", covid[0], p, w);
        b.show(R2, " Total Adicional Covid-19 Vol.: ...... ", covid[1], p, w);
        return;
    }
    if (among(cov, {7301, 7302, 7303, 7313, 7316})) {
        for (const auto& l : lines) {
            // Codes 270110 to 270116 are transport; every other line, whatever its code, is
            // dialysis.
            const long c = codeOf(l);
            (c >= 270110 && c <= 270116 ? b.t.traslados : b.t.dialisis) += l.amount;
        }
    } else {
        for (const auto& l : lines) {
            const bool transport = l.service == 2, dialysis = l.service == 1;
            // Patient 2 feeds the dialysis and transport totals shown below. Patient 1 feeds
            // nuevasAltas and trasladosNuevasAltas, which stay in the panel's totals but are not
            // shown.
            if (l.patient == 2 && dialysis) b.t.dialisis += l.amount;
            else if (l.patient == 2 && transport) b.t.traslados += l.amount;
            else if (l.patient == 1 && dialysis) b.t.nuevasAltas += l.amount;
            else if (l.patient == 1 && transport) b.t.trasladosNuevasAltas += l.amount;
        }
    }
    b.p.firstPrompt = "Nro.Comprobante Pacientes en Diálisis:";
    b.number(3, "Nro.Comprobante Traslados Pacientes en Diálisis:");
    b.show(1, "Total facturado por PACIENTES EN DIÁLISIS:  ", b.t.dialisis, Pic::N13s);
    b.show(3, "Total facturado por TRASLADOS PACIENTES EN DIÁLISIS:  ", b.t.traslados, Pic::N13s);
}

// Coverages 5501 and 5502 replace whatever their type's panel showed.
void mendoza(Builder& b, long cov, const std::vector<PanelLine>& lines, bool zone) {
    // Lines, totals and number slots 2 to 4 are cleared, and slot 5 is not touched. firstPrompt
    // and hintShown keep whatever the type's function set.
    b.p.lines = {};
    b.t = PanelTotals{};
    for (int n = 2; n <= 4; ++n) b.p.numbers.at(std::size_t(n - 2)).reset();
    double acute = 0, urban = 0;
    for (const auto& l : lines) {
        if (l.kind == 3)
            b.t.traslados += l.amount;
        else if (l.kind == 0 || l.kind == 6)
            (l.acute == 1 ? acute : b.t.dialisis) += l.amount;
        else if (cov == 5501 && l.kind == 33)
            urban += l.amount;
    }
    if (cov == 5501) {
        b.show(1, "Total facturado por Diálisis Crónicas: .... ", b.t.dialisis, Pic::Plain);
        b.show(4, "Total facturado por transporte urbano: .... ", urban, Pic::Plain);
        b.show(2, "Total facturado por traslados: ............ ", b.t.traslados, Pic::Plain);
        b.show(3, "Total Facturado por Diálisis Agudas: ...... ", acute, Pic::Plain);
        // The zone hint is given only for 5501.
        if (zone)
            b.p.hint =
                "CENTRO CON FACTURACIÓN DIFERENCIAL POR HALLARSE EN ZONA DESFAVORABLE(MALARGUE) PARA ESTA COBERTURA";
    } else {
        b.show(1, "Total facturado por Diálisis Crónicas: ..... ", b.t.dialisis, Pic::Plain);
        b.show(2, "Total facturado por traslados: ............. ", b.t.traslados, Pic::Plain);
        b.show(3, "Total Facturado por Diálisis Agudas: ....... ", acute, Pic::Plain);
    }
}

}  // namespace

BodyPanel buildPanel(int billingType, long coverage, const std::vector<PanelLine>& lines, bool unfavourableZone) {
    Builder b;
    // Billing types 1, 5 and any type not listed use defaultPanel.
    switch (billingType) {
    case 2: type2(b, coverage, lines); break;
    case 3: type3(b, coverage, lines); break;
    case 4: type4(b, coverage, lines); break;
    case 6: type6(b, lines); break;
    case 7: type7(b, coverage, lines); break;
    case 8: type8(b, coverage, lines); break;
    case 9: type9(b, lines); break;
    case 10: type10(b, coverage, lines); break;
    default: defaultPanel(b, lines); break;
    }
    // Runs after the type's function, so for these coverages only mendoza's lines and totals
    // remain.
    if (coverage == 5501 || coverage == 5502) mendoza(b, coverage, lines, unfavourableZone);
    return b.p;
}

void rewriteSides(BodyPanel& panel) {
    // The panel is copied into the builder so that b.t reads the panel's own totals.
    Builder b;
    b.p = panel;
    const PanelTotals& t = b.t;
    b.show(1, "Total diálisis normales y SD (Obligatorios): ", t.normalesObl, Pic::Plain);
    b.show(2, "Total diálisis extras   (Obligatorios): ", t.extrasObl, Pic::Plain);
    b.show(3, "Total Obligatorios ...................: ", t.obligatorios, Pic::Plain);
    b.show(4, "Total diálisis normales (Voluntarios) : ", t.normalesVol, Pic::Plain);
    b.show(5, "Total diálisis extras   (Voluntarios) : ", t.extrasVol, Pic::Plain);
    b.show(6, "Total Voluntarios  ...................: ", t.voluntarios, Pic::Plain);
    b.show(7, "Total Traslados Ptes. Obligatorios..: ", t.traslados, Pic::Plain);
    b.show(8, "Total Traslados Ptes. Voluntarios..: ", t.trasladosVol, Pic::Plain);
    panel = b.p;
}

std::vector<PanelLine> invoiceLines(long code) {
    const auto& A = rec::AliasFacCue();
    rt::DataFile& file = rt::fileOf(A);
    // Keeps the file open for this function's scope.
    sh::OpenFiles open{&file};
    rt::FileCursor c(file);
    c.rec().clear();
    c.rec().set(A.CODIGO, code);
    // Positions at the first row of the relation key with this code, starting from a record
    // cleared apart from CODIGO.
    c.setFromRecord(A.KeyCodigoRelacion);
    std::vector<PanelLine> lines;
    // Reading stops at the first row with another code or at the end of the file.
    while (c.next() == 0 && c.rec().getLong(A.CODIGO) == code) {
        const rt::Record& r = c.rec();
        lines.push_back(PanelLine{r.getReal(A.IMPORTE), int(r.getLong(A.FACTURA)), std::string(r.getString(A.CLAVE)),
                                  long(r.getLong(A.OTRONUMAUX1)), long(r.getLong(A.OTRONUMAUX2)),
                                  std::string(r.getString(A.OTROTEXTO1)), int(r.getLong(A.IVA)),
                                  int(r.getLong(A.ESAGUDO))});
    }
    return lines;
}

}  // namespace factura::invoices
