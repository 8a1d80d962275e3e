/*
 * Builds the layout of the family invoice reports from the rule in FamilyDecl. It stacks a page
 * header, a centre block, one patient block chosen by the rule, the ambulance-fund row, a totals
 * closing with the signer block, and a page footer. Positions that differ by rule live in small
 * tables: HeaderPlaces for the header and Closing for the totals, each chosen by a switch over the
 * rule. familyTotals hands out the same total rows the closing band draws, so the code that fills
 * the fields and the layout agree on field names. familyAmountPicture gives the amount picture per
 * rule.
 */
#include "factura/reports/family_layout.h"

#include <array>

#include "factura/reports/report_bands.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;
using Rules = FamilyDecl::Rules;

namespace {

// The width used for lines drawn across and for right-aligned total values, which run from their x
// to this edge.
constexpr double kWidth = 190;

Font underlined(double size, bool bold = true) { return Font{"Arial", size, bold, false, true}; }

// Where a member's page header puts the texts that move.
struct HeaderPlaces {
    double centreY, presentationX, voucherLabelX, voucherLabelW, voucherX;
    Align voucherLabelAlign;
    double titleW, openX, codeX, closeX, nameX, nameW;
};

// ByKind is the only rule that gives the family title a width (70) and pushes the bracketed
// coverage code right. Obligatory, ByCode and Certificate share the default places.
HeaderPlaces headerPlaces(Rules r) {
    switch (r) {
    case Rules::Voluntary: return {2, 62, 137, 0, 161, Align::Left, 0, 51, 52, 63, 67, 79};
    case Rules::ByKind: return {3, 63, 123, 39, 164, Align::Right, 70, 73, 74, 85, 89, 64};
    default: return {3, 65, 134, 0, 159, Align::Left, 0, 51, 52, 63, 67, 79};
    }
}

Band pageHeader(const FamilyDecl& d) {
    const HeaderPlaces p = headerPlaces(d.rules);
    // Only Certificate gets the taller 31 header, with room for the option text row at 24.
    const bool option = d.rules == Rules::Certificate;
    Sheet h("pageHeader", option ? 31 : 25);
    h.value(3, p.centreY, 185, "centreName", Font{"Bookman Old Style", 18, true, true}, Align::Center);
    h.value(2, 10, p.titleW, "familyTitle", underlined(12));
    h.label(p.openX, 10, "(", arial(12, true));
    // The code's width is closeX minus codeX, so it right-aligns against the ")" label. For
    // example ByKind gives 85 - 74 = 11.
    h.value(p.codeX, 10, p.closeX - p.codeX, "coverageCode", arial(12, true), Align::Right);
    h.label(p.closeX, 10, ")", arial(12, true));
    h.value(p.nameX, 10, p.nameW, "coverageName", arial(12, true));
    h.value(155, 10, 35, "headerText", underlined(12)).named("headerText");
    h.line(0, 17, kWidth, 17);
    h.label(2, 18, "Periodo:").value(16, 18, 30, "period");
    h.value(p.presentationX, 18, 60, "presentationName", underlined(9), Align::Center);
    h.value(p.voucherLabelX, 18, p.voucherLabelW, "voucherLabel", arial(8), p.voucherLabelAlign);
    // The voucher always gets a width of 26 and moves with voucherX.
    h.value(p.voucherX, 18, 26, "voucher");
    if (option) h.value(0, 24, kWidth, "optionText", underlined(14), Align::Center);
    return h.band();
}

// The centre block of the family: the name boxed, the registries, the address lines.
Band familyCentreBlock() {
    // The centre block is 41 high, with the name boxed in the top row and a closing line at 39.
    Sheet s("centre", 41);
    s.box(1, 1, 189, 10);
    s.label(5, 3, "Centro:", underlined(11)).value(21, 3, 96, "centreName", arial(12, true));
    s.label(137, 3, "Nro. de Cuenta:", arial(11, true)).value(171, 3, 18, "centreCode", arial(12, true));
    s.label(5, 12, "Nro. INCUCAI:").value(23, 12, 28, "centreIncucai");
    s.label(52, 12, "Nro.CUIT:").value(67, 12, 40, "centreCuit");
    s.label(109, 12, "Nro.SSS:").value(122, 12, 27, "centreSss");
    s.label(150, 12, "Fecha Vto. SSS:").value(173, 12, 17, "centreSssDue");
    s.label(5, 17, "Dirección:").value(18, 17, 172, "centreAddress");
    s.label(5, 22, "Localidad:").value(18, 22, 172, "centreLocality");
    s.label(5, 27, "Teléfono:").value(18, 27, 172, "centrePhone");
    s.label(5, 32, "Mail:").value(18, 32, 172, "centreMail");
    s.line(0, 39, kWidth, 39);
    return s.band();
}

// The patient block of the obligatory lines, and of the two certificates with their moves.
Band obligatoryLine(const FamilyDecl& d) {
    // ByKind and Certificate share the taller certificate layout, 50 instead of 45.
    const bool certificate = d.rules == Rules::ByKind || d.rules == Rules::Certificate;
    Sheet s("line", certificate ? 50 : 45);
    s.label(3, 1, "Paciente:", underlined(8)).value(19, 1, 70, "name", arial(8, true));
    s.label(7, 5, "C.U.I.T.:").value(19, 5, 30, "cuit");
    s.label(147, 1, "Código de alta:").value(168, 1, 22, "admission", arial(8, true));
    // In the certificate layout the badge sits at 87 and row 0; otherwise it sits at 88 and row 1.
    s.value(certificate ? 87 : 88, certificate ? 0 : 1, 55, "badge", arial(14, true)).named("badge");
    s.label(3, 10, "Nro. Afil.:").value(15, 10, 26, "affiliate");
    s.label(42, 10, "Edad:").value(51, 10, 6, "age", arial(8), Align::Right).value(57, 10, 9, "ageUnit");
    s.label(66, 10, "Sexo:").value(74, 10, 17, "sex");
    s.label(92, 10, "Loc:").value(99, 10, 9, "postalCode").named("locality", 2);
    s.value(108, 10, certificate ? 32 : 35, "locality");
    // The certificate layout narrows the code label and right-aligns it so the code fits at 173.
    if (certificate)
        s.value(141, 10, 31, "codeLabel", arial(8), Align::Right).value(173, 10, 17, "code");
    else
        s.value(144, 10, 24, "codeLabel").value(168, 10, 22, "code");
    s.label(156, 15, "Sesiones :").value(171, 15, 8, "sessions", arial(8), Align::Right);
    s.label(3, 16, "Diagnóstico:").value(19, 16, 120, "diagnosis");
    // The clinical-history and transplant rows sit at 22 and 27 in the certificate layout and at
    // 20 and 23 otherwise.
    const double history = certificate ? 22 : 20, transplant = certificate ? 27 : 23;
    s.value(3, history, 185, "clinicalHistory").value(3, transplant, 185, "transplant");
    // The certificate layout puts the kind label and amount on row 32, the inscription on 38 and
    // the wrapped reasons on 43. The other layout puts the inscription on 27 and 32 and the
    // reasons on 38.
    if (certificate) {
        s.value(4, 32, 153, "kindLabel", arial(8, true)).named("kindLabel");
        s.label(159, 32, "Importe:").value(172, 32, 18, "amount", arial(8), Align::Right);
        s.label(3, 38, "Fecha Inscripción:").value(27, 38, 16, "inscriptionDate");
        s.label(43, 38, "Nro.Inscripción:").value(63, 38, 30, "inscriptionNumber");
        s.label(3, 43, "Motivos por el cual el paciente no puede transplantarse:").wrapped(75, 43, 113, 5, "reasons");
        s.line(0, 49, kWidth, 49);
    } else {
        s.label(3, 27, "Fecha Inscripción:").value(27, 27, 16, "inscriptionDate");
        s.label(6, 32, "Nro.Inscripción:").value(27, 32, 28, "inscriptionNumber");
        s.value(56, 32, 87, "kindLabel", arial(8, true)).named("kindLabel");
        s.label(146, 32, "Importe Facturado:").value(171, 32, 19, "amount", arial(8), Align::Right);
        s.label(3, 38, "Motivos por el cual el paciente no puede transplantarse:").wrapped(75, 38, 113, 6, "reasons");
        s.line(0, 44, kWidth, 44);
    }
    return s.band();
}

// The voluntary lines' block: no locality row, the rows moved up.
Band voluntaryLine() {
    // Block height 44 with the closing line at 43; the reasons wrap on their own rows starting at
    // 37.
    Sheet s("line", 44);
    s.label(3, 2, "Paciente:", underlined(8)).value(19, 2, 57, "name", arial(8, true));
    s.value(79, 1, 55, "badge", arial(14, true)).named("badge");
    s.label(142, 2, "Código de alta:").value(163, 2, 27, "admission", arial(8, true));
    s.label(3, 8, "Nro. Afil.:").value(15, 8, 26, "affiliate");
    s.label(42, 8, "Edad:").value(51, 8, 6, "age", arial(8), Align::Right).value(57, 8, 9, "ageUnit");
    s.label(71, 8, "Sexo:").value(79, 8, 17, "sex");
    s.label(102, 8, "C.U.I.T.:").value(114, 8, 25, "cuit");
    s.value(140, 8, 23, "codeLabel").value(163, 8, 27, "code");
    s.label(3, 13, "Diagnóstico:").value(19, 13, 120, "diagnosis");
    s.label(147, 13, "Sesiones :").value(163, 13, 8, "sessions", arial(8), Align::Right);
    s.value(3, 17, 185, "clinicalHistory").value(3, 21, 185, "transplant");
    s.label(3, 24, "Fecha Inscripción:").value(27, 24, 16, "inscriptionDate");
    s.label(6, 28, "Nro.Inscripción:").value(27, 28, 30, "inscriptionNumber");
    s.value(61, 28, 83, "kindLabel", arial(8, true)).named("kindLabel");
    s.label(146, 28, "Importe Facturado:").value(171, 28, 19, "amount", arial(8), Align::Right);
    s.label(3, 32, "Motivos por el cual el paciente no puede transplantarse:");
    s.wrapped(3, 37, 185, 5, "reasons");
    s.line(0, 43, kWidth, 43);
    return s.band();
}

// The block of the report by billing code, with the patient's address row.
Band byCodeLine() {
    // A vertical line at 143, from 0 to 34, separates the code and admission column from the
    // patient's data.
    Sheet s("line", 47);
    s.label(3, 1, "Paciente:", underlined(8)).value(19, 1, 70, "name", arial(8, true));
    s.value(88, 0, 50, "badge", arial(14, true)).named("badge");
    s.line(143, 0, 143, 34);
    s.value(145, 5, 23, "codeLabel").value(168, 5, 22, "code");
    s.label(3, 6, "Dirección:").value(17, 6, 125, "address");
    s.label(5, 10, "C.U.I.T.:").value(17, 10, 30, "cuit");
    s.label(3, 14, "Nro. Afil.:").value(15, 14, 26, "affiliate");
    s.label(42, 14, "Edad:").value(51, 14, 6, "age", arial(8), Align::Right).value(57, 14, 9, "ageUnit");
    s.label(66, 14, "Sexo:").value(74, 14, 17, "sex");
    s.label(92, 14, "Loc:").value(99, 14, 9, "postalCode").named("locality", 2);
    s.value(108, 14, 34, "locality");
    s.label(148, 17, "Código de alta:").value(168, 17, 22, "admission", arial(8, true));
    s.label(3, 19, "Diagnóstico:").value(20, 19, 100, "diagnosis");
    s.value(3, 23, 139, "clinicalHistory").value(3, 27, 139, "transplant");
    s.label(153, 28, "Sesiones :").value(168, 28, 8, "sessions", arial(8), Align::Right);
    s.label(3, 31, "Fecha Inscripción:").value(27, 31, 16, "inscriptionDate");
    s.label(43, 31, "Nro.Inscripción:").value(63, 31, 30, "inscriptionNumber");
    s.label(3, 35, "Motivos por el cual el paciente no puede transplantarse:").wrapped(75, 35, 113, 6, "reasons");
    s.value(50, 41, 93, "kindLabel", arial(8, true)).named("kindLabel");
    s.label(146, 41, "Importe Facturado:").value(171, 41, 19, "amount", arial(8), Align::Right);
    s.line(0, 46, kWidth, 46);
    return s.band();
}

// The fund row follows the patient block in every rule.
Band fundRow() {
    Sheet fund("fund", 5);
    fund.label(5, 0, "FONDO AMBULANCIA", Font{"Arial Narrow", 8});
    fund.value(150, 0, 23, "amount", Font{"Arial Narrow", 8}, Align::Right);
    return fund.band();
}

// Where the signer block of a member's totals stands: the image, and the doctor's and the
// registration's lines centred under it.
struct SignerPlaces {
    double imageX, imageY, imageW, imageH;
    double doctorX, doctorY, doctorW, licenceX, licenceY, licenceW;
};

// One rule's totals band: its height, the patients count, the total rows, extra lines and the
// signer's places.
struct Closing {
    double height;
    double patientsLabelX, patientsY, patientsValueX;
    std::vector<TotalRow> rows;
    std::vector<std::array<double, 4>> lines;  // besides the one across at 2
    SignerPlaces signer;
};

// Each layout is a function-local static, built once. Obligatory also covers any rule not listed
// in the switch.
const Closing& closing(Rules r) {
    static const Closing obligatory{
        47, 2, 4, 25,
        {{"Total Facturado por Diálisis:", 114, 3, "totalDialysis", 161, 3, "@n14.2b"},
         {"Total Facturado por Traslados:", 111, 9, "totalTransport", 161, 9, "@n14.2b"},
         {"Total Diálisis Agudos:", 124, 15, "totalAcute", 160, 16, "@n-15.2"},
         {"Total Colocación Cateter Doble Lumen:", 98, 22, "totalCatheter", 160, 22, "@n-15.2b"},
         {"Total Diálisis COVID-19:", 120, 29, "totalCovid", 161, 29, "@n14.2B"},
         {"Total General:", 136, 40, "totalGeneral", 161, 40, "@n14.2b"}},
        {{97, 38, 190, 38}},
        {43, 9, 36, 29, 35, 38, 52, 46, 41, 30}};
    static const Closing voluntary{
        45, 3, 5, 27,
        {{"Total Facturado por Diálisis:", 114, 3, "totalDialysis", 160, 4, "@n15.2b"},
         {"Total Facturado por Traslados:", 111, 9, "totalTransport", 160, 9, "@n15.2B"},
         {"Total Diálisis Agudos:", 124, 15, "totalAcute", 160, 15, "@n15.2B"},
         {"Total Colocación Cateter Doble Lumen:", 98, 21, "totalCatheter", 160, 21, "@n15.2B"},
         {"Total Diálisis COVID-19:", 120, 27, "totalCovid", 160, 27, "@n15.2B"},
         {"Total Facturado:", 130, 37, "totalGeneral", 160, 37, "@n15.2b", true}},
        {{152, 33, 190, 33}},
        {58, 4, 38, 29, 51, 33, 52, 63, 35, 28}};
    static const Closing byCode{
        34, 2, 4, 25,
        {{"Total Facturado por Diálisis:", 114, 3, "totalDialysis", 161, 3, "@n14.2b"},
         {"Total Facturado por Traslados:", 111, 9, "totalTransport", 161, 9, "@n14.2b"},
         {"Total Facturado Covid-19:", 118, 16, "totalCovid", 163, 16, "@n13.2"},
         {"Total General:", 136, 28, "totalGeneral", 161, 28, "@n14.2b"}},
        {{112, 25, 190, 25}},
        {60, 3, 25, 24, 46, 27, 53, 60, 30, 25}};
    static const Closing byKind{
        39, 3, 4, 25,
        {{"Total Facturado por Diálisis:", 128, 3, "totalDialysis", 167, 3, "@n-15.2"},
         {"Total Traslados(comunes):", 129, 8, "totalTransport", 167, 8, "@n14.2"},
         {"Total Traslados en Ambulancia:", 123, 13, "totalAmbulance", 167, 13, "@n14.2"},
         {"Total Colocación Cateter:", 131, 18, "totalPlacement", 167, 18, "@n-15.2"},
         {"Total Otros Conceptos:", 134, 23, "totalOther", 167, 23, "@n15.2"},
         {"Cateter para Hemodiálisis - Provisión / Incersión:", 102, 28, "totalProvision", 167, 28, "@n15.2"},
         {"Total General:", 135, 33, "totalGeneral", 165, 33, "@n16.2", true}},
        {},
        {56, 3, 31, 29, 46, 32, 51, 58, 35, 27}};
    static const Closing certificate{
        40, 2, 4, 25,
        {{"Total Facturado por Diálisis:", 112, 3, "totalDialysis", 161, 3, "@n15.2b"},
         {"Total AccesoVascular Transitorio:", 112, 8, "totalVascular", 161, 8, "@n15.2b"},
         {"Total Traslados:", 112, 13, "totalTransport", 161, 13, "@n15.2b"},
         {"Total Crónicos Internados:", 112, 18, "totalInpatient", 161, 18, "@n15.2b"},
         {"Total Agudos:", 112, 23, "totalAcute", 161, 23, "@n15.2B"},
         {"Total General:", 130, 33, "totalGeneral", 161, 33, "@n14.2", true}},
        {{112, 30, 190, 30}},
        {50, 6, 36, 24, 42, 31, 52, 50, 35, 36}};
    switch (r) {
    case Rules::Voluntary: return voluntary;
    case Rules::ByCode: return byCode;
    case Rules::ByKind: return byKind;
    case Rules::Certificate: return certificate;
    default: return obligatory;
    }
}

Band closingBand(Rules r) {
    const Closing& c = closing(r);
    // Every closing starts with a line across at 2, then the patients count, the rows, the extra
    // lines and the signer.
    Sheet t("totals", c.height);
    t.line(0, 2, kWidth, 2);
    t.label(c.patientsLabelX, c.patientsY, "Total Afiliados:")
        .value(c.patientsValueX, c.patientsY, 12, "patients", arial(8), Align::Right);
    for (const TotalRow& row : c.rows) {
        const Font font = arial(8, row.bold);
        if (r == Rules::ByKind && row.bold)  // "Total General:" right-aligned before its amount
            t.text(row.labelX, row.labelY, row.valueX - row.labelX - 1, row.label, font, Align::Right);
        else
            t.label(row.labelX, row.labelY, row.label, font);
        // Each value runs to the right edge: at 161 the width is 190 - 161 = 29.
        t.value(row.valueX, row.valueY, kWidth - row.valueX, row.field, font, Align::Right);
    }
    for (const auto& l : c.lines) t.line(l[0], l[1], l[2], l[3]);
    const SignerPlaces& s = c.signer;
    // The signer image comes first, with the doctor's and the registration's lines centred under
    // it at their own widths.
    t.picture(s.imageX, s.imageY, s.imageW, s.imageH, "signature");
    t.value(s.doctorX, s.doctorY, s.doctorW, "doctor", arial(8), Align::Center);
    t.value(s.licenceX, s.licenceY, s.licenceW, "registration", arial(7), Align::Center);
    return t.band();
}

Band pageFooter() {
    Sheet f("pageFooter", 6);
    f.label(2, 1, "", arial(8, true));
    f.label(134, 1, "Impreso:").value(146, 1, 22, "printed");
    f.label(170, 1, "Pag.Nro:");
    Band b = f.band();
    // The page number is added as its own item, in mm() units rather than through the sheet. It is
    // formatted from the page alone, and the second parameter is ignored.
    b.items.push_back(BandItem::pageNumber({mm(182), mm(1), mm(8), mm(4)},
                                           [](int page, int) { return rt::format(page, "@N_2"); }, arial(8),
                                           Align::Right));
    return b;
}

}  // namespace

