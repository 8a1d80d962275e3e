/*
 * Builds and runs the Annex IV billing report and its coverage-5704 certificate variant.
 * anexo4Definition lays out the named bands: centre, zone, patient, transport, additional and
 * fixedAdditional details, a totals band at the report end, and a page footer. Anexo4 fills the
 * texts of those bands through the InvoiceReport hooks: begin prints the header and centre, takes
 * filters lines by affiliate prefix, and printLine picks one block per invoice line by its kind
 * (FACTURA) and adds the line to the running Totals. end appends the unfavourable-zone supplement.
 * Anexo45704 reuses the patient texts and bands but captions its lines through certificateCaption,
 * and ANEXO4 and ANEXO45704 build a report for today's date and hand it to runInvoiceReport.
 */
#include "factura/reports/anexo4.h"

#include <initializer_list>

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/motivos_no_incucai.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;

namespace {

// Shorthands for the invoice-line file and the patient file, whose field tags are read throughout
// the report code.
const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }

// Serves both as the layout's title and as the header title passed to invoiceHeaderTexts through
// title_.
constexpr const char* kTitle = "Reporte de Facturación  -  Anexo 4 - y Declaración Jurada de Traslados";

}  // namespace

// Band names are the ones printDetail prints, and item names are the keys that line, run and show
// set. The single "amount" item name is reused by the patient, transport, additional and
// fixedAdditional bands, so each block sets it just before printing.
ReportDefinition anexo4Definition() {
    ReportDefinition d;
    d.title = kTitle;
    d.pageHeader = invoicePageHeader();
    d.details.push_back(centreBlock());
    // Printed only by begin, for coverage 5501 when the centre's ADICIONALZONA flag is 1.
    Sheet z("zone", 6);
    z.label(2, 1, "CENTRO CON FACTURACIÓN EN ZONA DESFAVORABLE - MALARGUE", arial(9, true));
    d.details.push_back(z.band());

    // The "status", "address" and "reasonsHeading" items of this band start hidden (see the
    // constructor), and patientTexts or printLine show them only for lines that need them.
    Sheet s("patient", 50);
    s.label(2, 0, "Paciente:").value(16, 0, 72, "name", arial(8, true));
    s.label(90, 0, "Estado Sintra").value(110, 0, 8, "sintra").named("sintra", 2);
    s.label(122, 0, "C.U.I.T.:").value(135, 0, 30, "cuit");
    s.label(2, 4.5, "Código de alta:").value(24, 4.5, 30, "admission", arial(8, true));
    s.label(60, 4.5, "Obra Social:").value(78, 4.5, 70, "coverageText");
    s.label(150, 4.5, "Nro. Afil.:").value(165, 4.5, 25, "affiliate");
    s.label(2, 9, "Dirección:").value(16, 9, 170, "address").named("address", 2);
    s.label(2, 13.5, "Edad:").value(10, 13.5, 7, "age", arial(8), Align::Right).value(18, 13.5, 12, "ageUnit");
    s.label(32, 13.5, "Sexo:").value(40, 13.5, 18, "sex");
    s.label(60, 13.5, "Sesiones por mes:").value(85, 13.5, 6, "sessions", arial(8), Align::Right);
    s.label(95, 13.5, "Diagnóstico:").value(113, 13.5, 77, "diagnosis");
    s.value(2, 18, 100, "status", arial(10, true)).named("status");
    s.value(2, 23, 120, "clinicalHistory");
    s.value(2, 27.5, 120, "transplant");
    s.label(2, 32, "Fecha Inscripción:").value(28, 32, 20, "inscriptionDate");
    s.label(52, 32, "Nro.Inscripción:").value(75, 32, 28, "inscriptionNumber");
    s.value(2, 36.5, 120, "moduleLabel", arial(8, true)).value(125, 36.5, 30, "amount", arial(8, true), Align::Right);
    s.value(158, 36.5, 32, "moduleDescription");
    s.label(2, 41, "Motivos por el cual el paciente no puede transplantarse:").named("reasonsHeading");
    s.value(2, 45, 186, "reasons");
    d.details.push_back(s.band());

    // A transport block, or the zero "sin traslado" block of a DPCA/DPA patient, closes with the
    // rule drawn along the band's bottom.
    Sheet t("transport", 10);
    t.value(2, 0.5, 110, "transportText").named("transportText");
    t.label(2, 5, "Kms. declarados (Solo distancia de Ida):").value(58, 5, 18, "km", arial(8), Align::Right);
    t.label(80, 5, "Sesiones Traslados:").value(108, 5, 14, "transportSessions", arial(8), Align::Right);
    t.named("transportSessions", 2);
    t.value(125, 5, 35, "transportLabel").value(160, 5, 30, "amount", arial(8), Align::Right);
    t.line(0, 9.5, 190, 9.5);
    d.details.push_back(t.band());

    Sheet a("additional", 6);
    a.value(2, 1, 150, "additionalLabel", arial(8, true)).value(160, 1, 30, "amount", arial(8), Align::Right);
    d.details.push_back(a.band());
    Sheet f("fixedAdditional", 6);
    f.value(2, 1, 150, "fixedLabel", arial(8, true)).value(160, 1, 30, "amount", arial(8), Align::Right);
    d.details.push_back(f.band());

    // This is the report-end band; its values are set by setTotals after every line and after the
    // supplement, so they hold the final running totals when it prints.
    Sheet e("totals", 46);
    e.line(0, 1, 190, 1);
    e.label(2, 3, "Total Prestaciones:").value(60, 3, 20, "benefits", arial(8), Align::Right);
    e.label(2, 7.5, "Total Afiliados:").value(60, 7.5, 20, "patients", arial(8), Align::Right);
    e.label(95, 3, "Total facturado por módulos:").named("modulesTotalLabel");
    e.value(155, 3, 35, "totalModules", arial(8), Align::Right);
    e.value(95, 7.5, 58, "transportTotalLabel").value(155, 7.5, 35, "totalTransport", arial(8), Align::Right);
    e.named("transportTotal", 2);
    e.value(95, 12, 58, "additionalTotalLabel").value(155, 12, 35, "totalAdditional", arial(8), Align::Right);
    e.named("additionalTotal", 2);
    e.label(95, 17, "Total facturado por todo concepto:", arial(8, true));
    e.value(155, 17, 35, "totalGrand", arial(8, true), Align::Right);
    e.named("grandTotal", 2);
    signerItems(e, 2, 22);
    d.reportEnd = e.band();
    // The footer holds a single empty bold label.
    d.pageFooter = Band{"pageFooter", mm(5), {BandItem::label({0, 0, 0, mm(4)}, "", arial(8, true))}};
    return d;
}

