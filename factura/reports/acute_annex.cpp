/*
 * Prints the Anexo 4 report from invoice lines, in two variants, acute sessions and medical
 * consultations, that share one layout builder. For each line, printLine fills the patient band
 * from the line itself and, when found, from the acute patient's record. It then adds the line's
 * amount to running totals and prints the band. begin fills the header, the centre block and the
 * signers once, before any line. The centre's alternative-price flag read in begin then picks the
 * amount caption of every line.
 */
#include "factura/reports/acute_annex.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/motivos_no_incucai.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

const AcuteAnnexDecl kAnexo4Agudos{"Reporte de Facturación  -  Anexo 4 -   AGUDOS", "Sesiones:", true, false, true,
                                   true};
const AcuteAnnexDecl kAnexo4Consultas{"Reporte de Facturación  -  Anexo 4 -   CONSULTAS MÉDICAS", "Consultas:", false,
                                      true, false, false};

namespace {

const auto& F() { return rec::FacCue(); }
const auto& A() { return rec::PacientesAgudos(); }

ReportDefinition definition(const AcuteAnnexDecl& decl) {
    ReportDefinition d;
    d.title = decl.title;
    d.pageHeader = invoicePageHeader();
    d.details.push_back(centreBlock());

    // The patient band is taller only when it has the practice row below the amount.
    Sheet s("patient", decl.describes ? 24 : 19.5);
    s.line(0, 0.5, 190, 0.5);
    s.label(2, 1.5, "Paciente:").value(18, 1.5, 80, "name", arial(8, true));
    s.label(100, 1.5, "C.U.I.T.:").value(114, 1.5, 30, "cuit");
    s.label(148, 1.5, "Nro. Afil.:").value(164, 1.5, 26, "affiliate");
    s.label(2, 6, "Dirección:").value(18, 6, 170, "address");
    s.label(2, 10.5, "Edad:").value(12, 10.5, 7, "age", arial(8), Align::Right).value(20, 10.5, 12, "ageUnit");
    s.label(36, 10.5, "Sexo:").value(46, 10.5, 20, "sex");
    s.label(70, 10.5, decl.quantityCaption).value(88, 10.5, 8, "quantity", arial(12, true), Align::Right);
    s.value(2, 15, 120, "amountCaption", arial(9, true)).value(125, 15, 35, "amount", arial(8), Align::Right);
    if (decl.describes) s.value(2, 19.5, 186, "practice", arial(9, true));
    d.details.push_back(s.band());

    // The end band grows to hold the signer items only in variants that sign.
    Sheet e("totals", decl.signs ? 36 : 12);
    e.line(0, 1, 190, 1);
    e.label(2, 3, "Total Afiliados:").value(30, 3, 15, "affiliates", arial(8), Align::Right);
    e.label(95, 3, "Total facturado:").value(125, 3, 35, "total", arial(8, true), Align::Right);
    if (decl.signs) signerItems(e, 2, 12);
    d.reportEnd = e.band();
    // The page footer is a single empty bold label 4 mm high.
    if (decl.pageFooter) d.pageFooter = Band{"pageFooter", mm(5), {BandItem::label({0, 0, 0, mm(4)}, "", arial(8, true))}};
    return d;
}

const std::vector<const rt::FileDef*>& files() {
    // Built once on first call and shared by every report instance.
    static const std::vector<const rt::FileDef*> list = {
        &rec::AliasComplementos(), &rec::Centros(),    &rec::Ciudad(),         &rec::Etiologias(),
        &rec::MotivosNoIncucai(),  &rec::Mutuales(),   &rec::PacModul(),       &rec::Pacientes(),
        &rec::PacientesAgudos(),   &rec::Parametros(), &rec::Profesionales(),  &rec::Provincias()};
    return list;
}

// Street, then " - " and the locality when the city and its province are known.
std::string acuteAddress(const rt::Record& p) {
    std::string text(rt::clip(p.getString(A().DIRECCION)));
    const auto& C = rec::Ciudad();
    const long postal = long(p.getLong(A().CODPOSTAL));
    auto city = lookUp(C, C.KeyCodPostal, [&](rt::Record& r) { r.set(C.CODPOSTAL, postal); });
    // An unknown postal code or province returns the street alone, without the " - " separator.
    if (!city) return text;
    const auto& PR = rec::Provincias();
    const long province = long(city->getLong(C.PROVINCIA));
    auto row = lookUp(PR, PR.KeyCodProvincia, [&](rt::Record& r) { r.set(PR.CODIGOPROVINCIA, province); });
    if (!row) return text;
    return text + " - " +
           localityLine(postal, std::string(rt::clip(city->getString(C.LOCALIDAD))),
                        std::string(rt::clip(row->getString(PR.NOMBRE))));
}

}  // namespace