ReportDefinition familyDefinition(const FamilyDecl& d) {
    ReportDefinition r;
    r.title = "Reporte de Facturación";
    r.pageHeader = pageHeader(d);
    // The certificate of coverage 5701 opens with the centre block of the invoice reports.
    r.details.push_back(d.rules == Rules::Certificate ? centreBlock(true) : familyCentreBlock());
    // ByKind and Certificate fall to obligatoryLine, which tells them apart itself.
    switch (d.rules) {
    case Rules::Voluntary: r.details.push_back(voluntaryLine()); break;
    case Rules::ByCode: r.details.push_back(byCodeLine()); break;
    default: r.details.push_back(obligatoryLine(d)); break;
    }
    r.details.push_back(fundRow());
    r.reportEnd = closingBand(d.rules);
    r.pageFooter = pageFooter();
    return r;
}

// These are the same rows closingBand draws, so the fields the filler writes match those on the
// page.
const std::vector<TotalRow>& familyTotals(const FamilyDecl& d) { return closing(d.rules).rows; }

const char* familyAmountPicture(const FamilyDecl& d) {
    // ByKind and Certificate share one picture; Voluntary and Obligatory get the default.
    switch (d.rules) {
    case Rules::ByCode: return "@n10.2b";
    case Rules::ByKind:
    case Rules::Certificate: return "@n11.2b";
    default: return "@n12.2b";
    }
}

}  // namespace factura::reports