namespace {

// The record files the InvoiceReport base is given; the list is built once on first use and shared
// by every report instance.
const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {
        &rec::AliasComplementos(), &rec::Centros(),    &rec::Ciudad(),     &rec::Etiologias(),
        &rec::MotivosNoIncucai(),  &rec::Mutuales(),   &rec::PacModul(),   &rec::Modulos(),
        &rec::Pacientes(),         &rec::Parametros(), &rec::Profesionales(), &rec::Provincias(),
        &rec::FactCab()};
    return list;
}

// Every block amount uses this one picture, so amounts in all bands line up in the same format.
std::string money(const rt::Decimal& d) { return rt::format(d, "@n14.2b"); }

// Linear membership test, e.g. among(13, {0, 6, 13, 21}) is true and among(9, {0, 6}) is false.
bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}

}  // namespace

// The later flag wins: extraction and re-placement over placement over the monthly treatment.
std::string dpcaModuleText(const rt::Record& m) {
    // Each flag is tested against 1 only, and a module row with none of them set returns an empty
    // text.
    const auto& M = rec::PacModul();
    std::string text;
    if (m.getLong(M.TRATAMIENTOMENSUAL) == 1) text = "Tratamiento Mensual";
    if (m.getLong(M.COLOCACATETER) == 1) text = "Colocación Cateter";
    // Example: COLOCACATETER 1 and EXTRECATETER 1 give "Extracción Cateter", since the extraction
    // branch overwrites the placement text.
    const bool extraction = m.getLong(M.EXTRECATETER) == 1, recolocation = m.getLong(M.RECOLOCACATETER) == 1;
    if (extraction && recolocation)
        text = "Ext./Recolocación Cateter";
    else if (extraction)
        text = "Extracción Cateter";
    else if (recolocation)
        text = "Recolocación Cateter";
    return text;
}

// The affiliate code is stored as a decimal, so its text form is the digit string whose prefix is
// tested.
bool takesLine(AffiliatePrefix mode, const rt::Record& line) {
    return takesAffiliate(mode, line.getDecimal(F().CODIGOAFILIADO).toString());
}