std::string acutePractice(long modality, const std::string& moduleCode, long phlebotomy, long lineKind) {
    struct Row {
        const char* text;
        const char* paediatricCode;
    };
    static const Row rows[] = {
        {"Hemodiálisis Aguda", "HDA.PP"},
        {"Hemodiálisis Venovenosa Continua Extendida", "HDVCE.PP"},
        {"Hemodiafiltración Continua Venovenosa", "HDFCV.PP"},
        {"Hemofiltración Venovenosa Continua", "HDFVC.PP"},
        {"Ultrafiltración Continua Venovenosa", "UFCV.PP"},
        {"Dialisis Peritoneal Continua Ambulatoria", "DPCAA.PP"},
    };
    const std::string code(rt::clip(moduleCode));
    std::string text;
    // Modality 1 to 6 picks a row. The suffix is added only when the line's code equals that row's
    // code: modality 2 with "HDVCE.PP" gives "Hemodiálisis Venovenosa Continua
    // Extendida-PEDIATRICO". Any other modality leaves the text empty.
    if (modality >= 1 && modality <= 6) {
        const Row& r = rows[modality - 1];
        text = code == r.paediatricCode ? std::string(r.text) + "-PEDIATRICO" : r.text;
    }
    // Phlebotomy replaces the modality text only for codes "FT" and "FT.PP"; other codes keep it.
    if (phlebotomy != 0) {
        if (code == "FT") text = "Flebotomia Transcutánea con colocación de cateter - ADULTOS";
        if (code == "FT.PP") text = "Flebotomia Transcutánea con colocación de cateter - PEDIATRICOS";
    }
    // Checked last, so a line of kind 3 always prints "Traslados" whatever the modality.
    if (lineKind == 3) text = "Traslados";
    return text;
}

std::string acuteAmountCaption(bool alternativePrice) {
    return alternativePrice ? "Importe Módulo - Incluye 30% adicional ZP:" : "Importe Facturado:";
}

AcuteAnnex::AcuteAnnex(const AcuteAnnexDecl& decl, InvoiceArgs args, long today)
    : InvoiceReport(args, files(), definition(decl)), decl_(decl), today_(today) {
    // Formats the zero totals so that the totals fields hold values before any line is printed.
    setTotals();
}

void AcuteAnnex::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    invoiceHeaderTexts(args(), today_, decl_.title, set);
    run("presentationName", "");
    if (auto c = centreRecord(centre())) {
        centreTexts(*c, set);
        // Read only when the centre record is found; otherwise the flag keeps its previous value.
        alternativePrice_ = c->getLong(rec::Centros().PRECIOALTERNATIVO) == 1;
    }
    if (decl_.signs) signerTexts(centre(), set);
    layout().printDetail("centre");
}

void AcuteAnnex::setTotals() {
    run("affiliates", rt::format(affiliates_, "@n_4b"));
    run("total", rt::format(total_, "@n14.2b"));
}

void AcuteAnnex::printLine(const rt::Record& l) {
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    const long kind = long(l.getLong(F().FACTURA));
    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    line("quantity", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    line("amountCaption", acuteAmountCaption(alternativePrice_));
    line("amount", rt::format(amount, "@n14.2b"));

    // A line whose patient is gone still prints, with its own values only.
    auto p = lookUp(A(), A().KeyVarios, [&](rt::Record& r) {
        r.set(A().CODIGOMUTUAL, l.getLong(F().CODIGOMUTUAL));
        r.set(A().NROAFILIADO, l.getDecimal(F().CODIGOAFILIADO));
        r.set(A().LETRA, l.getString(F().LETRA));
        r.set(A().CODIGOCENTRO, l.getLong(F().CENTRO));
    });
    if (p) {
        line("affiliate", rt::format(p->getDecimal(A().NROAFILIADO).toLong(), "@n_14"));
        const AgeTexts age = ageTexts(long(p->getLong(A().FECHANACIMIENTO)), today_);
        line("age", age.number);
        line("ageUnit", age.unit);
        line("sex", sexText(long(p->getLong(A().SEXO))));
        line("address", acuteAddress(*p));
        line("practice", acutePractice(long(p->getLong(A().TIPODIALISIS)), l.getString(F().OTROTEXTO1),
                                       long(p->getLong(A().FLEBOTOMIA)), kind));
    }

    total_ += amount;
    // Unless countsEveryBlock is set, only lines of kind 0 count an affiliate, so a patient with a
    // kind 0 line and a kind 3 line counts once.
    if (decl_.countsEveryBlock || kind == 0) ++affiliates_;
    // Totals are reformatted on every line, so the end band shows the final sums.
    setTotals();
    layout().printDetail("patient");
}

void ANEXO4AGUDOS(long code, long period, int coverage) {
    AcuteAnnex report(kAnexo4Agudos, {code, period, coverage, 90}, rt::today());
    runInvoiceReport(report);
}

void ANEXO4CONSULTAS(long code, long period, int coverage) {
    AcuteAnnex report(kAnexo4Consultas, {code, period, coverage, 91}, rt::today());
    runInvoiceReport(report);
}

}  // namespace factura::reports