// Mode All accepts every line without looking at the digits.
bool takesAffiliate(AffiliatePrefix mode, const std::string& digits) {
    if (mode == AffiliatePrefix::All) return true;
    // Shorter digit strings give a shorter head, which never equals a three-digit prefix and so
    // counts as unmarked.
    const std::string head = digits.substr(0, 3);
    const bool marked = head == "405" || head == "436" || head == "430";
    // Example: "4301234" is marked, so Only takes the line and Without drops it.
    return mode == AffiliatePrefix::Only ? marked : !marked;
}

// The line kind matters only for kinds 1 and 2: kind 1 with line kind 32 and kind 2 with line kind
// 31 give the paediatric texts. printLine still replaces the result with "Paciente Agudo:" when
// TIPOPACIENTE is 3.
std::string moduleLabel25(long dialysisKind, long lineKind) {
    switch (dialysisKind) {
    case 1: return lineKind == 32 ? "DPCA - Pediátrico" : "DPCA - Tratamiento Mensual";
    case 11: return "DPCA - Colocación Cateter";
    case 12: return "DPCA - Extracción Cateter";
    case 13: return "DPCA - Recolocación Cateter";
    case 5: return "DPA - Tratamiento Mensual";
    case 51: return "DPA - Colocación Cateter";
    case 52: return "DPA - Extracción Cateter";
    case 53: return "DPA - Recolocación Cateter";
    case 2: return lineKind == 31 ? "Paciente Pediátrico" : "Hemodiálisis - Tratamiento Mensual";
    case 6: return "Hemodiafiltración - Tratamiento Mensual";
    default: return {};
    }
}

// Rows whose extraLabel is null print the same label for extra sessions. Example: kind 2, code
// "HD", extra true gives "HEMODIÁLISIS - Sesiones Extras:"; kind 1, code "ER", extra true gives
// the plain ER label.
std::string moduleLabel26(long dialysisKind, const std::string& code, bool extra) {
    struct Row {
        long kind;
        const char* code;
        const char* label;
        const char* extraLabel;  // null: the same
    };
    static const Row rows[] = {
        {1, "T.M.", "DPCA - Tratamiento Mensual", nullptr},
        {1, "T.M.PP", "DPCA - Tratamiento Mensual- PEDIATRICO", nullptr},
        {1, "CC-EM", "DPCA - Colocación Cateter y Entrenamiento Mensual", nullptr},
        {1, "CC-EM.PP", "DPCA - Colocación Cateter y Entrenamiento Mensual-PEDIATRICO", nullptr},
        {1, "EC", "DPCA - Extracción Cateter", nullptr},
        {1, "EC.PP", "DPCA - Extracción Cateter - PEDIATRICO", nullptr},
        {1, "RC", "DPCA - Recolocación Cateter", nullptr},
        {1, "RC.PP", "DPCA - Recolocación Cateter - PEDIATRICO", nullptr},
        {1, "ER", "DPCA - Ext/Recolocación Cateter", nullptr},
        {1, "E-R.PP", "DPCA - Ext/Recolocación Cateter - PEDIATRICO", nullptr},
        {5, "T.M.", "DPA - Tratamiento Mensual", nullptr},
        {5, "T.M.PP", "DPA - Tratamiento Mensual- PEDIATRICO", nullptr},
        {5, "CC-EM", "DPA - Colocación Cateter y Entrenamiento Mensual", nullptr},
        {5, "CC-EM.PP", "DPA - Colocación Cateter y Entrenamiento Mensual-PEDIATRICO", nullptr},
        {5, "EC", "DPA - Extracción Cateter", nullptr},
        {5, "EC.PP", "DPA - Extracción Cateter - PEDIATRICO", nullptr},
        {5, "RC", "DPA - Recolocación Cateter", nullptr},
        {5, "RC.PP", "DPA - Recolocación Cateter - PEDIATRICO", nullptr},
        {2, "HD", "HEMODIÁLISIS - Importe Módulo:", "HEMODIÁLISIS - Sesiones Extras:"},
        {2, "HD.PP", "HEMODIÁLISIS - Importe Módulo-PEDIATRICO", "HEMODIÁLISIS PEDIATRICO - Sesiones Extras"},
        {2, "FT", "HEMODIÁLISIS - Flebotomía Transcutánea con colocación de cateter",
         "HD(Sesiones Extras) - Flebotomía Transcutánea con colocación de cateter"},
        {2, "FT.PP", "HEMODIÁLISIS - Flebotomía Transcutánea con colocación de cateter-PEDIATRICO",
         "HD(Sesiones Extras) - Flebotomía Transcutánea con colocación de cateter-PEDIATRICO"},
        {6, "HD", "HEMODIAFILTRACIÓN - Importe Módulo:", "HDF(Sesiones Extras) - Importe Módulo:"},
        {6, "HD.PP", "HEMODIAFILTRACIÓN - Importe Módulo-PEDIATRICO", "HDF(Sesiones Extras) - Importe Módulo-PEDIATRICO"},
        {6, "FT", "HEMODIAFILTRACIÓN - Flebotomía Transcutánea con colocación de cateter",
         "HD(Sesiones Extras) - Flebotomía Transcutánea con colocación de cateter"},
        {6, "FT.PP", "HEMODIAFILTRACIÓN - Flebotomía Transcutánea con colocación de cateter-PEDIATRICO",
         "HD(Sesiones Extras) - Flebotomía Transcutánea con colocación de cateter-PEDIATRICO"},
    };
    // Each code is compared over its own length, in the order of the table: "T.M." before "T.M.PP".
    for (const Row& r : rows)
        if (r.kind == dialysisKind && code.starts_with(r.code)) return extra && r.extraLabel ? r.extraLabel : r.label;
    // No row for the kind and code leaves the label printLine already chose for coverage 26.
    return {};
}

// Kinds 1 to 4 name the vehicle, and any other value prints only the heading.
std::string transportKindText(long kind) {
    switch (kind) {
    case 1: return "Distancia Declarada - Tipo Traslado: Movil Simple";
    case 2: return "Distancia Declarada - Tipo Traslado: Movil Grupal";
    case 3: return "Distancia Declarada - Tipo Traslado: En Ambulancia";
    case 4: return "Distancia Declarada - Tipo Traslado: Por sus propios medios";
    default: return "Distancia Declarada";
    }
}

// The public form always uses the annex's own layout and title.
Anexo4::Anexo4(InvoiceArgs args, long today, bool zone, AffiliatePrefix mode)
    : Anexo4(args, today, zone, mode, anexo4Definition(), kTitle) {}

// The protected form lets subclasses print the annex bands under another definition and title.
Anexo4::Anexo4(InvoiceArgs args, long today, bool zone, AffiliatePrefix mode, ReportDefinition definition,
               std::string title)
    : InvoiceReport(args, files(), std::move(definition)),
      title_(std::move(title)),
      today_(today),
      zone_(zone),
      mode_(mode) {
    // These items are hidden by default and turned on per line by show.
    for (const char* item : {"status", "address", "reasonsHeading"}) itemDefault(item, false);
    itemDefault("transportText", true);
    run("transportTotalLabel", "Total facturado por transportes:");
    run("additionalTotalLabel", "Total Adicionales:");
    // Setting the totals here makes the totals band show zeros even when no line is printed.
    setTotals();
}

// Lines whose affiliate prefix the mode excludes never reach printLine.
bool Anexo4::takes(const rt::Record& line) const { return takesLine(mode_, line); }

// The order matters: the header texts come first, then the centre texts and signer texts, and the
// centre band prints last so it carries them.
void Anexo4::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    const auto& M = rec::Mutuales();
    // The coverage record's billing type and alternative session value are kept only for end's
    // zone supplement.
    if (auto cov = invoiceHeaderTexts(args(), today_, title_, set)) {
        billingType_ = long(cov->getLong(M.TIPOFACTURACION));
        alternative_ = cov->getReal(M.VALORSESIONALTERNATIVO);
    }
    if (auto c = centreRecord(centre())) {
        centreTexts(*c, set);
        // centreZone_ only decides whether the zone band prints under coverage 5501.
        centreZone_ = c->getLong(rec::Centros().ADICIONALZONA) == 1;
    }
    // For coverage 5704 the title becomes a certificate heading numbered from the invoice header's
    // voucher number, looked up by the invoice code.
    if (args().coverage == 5704) {
        const auto& H = rec::FactCab();
        auto header = lookUp(H, H.KeyCodigoRelation, [&](rt::Record& r) { r.set(H.CODIGO, args().code); });
        const std::string voucher = header ? header->getString(H.NROCOMPROBANTE) : std::string();
        run("title", "CERTIFICACIÓN DE SERVICIOS        Certificado Nro.: " +
                         rt::format(rt::textToDecimal(voucher).toLong(), "@p####-########p"));
    }
    signerTexts(centre(), set);
    layout().printDetail("centre");
    // The zone band needs both coverage 5501 and a centre billed in the zone.
    if (args().coverage == 5501 && centreZone_) layout().printDetail("zone");
}

// Pushes the current Totals into the totals band's items. Every caller sets the block amounts
// first, so the band reflects the line just added.
void Anexo4::setTotals() {
    run("benefits", rt::format(totals_.benefits, "@n_6"));
    run("patients", rt::format(patients(), "@n_6"));
    run("totalModules", rt::format(totals_.modules, "@n15.2b"));
    run("totalTransport", rt::format(totals_.transport, "@n15.2b"));
    run("totalAdditional", rt::format(totals_.additional, "@n15.2b"));
    run("totalGrand", rt::format(totals_.grand, "@n15.2b"));
}

// Fills the patient band's texts from the line and its patient. The name, CUIT and sessions come
// from the invoice line, and the rest come from the patient record.
void Anexo4::patientTexts(const rt::Record& l) {
    const long coverage = args().coverage;
    rt::Record p(P().decl());
    // Clearing first means a line whose patient is not found prints blank patient fields, not the
    // previous line's patient.
    p.clear();
    if (auto found = patientOfLine(l)) p = *found;

    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    line("admission", rt::format(p.getString(P().CODIGOALTA), "@s20"));
    line("coverageText", runText("coverageName"));
    line("affiliate", rt::format(p.getDecimal(P().NROAFILIADO).toLong(), "@p############-##p"));
    // The address prints only for coverage 7309, and only when the patient's locality is not
    // blank.
    if (coverage == 7309 && !rt::clip(p.getString(P().LOCALIDAD)).empty()) {
        show("address", true);
        line("address", patientAddress(p.getString(P().DOMICILIO), long(p.getLong(P().CODPOSTAL)),
                                       p.getString(P().LOCALIDAD), provinceName(long(p.getLong(P().PROVINCIA)))));
    }
    const AgeTexts age = ageTexts(long(p.getLong(P().FECHANACIMIENTO)), today_);
    line("age", age.number);
    line("ageUnit", age.unit);
    line("sex", sexText(long(p.getLong(P().SEXO))));
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    line("diagnosis", etiologyName(long(p.getLong(P().ETIOLOGIA))));
    line("clinicalHistory", clinicalHistoryText(long(p.getLong(P().SOLICITAHC))));
    line("inscriptionDate", rt::format(p.getLong(P().FECHAINSCRIPCION), "@d6b"));
    line("inscriptionNumber", rt::format(p.getString(P().NROINSCRIPCION), "@s15"));

    // A value of 1 prints the fit text, and 2 prints the unfit text, shows the reasons heading and
    // fills the reasons.
    const long transplantable = long(p.getLong(P().TRANSPLANTABLE));
    if (transplantable == 1) {
        line("transplant", "El paciente está en condiciones de ser transplantado");
    } else if (transplantable == 2) {
        show("reasonsHeading", true);
        line("transplant", "El paciente NO está en condiciones de ser transplantado");
        const long reason = long(p.getDecimal(P().MOTIVONOINCUCAI).toLong());
        // Reason 20 takes the free-text reasons, cut to 500 characters and clipped, while any
        // other non-zero reason is looked up in the reasons file by code.
        if (reason == 20) {
            line("reasons", std::string(rt::clip(rt::cut(p.getString(P().MOTIVOSNOTRANSPLANTE), 500))));
        } else if (reason != 0) {
            const auto& R = rec::MotivosNoIncucai();
            if (auto r = lookUp(R, R.KeyCodigo, [&](rt::Record& x) { x.set(R.CODIGO, reason); }))
                line("reasons", r->getString(R.DESCRIPCION));
        }
    }
}

// Sets the texts for one taken line, picks its block by line kind and adds it to the totals. The
// fields read here are FACTURA (kind), TIPODIALISIS, the clipped OTROTEXTO1 code (mark), the
// OTROBYTEAUX2 extra-sessions flag and the amount in cents.
void Anexo4::printLine(const rt::Record& l) {
    const long coverage = args().coverage;
    const long kind = long(l.getLong(F().FACTURA));
    const long dialysisKind = long(l.getLong(F().TIPODIALISIS));
    const std::string mark(rt::clip(l.getString(F().OTROTEXTO1)));
    const bool extra = l.getLong(F().OTROBYTEAUX2) == 1;
    rt::Decimal amount = cents(l.getReal(F().IMPORTE));

    patientTexts(l);
    // Only coverages 5501 and 5502 show a status line, where ESTADOSINTRA 1 takes precedence over
    // ADICIONALAMB 1.
    if (coverage == 5501 || coverage == 5502) {
        if (l.getLong(F().ESTADOSINTRA) == 1) {
            show("status", true);
            line("status", "PACIENTE AGUDO");
        } else if (l.getLong(F().ADICIONALAMB) == 1) {
            show("status", true);
            line("status", "PACIENTE SERO +");
        }
    }

    // The module row: its description, or for a DPCA line the treatment its flags name.
    const auto& PM = rec::PacModul();
    // With no module row the description item is left unset here, and coverages 25 and 26 blank it
    // below in any case.
    auto module = moduleOfLine(l);
    if (module) {
        if (dialysisKind == 1) {
            line("moduleDescription", dpcaModuleText(*module));
        } else {
            const auto& MO = rec::Modulos();
            // For non-DPCA lines the description comes from the modules file keyed by the module
            // row's coverage, module code and module type.
            auto row = lookUp(MO, MO.KeyCobModTipo, [&](rt::Record& r) {
                r.set(MO.COBERTURA, module->getLong(PM.CODIGOMUTUAL));
                r.set(MO.MODULO, module->getString(PM.MODULO));
                r.set(MO.TIPO, module->getLong(PM.TIPOMODULO));
            });
            if (row) line("moduleDescription", rt::format(row->getString(MO.DESCRIPCION), "@s30"));
        }
    }

    // The default label holds unless the coverage is 25, 41 or 26.
    std::string label = "Importe Módulo:";
    if (coverage == 25) {
        label = moduleLabel25(dialysisKind, kind);
        if (l.getLong(F().TIPOPACIENTE) == 3) label = "Paciente Agudo:";
        line("moduleDescription", "");
    } else if (coverage == 41) {
        // For coverage 41, ADICIONALAMB 1 or 2 names a transitory or definitive discharge, and any
        // other value keeps the default.
        const long second = long(l.getLong(F().ADICIONALAMB));
        if (second == 1) label = "PACIENTE CON ALTA TRANSITORIA         Importe Módulo:";
        if (second == 2) label = "PACIENTE CON ALTA DEFINITIVA         Importe Módulo:";
    } else if (coverage == 26) {
        line("moduleDescription", "");
        // The zone price is the argument the billing window passes, not coverage 5501's zone.
        const bool zonePrice = zone_;
        // Example: an extra-sessions line with zone_ true gives "Diálisis Extras - Incluye 30%
        // adicional ZP:" unless moduleLabel26 finds a row for the code.
        label = extra ? (zonePrice ? "Diálisis Extras - Incluye 30% adicional ZP:" : "Diálisis Extras:")
                      : (zonePrice ? "Importe Módulo - Incluye 30% adicional ZP:" : "Importe Módulo:");
        if (std::string byCode = moduleLabel26(dialysisKind, mark, extra); !byCode.empty()) label = byCode;
    }

    // Every taken line is counted as a patient, whatever block it prints.
    countPatient(l);
    // Every kind except 9 and 10 adds to the grand total.
    if (kind != 9 && kind != 10) totals_.grand += amount;

    // Each patient block counts as one benefit and prints with the label chosen above.
    const auto patientBlock = [&] {
        line("moduleLabel", label);
        line("amount", money(amount));
        ++totals_.benefits;
        layout().printDetail("patient");
    };
    // Each transport block adds its value to the transport total. The text is hidden for coverage
    // 2728, and the sessions print as a decimal from the line's SESIONES.
    const auto transportBlock = [&](const std::string& text, const rt::Decimal& km, const rt::Decimal& value) {
        line("transportText", text);
        line("km", rt::format(km, "@n_6.2"));
        line("transportSessions", rt::format(rt::Decimal(long(l.getLong(F().SESIONES))), "@n_6.2"));
        std::string transportLabel = "Importe Traslados";
        if (coverage == 26) transportLabel = extra ? "Importe Traslados (Sesiones Extras):" : "Importe Traslados:";
        line("transportLabel", transportLabel);
        line("amount", money(value));
        totals_.transport += value;
        show("transportText", coverage != 2728);
        layout().printDetail("transport");
    };
    // The label item is chosen by the band name, and the line's own amount goes to the
    // additionals.
    const auto additionalBlock = [&](const char* band, const std::string& text) {
        line(band == std::string("additional") ? "additionalLabel" : "fixedLabel", text);
        line("amount", money(amount));
        totals_.additional += amount;
        layout().printDetail(band);
    };
    // Coverage 5501 names the fixed transport additional as urban transport.
    const std::string fixedLabel =
        coverage == 5501 ? "Adicional por Transporte Urbano:" : "Adicional fijo por transporte:";

    if (coverage == 5704 && (kind == 20 || kind == 21)) {
        // The certificate's own rows: printed once, as additionals.
        additionalBlock("additional", kind == 20 ? "ACCESO VASCULAR TRANSITORIO"
                                                 : std::to_string(l.getLong(F().SESIONES)) +
                                                       " SESIONES CRONICO INTERNADO");
    } else if (among(kind, {0, 6, 13, 21, 31, 32})) {
        // Kinds 13 and 21 replace every label chosen above.
        if (kind == 13) label = "Total Facturado DIÁLISIS AGUDAS: ";
        if (kind == 21) label = "Total Facturado PACIENTE CRÓNICO INTERNADO: ";
        // A kind-6 line marked "PT" prints and counts toward the grand total but stays out of the
        // modules total.
        if (!(kind == 6 && mark == "PT")) totals_.modules += amount;
        patientBlock();
        // Example: kind 0, dialysis kind 5, coverage other than 2728 prints the patient block and
        // then a "D.P.A. - sin traslado" block with 0 km and 0 amount.
        if ((kind == 0 || kind == 6) && coverage != 2728 && (dialysisKind == 1 || dialysisKind == 5))
            transportBlock(dialysisKind == 1 ? "Paciente con diálisis tipo D.P.C.A. - sin traslado"
                                             : "Paciente con diálisis tipo D.P.A. - sin traslado",
                           rt::Decimal(0), rt::Decimal(0));
    } else if (kind == 3 || kind == 4) {
        // Transport lines of kinds 3 and 4 take the declared kilometres from the number in CLAVE,
        // and the text comes from TIPOTRASLADO.
        transportBlock(transportKindText(long(l.getLong(F().TIPOTRASLADO))), numberIn(std::string(rt::clip(l.getString(F().CLAVE)))),
                       amount);
    } else if (kind == 10 || kind == 11) {
        // Kinds 10 and 11 print as ambulance transport, while kinds 7 and 8 print as the fixed
        // transport additional.
        transportBlock("Paciente trasladado en ambulancia", numberIn(std::string(rt::clip(l.getString(F().CLAVE)))), amount);
    } else if (kind == 7 || kind == 8) {
        additionalBlock("fixedAdditional", fixedLabel);
    } else if (kind == 33 && coverage == 5501) {
        // A kind-33 line under coverage 5501 relabels the totals rows for urban and inter-urban
        // transport and then prints as a fixed additional.
        run("additionalTotalLabel", "Total adicional transporte Urbano:");
        run("transportTotalLabel", "Total facturado por transporte Inter-Urbano:");
        additionalBlock("fixedAdditional", fixedLabel);
    }
    // Kinds that match no branch print nothing, but the totals are still refreshed after them.
    setTotals();
}

// Adds the unfavourable-zone supplement once all lines are printed, then refreshes the totals and
// prints it as an additional block.
void Anexo4::end() {
    // The supplement needs the zone argument, billing type 7 and a non-zero alternative value.
    if (!zone_ || billingType_ != 7 || alternative_ == 0) return;
    rt::Decimal amount;
    // Coverage 2728 prints only a notice, and its amount stays zero.
    if (args().coverage == 2728) {
        line("additionalLabel", "LOS MÓDULOS CONTIENEN % ADICIONAL POR ZONA DESFAVORABLE");
    } else {
        line("additionalLabel", "Adicional zona desfavorable: ");
        // Example: modules 10000.00 and an alternative value of 30 give 10000.00 × 30 / 100 =
        // 3000.00, rounded to 2 decimals.
        amount = rt::Decimal::divide(totals_.modules * rt::Decimal::fromDouble(alternative_, 4), rt::Decimal(100), 2);
    }
    line("amount", money(amount));
    totals_.additional += amount;
    // The supplement belongs to the invoice whatever kind its last line was.
    totals_.grand += amount;
    // The totals are refreshed before the block prints, so the report-end band includes the
    // supplement.
    setTotals();
    layout().printDetail("additional");
}

// Kinds 0, 20, 21 and 30 have captions, and every other kind returns none. For kinds 0 and 21, a
// mark starting with "C19" appends the code after a dash.
std::optional<CertificateCaption> certificateCaption(long kind, long dialysisKind, long sessions,
                                                     const std::string& mark) {
    const std::string code(rt::clip(mark));
    const bool covid = code.starts_with("C19");
    switch (kind) {
    case 0: {
        // Only dialysis kinds 1, 2, 5 and 6 are named, and any other kind gets the plain module
        // caption.
        const char* name = dialysisKind == 1   ? "DPCA"
                           : dialysisKind == 2 ? "Hemodiálisis"
                           : dialysisKind == 5 ? "DPA"
                           : dialysisKind == 6 ? "Hemodiafiltración"
                                               : nullptr;
        if (!name) return CertificateCaption{"Importe Módulo:"};
        const std::string head = std::string("Importe Módulo (") + name + ")";
        // Example: kind 0, dialysis 2, mark "C19X" gives "Importe Módulo (Hemodiálisis)-C19X",
        // while dialysis 6 ignores the code.
        if (covid && dialysisKind != 6) return CertificateCaption{head + "-" + code};
        return CertificateCaption{head + ":"};
    }
    case 20: return CertificateCaption{"Acceso Vascular Transitorio:", true};
    case 21:
        // Example: 12 sessions and no C19 code give "12 Sesiones Crónico Internado:", counted
        // among the additionals.
        return CertificateCaption{std::to_string(sessions) +
                                      (covid ? " Sesiones Crónico Internado-" + code : " Sesiones Crónico Internado:"),
                                  true};
    case 30: return CertificateCaption{std::to_string(sessions) + " Sesiones Serología Positiva:", true};
    default: return std::nullopt;
    }
}

// The certificate is built with zone false, so end adds no supplement, and with the All prefix, so
// every line is taken.
Anexo45704::Anexo45704(InvoiceArgs args, long today) : Anexo4(args, today, false, AffiliatePrefix::All) {
    itemDefault("sintra", false);
    // The transport row of the totals is relabelled to carry the AVT/CI additionals, and the
    // additional row is left blank.
    run("transportTotalLabel", "Total Adicionales (AVT/CI):");
    run("additionalTotalLabel", "");
    setTotals();
}

// Prints one patient band per captioned line, and lines without a caption still count as patients
// and toward the grand total.
void Anexo45704::printLine(const rt::Record& l) {
    const long kind = long(l.getLong(F().FACTURA));
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    patientTexts(l);
    countPatient(l);
    // Kinds 3 and 4 stay out of the grand total.
    if (kind != 3 && kind != 4) totals_.grand += amount;
    if (auto c = certificateCaption(kind, long(l.getLong(F().TIPODIALISIS)), long(l.getLong(F().SESIONES)),
                                    l.getString(F().OTROTEXTO1))) {
        (c->additional ? totals_.additional : totals_.modules) += amount;
        ++totals_.benefits;
        line("moduleLabel", c->caption);
        line("amount", money(amount));
        layout().printDetail("patient");
    }
    // setTotals must run first, since the two overrides below would otherwise be overwritten by
    // it.
    setTotals();
    // The annex's transport row of the totals holds the additionals here.
    run("totalTransport", rt::format(totals_.additional, "@n15.2b"));
    run("totalAdditional", "");
}

// Runs the certificate for today's date with the given invoice arguments.
void ANEXO45704(long code, long period, int coverage, int presentation) {
    Anexo45704 report({code, period, coverage, presentation}, rt::today());
    runInvoiceReport(report);
}

void ANEXO4(long code, long period, int coverage, int presentation, int zone, int prefixMode) {
    // A zone value of 1 turns the supplement on, and prefixMode 0, 1 or 2 maps to All, Without or
    // Only.
    Anexo4 report({code, period, coverage, presentation}, rt::today(), zone == 1,
                  static_cast<AffiliatePrefix>(prefixMode));
    runInvoiceReport(report);
}

}  // namespace factura::reports
