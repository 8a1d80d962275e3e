/*
 * Declares the five members of the family of invoice reports and prints an invoice's lines one
 * block each, adding each line's amount into totals by kind and into a general total. The
 * constructor sets the header texts and hides the optional items. begin() fills the centre,
 * coverage, presentation and voucher texts from the first line and prints the centre block once.
 * printLine then runs for each line that takes() accepts: it fills the common patient texts and
 * either classifies the line itself or hands it to byKind, which passes certificate lines on to
 * certificateLine. Every classified line reruns setTotals, so the closing band holds running sums,
 * and the free rule functions turn codes into captions and total names.
 */
#include "factura/reports/family_reports.h"

#include <initializer_list>
#include <map>
#include <stdexcept>

#include "factura/reports/family_layout.h"
#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/reports/report_texts.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/provincias.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

using namespace rt::report;
using Rules = FamilyDecl::Rules;

// Fields in order: procedure, line kind taken, whether code 270320 is left out, header text,
// whether the voluntary voucher is read, voucher caption, rules. For example, IMPFACVOL takes only
// lines whose FACTURA is 2, drops code 270320 and prints the voluntary voucher number, while both
// ANEXO4 members take every line (-1).
const FamilyDecl kImpFacObl{"IMPFACOBL", 1, true, "OBLIGATORIOS", false, "Factura Nro.:", Rules::Obligatory};
const FamilyDecl kImpFacVol{"IMPFACVOL", 2, true, "VOLUNTARIOS", true, "Factura Nro.: ", Rules::Voluntary};
const FamilyDecl kImpFacOblSf{"IMPFACOBLSF", 1, false, "OBLIGATORIOS", false, "Factura Nro.:", Rules::ByCode};
const FamilyDecl kAnexo4SaltaMsp{"ANEXO4SALTAMSP", -1, false, "", false, "Certificado Nro.:", Rules::Certificate};
const FamilyDecl kAnexo4Salta{"ANEXO4SALTA", -1, false, "", false, "Factura Nro.:", Rules::ByKind};

namespace {

const auto& F() { return rec::FacCue(); }
const auto& P() { return rec::Pacientes(); }
// Used both as each line's default kind caption and as the caption of concepto 4 lines.
constexpr const char* kKindDesign = "(Colocación Cateter LUMEN)";

// Linear search that is true when v equals any listed value; an empty list gives false.
bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}

// The billing code is the CLAVE text read as a decimal and cut to a long; for example "270320"
// gives 270320.
long codeOf(const rt::Record& l) { return long(rt::textToDecimal(l.getString(F().CLAVE)).toLong()); }

// Built once on the first call and shared by every member of the family.
const std::vector<const rt::FileDef*>& files() {
    static const std::vector<const rt::FileDef*> list = {
        &rec::AliasComplementos(), &rec::Centros(),  &rec::Ciudad(),     &rec::Etiologias(), &rec::FactCab(),
        &rec::Mutuales(),          &rec::PacModul(), &rec::Pacientes(),  &rec::Parametros(), &rec::Provincias()};
    return list;
}

}  // namespace

// Checked in order, so the code ranges win over the coverage. For example, code 270315 is
// transport for any coverage, and coverage 7301 with the ambulance supplement changes only the
// caption of a line that would otherwise be dialysis. Every result names a total, so a line is
// never left out of the kind totals.
CodeRule codeRule(long code, long coverage, bool ambulanceSupplement) {
    if ((code >= 270310 && code <= 270319) || (code >= 270110 && code <= 270116)) return {"TRASLADOS", "transport"};
    if (code == 270320) return {"TRASLADOS AMB.", "transport"};
    if (code == 270401) return {"COVID-19", "covid"};
    if (coverage == 7301 && ambulanceSupplement) return {"Módulo con adicional de Ambulancia", "dialysis"};
    return {"DIÁLISIS", "dialysis"};
}

// For line kind 0 the caption comes first from the dialysis kind and is then replaced when the
// billing code is in the table. For example, dialysis kind 2 with code 275003 prints "DPCA -
// TRATAMIENTO MENSUAL" rather than "MÓDULO HD". An unlisted kind with an unlisted code gives an
// empty caption that is still shown. Any line kind not listed gets no caption and an empty total,
// so byKind adds it only to the general total.
KindRule kindRule(long lineKind, long dialysisKind, long code, long sessions, const std::string& mark) {
    static const std::map<long, const char*> codes = {
        {275002, "HD-TRATAMIENTO MENSUAL"},
        {275003, "DPCA - TRATAMIENTO MENSUAL"},
        {275008, "DPA - TRATAMIENTO MENSUAL"},
        {275009, "DPCA - COLOCACIÓN DE CATETER Y ENTRENAMIENTO"},
        {275015, "EXTRACCION DE CATETER"},
        {275016, "RECOLOCACIÓN DE CATETER"},
        {275020, "PEDIATRIA - HD PTES.CRÓNICOS"},
        {275024, "EXT. Y RECOLOCACIÓN DE CATETER SIMULTÁNEAMENTE"},
        {805010, "CATETER HD"},
        {275025, "HEMODIAFILTRACIÓN - TRATAMIENTO MENSUAL"},
        {275001, "PACIENTE AGUDO"},
        {4025009, "CONSULTA MEDICA"}};
    switch (lineKind) {
    case 0: {
        std::string text = dialysisKind == 1   ? "MÓDULO DPCA"
                           : dialysisKind == 2 ? "MÓDULO HD"
                           : dialysisKind == 5 ? "MÓDULO DPA"
                           : dialysisKind == 6 ? "MÓDULO HEMODIAFILTRACIÓN"
                                               : "";
        if (auto it = codes.find(code); it != codes.end()) text = it->second;
        return {text, "dialysis"};
    }
    case 5: return {"Colocación de Cateter", "placement"};
    case 3: return {"TRASLADOS COMUNES", "transport"};
    case 10: return {"TRASLADO EN AMBULANCIA", "ambulance"};
    case 12: return {"Extraneal Icodextrina 7.5%", "other"};
    case 20: return {"Acceso Vascular Transitorio", "other"};
    // The session count leads the caption; for example, 12 sessions with mark "C19" give "12
    // Sesiones HD-C19".
    case 21:
        return {std::to_string(sessions) + (mark == "C19" ? " Sesiones HD-C19" : " Sesiones Crónico Internado"),
                "other"};
    case 40: return {"FAV Gastos Quirofanos y Honorarios ", "other"};
    case 41: return {"Extraccion Cateter Temporario Doble Lumen para HD ", "other"};
    case 42: return {"Interconsulta Especializada en Internacion  ", "other"};
    case 43: return {"Protesis Vascular, Provisión, Anestesista, Quirofano y Honorarios Cx Vascular  ", "other"};
    case 44: return {"Traslado Vascular incluye asistencia enfermeria por km  ", "other"};
    case 45: return {"Cateter para hemodiálisis (Provisión / Incersión) ", "provision"};
    case 47: return {"Obstrucción de Cateter Tesio", "other"};
    case 48: return {"Extracción de Cateter Permanente", "other"};
    default: return {std::nullopt, ""};
    }
}

// An option not listed gives an empty text, so the certificate header prints no practice group.
std::string billingOptionText(long option) {
    switch (option) {
    case 0: return "PRÁCTICAS DIÁLISIS Y TRASLADOS";
    case 3: return "TRASLADOS";
    case 13: return "PACIENTES AGUDOS";
    case 14: return "PRÁCTICAS DIÁLISIS";
    case 20: return "ACC.VASCULAR TRANSITORIO / CRÓNICOS INTERNADOS";
    default: return {};
    }
}

// Mark "C19" overrides the patient's dialysis type for line kinds 0 and 14. Line kinds 5 and 10
// get a caption but an empty total, so certificateLine adds them to no kind total. Any other
// unlisted kind gets neither a caption nor a total.
KindRule certificateRule(long lineKind, long dialysisType, long sessions, const std::string& mark) {
    const auto byType = [&](const char* covid) -> std::optional<std::string> {
        if (mark == "C19") return std::string(covid);
        switch (dialysisType) {
        case 2: return "HEMODIÁLISIS";
        case 1: return "DPCA";
        case 5: return "DPA";
        default: return std::string();  // a type of no caption: blank, never the line before's
        }
    };
    switch (lineKind) {
    case 0: return {byType("COVID-19"), "dialysis"};
    case 14: return {byType("DPCA-COVID-19"), "dialysis"};
    case 3: return {"TRASLADOS COMUNES", "transport"};
    case 5: return {"Colocación de Cateter", ""};
    case 10: return {"TRASLADO EN AMBULANCIA", ""};
    case 12: return {"Extraneal Icodextrina 7.5%", "vascular"};
    // Only the exact mark "C19-A" picks the COVID caption.
    case 13: return {mark == "C19-A" ? "HD AGUDO-COVID-19" : "HEMODIÁLISIS AGUDAS", "acute"};
    case 20: return {"Acceso Vascular Transitorio", "vascular"};
    case 21: return {std::to_string(sessions) + "  Sesiones Crónico Internado", "inpatient"};
    case 25: return {std::to_string(sessions) + " Sesiones COVID-19", "dialysis"};
    default: return {std::nullopt, ""};
    }
}

// The badge and kind caption start hidden. Locality starts shown except under ByCode, where
// printLine shows it per line. The final setTotals gives the total items formatted values even
// when no line prints.
FamilyReport::FamilyReport(const FamilyDecl& decl, long code, long period, long today, int option)
    : InvoiceReport({code, period, 0, 0, option}, files(), familyDefinition(decl)), decl_(decl), today_(today) {
    for (const char* item : {"badge", "kindLabel"}) itemDefault(item, false);
    itemDefault("locality", decl.rules != Rules::ByCode);
    run("period", rt::format(period, "@d14b"));
    run("printed", rt::format(today, "@d6b"));
    run("headerText", decl.headerText);
    run("familyTitle", "Reporte de Facturación");
    run("voucherLabel", decl.voucherLabel);
    setTotals();
}

// A lineKind of -1 accepts any FACTURA. For example, IMPFACOBL keeps lines with FACTURA 1 whose
// code is not 270320.
bool FamilyReport::takes(const rt::Record& l) const {
    if (decl_.lineKind >= 0 && l.getLong(F().FACTURA) != decl_.lineKind) return false;
    return !(decl_.leavesAmbulanceCode && codeOf(l) == 270320);
}

// Runs with the first line current, so the centre, coverage and presentation of that line stand
// for the whole report. The voucher number is looked up in FactCab by the invoice code in the
// arguments.
void FamilyReport::begin() {
    const auto set = [this](const std::string& n, const std::string& v) { run(n, v); };
    const rt::Record& first = current();
    if (auto c = centreRecord(long(first.getLong(F().CENTRO)))) centreTexts(*c, set);
    const long coverage = long(first.getLong(F().CODIGOMUTUAL));
    if (auto m = coverageRecord(coverage)) {
        run("coverageCode", rt::format(coverage, "@n_4"));
        run("coverageName", rt::format(m->getString(rec::Mutuales().NOMBRE), "@s100"));
    }
    if (auto name = presentationName(long(first.getLong(F().PRESENTACION)))) run("presentationName", *name);
    const auto& H = rec::FactCab();
    if (auto h = lookUp(H, H.KeyCodigoRelation, [&](rt::Record& r) { r.set(H.CODIGO, args().code); }))
        run("voucher", rt::format(h->getString(decl_.voluntaryVoucher ? H.NROCOMPVOLUNTARIOS : H.NROCOMPROBANTE),
                                  "@p####-########p"));
    // The header's text goes for the whole report when any line is of these coverages,
    // whichever line comes first.
    if (decl_.rules == Rules::Certificate) {
        // The practice group comes from the option, and only ANEXO4SALTAMSP passes a non-zero one.
        show("headerText", false);
        run("familyTitle", "CERTIFICACIÓN DE SERVICIOS");
        run("optionText", billingOptionText(args().option));
    } else if (decl_.rules == Rules::ByKind) {
        show("headerText", false);
        // The certificate of services of these coverages, for the whole report.
        if (among(long(first.getLong(F().CODIGOMUTUAL)), {5701, 5702})) {
            run("familyTitle", "CERTIFICACIÓN DE SERVICIOS");
            run("voucherLabel", "Certificado Nro.:");
        }
    } else if (decl_.rules != Rules::Voluntary) {
        // Left here are Obligatory and ByCode. All lines are loaded and filtered through takes(),
        // so only lines this member prints can hide the header, and a single match is enough.
        // Voluntary always keeps its header.
        std::vector<rt::Record> all;
        InvoiceReport::load(all);
        for (const rt::Record& l : all)
            if (takes(l) && among(long(l.getLong(F().CODIGOMUTUAL)), {7301, 7302, 7303, 7313})) show("headerText", false);
    }
    // Runs after centreTexts so the signer items follow the centre block's data.
    signerTexts(centre(), set);
    layout().printDetail("centre");
}

// Runs after each line so the report-end band shows the sums so far, and the patient count comes
// from countPatient.
void FamilyReport::setTotals() {
    run("patients", rt::format(patients(), "@n_4b"));
    for (const TotalRow& row : familyTotals(decl_)) run(row.field, rt::format(total(row.field), row.picture));
}

// Turns a total's report text into its member by name. A field listed by familyTotals but absent
// here throws logic_error, so the layout and this table must stay in step.
const rt::Decimal& FamilyReport::total(std::string_view field) const {
    const std::pair<const char*, const rt::Decimal*> totals[] = {
        {"totalDialysis", &totals_.dialysis},   {"totalTransport", &totals_.transport},
        {"totalAcute", &totals_.acute},         {"totalCatheter", &totals_.catheter},
        {"totalCovid", &totals_.covid},         {"totalGeneral", &totals_.general},
        {"totalAmbulance", &totals_.ambulance}, {"totalPlacement", &totals_.placement},
        {"totalOther", &totals_.other},         {"totalProvision", &totals_.provision},
        {"totalInpatient", &totals_.inpatient}, {"totalVascular", &totals_.vascular}};
    for (const auto& [name, value] : totals)
        if (field == name) return *value;
    throw std::logic_error("no such total: " + std::string(field));
}

// The common patient texts are filled for every rules. ByKind and Certificate then leave to
// byKind, which counts, classifies and prints on its own, while the other rules classify by
// concepto below.
void FamilyReport::printLine(const rt::Record& l) {
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    const long concepto = long(l.getLong(F().OTRONUMAUX1));
    const long code = codeOf(l);
    const rt::Decimal amount = cents(l.getReal(F().IMPORTE));
    rt::Record p(P().decl());
    // Cleared first so that a line with no patient prints from an empty record and not from the
    // previous line's patient.
    p.clear();
    if (auto found = patientOfLine(l)) p = *found;

    line("name", rt::format(l.getString(F().NOMBRE), "@s50"));
    line("cuit", rt::format(l.getString(F().CUIL), "@p##-########-#p"));
    line("code", rt::format(l.getString(F().CLAVE), "@s10"));
    line("admission", rt::format(p.getString(P().CODIGOALTA), "@s20"));
    line("affiliate", rt::format(p.getDecimal(P().NROAFILIADO).toLong(), "@p##############p"));
    const AgeTexts age = ageTexts(long(p.getLong(P().FECHANACIMIENTO)), today_);
    line("age", age.number);
    line("ageUnit", age.unit);
    line("sex", sexText(long(p.getLong(P().SEXO))));
    line("postalCode", rt::format(p.getLong(P().CODPOSTAL), "@n_4b"));
    line("locality", rt::format(p.getString(P().LOCALIDAD), "@s50"));
    line("diagnosis", etiologyName(long(p.getLong(P().ETIOLOGIA))));
    line("clinicalHistory", clinicalHistoryText(long(p.getLong(P().SOLICITAHC))));
    const TransplantTexts transplant =
        transplantTexts(long(p.getLong(P().TRANSPLANTABLE)), p.getString(P().MOTIVOSNOTRANSPLANTE));
    line("transplant", transplant.line);
    line("reasons", transplant.reasons);
    line("sessions", rt::format(l.getLong(F().SESIONES), "@n_2b"));
    line("inscriptionDate", rt::format(p.getLong(P().FECHAINSCRIPCION), "@d6b"));
    line("inscriptionNumber", rt::format(p.getString(P().NROINSCRIPCION), "@s15"));
    line("amount", rt::format(amount, familyAmountPicture(decl_)));
    // Reset on every line before the rules below choose another caption.
    line("kindLabel", kKindDesign);
    line("codeLabel", "Cod.Facturación:");
    // Order matters: a presentation with its own name, set on the next line, replaces this
    // caption.
    if (decl_.rules == Rules::ByCode && code == 270320) run("presentationName", "Traslados en Ambulancia");
    if (auto name = presentationName(long(l.getLong(F().PRESENTACION)))) run("presentationName", *name);
    if (decl_.rules == Rules::ByKind || decl_.rules == Rules::Certificate) return byKind(l, amount);
    // Only Obligatory, Voluntary and ByCode lines are counted here; byKind counts its own.
    countPatient(l);

    // Each call overwrites the caption, so the last call wins. For example, an Obligatory line of
    // coverage 7313 with concepto 1 first gets "AUT.: …" and ends with "DIÁLISIS".
    const auto kind = [this](const std::string& text) {
        show("kindLabel", true);
        line("kindLabel", text);
    };
    if (coverage == 52 || coverage == 54) {
        if (concepto == 3) {
            show("badge", true);
            line("badge", "PACIENTE AGUDO");
        }
    }
    if (decl_.rules == Rules::ByCode) {
        // For these coverages the full address replaces the locality, and it is printed only when
        // the locality text is not blank. The locality item stays at its hidden default.
        if (among(coverage, {7313, 7314, 7316})) {
            if (!rt::clip(p.getString(P().LOCALIDAD)).empty())
                line("address", patientAddress(p.getString(P().DOMICILIO), long(p.getLong(P().CODPOSTAL)),
                                               p.getString(P().LOCALIDAD), provinceName(long(p.getLong(P().PROVINCIA)))));
        } else {
            show("locality", true);
        }
        const CodeRule rule = codeRule(code, coverage, l.getLong(F().ADICIONALAMB) == 1);
        kind(rule.label);
        (rule.total == "transport" ? totals_.transport : rule.total == "covid" ? totals_.covid : totals_.dialysis) +=
            amount;
    } else {
        // The authorisation number comes from the line's OTROTEXTO2, clipped.
        if (decl_.rules == Rules::Obligatory && coverage == 7313)
            kind("AUT.: " + std::string(rt::clip(l.getString(F().OTROTEXTO2))));
        if (coverage == 52 || coverage == 54) {
            if (decl_.rules == Rules::Obligatory) {
                if (concepto == 4) kind(kKindDesign);
                if (concepto == 46) kind("Traslado en Ambulancia");
            } else if (code == 270401) {
                kind("COVID-19");
            }
        }
        // Concepto 25 adds to the covid total without changing the caption. Any other concepto
        // joins no kind total but still reaches the general one below.
        switch (concepto) {
        case 1:
            totals_.dialysis += amount;
            kind("DIÁLISIS");
            break;
        case 3:
            totals_.acute += amount;
            kind("AGUDO");
            break;
        case 2:
            totals_.transport += amount;
            kind("TRASLADOS");
            break;
        case 4:
            totals_.catheter += amount;
            kind(kKindDesign);
            break;
        case 25: totals_.covid += amount; break;
        default: break;
        }
    }
    // Every line reaching here adds to the general total, whatever its concepto or sign.
    totals_.general += amount;
    setTotals();
    layout().printDetail("line");
}

// Lines of coverages outside 5701–5703 are counted but neither printed nor totalled. Line kind 11
// prints in the "fund" band instead of "line".
void FamilyReport::byKind(const rt::Record& l, const rt::Decimal& amount) {
    const long coverage = long(l.getLong(F().CODIGOMUTUAL));
    const long lineKind = long(l.getLong(F().FACTURA));
    // The fund of ambulances is no patient: it is never counted as one.
    if (lineKind != 11) countPatient(l);
    if (!among(coverage, {5701, 5702, 5703})) return;
    const bool certificate = coverage == 5701 || coverage == 5702;
    const long sessions = long(l.getLong(F().SESIONES));
    const std::string mark(rt::clip(l.getString(F().OTROTEXTO1)));
    if (decl_.rules == Rules::Certificate) return certificateLine(l, amount, lineKind, sessions, mark);
    KindRule rule = kindRule(lineKind, long(l.getLong(F().TIPODIALISIS)), codeOf(l), sessions, mark);
    std::string codeLabel = "Cod./Tipo Facturación:";
    // The distance caption applies only to transport lines of the certificate coverages 5701 and
    // 5702.
    if (lineKind == 3 && certificate) codeLabel = "Distancia Declarada:";
    // For acute patients the caption is rebuilt, and later checks win. For example, line kind 0
    // with mark "CI" and 8 sessions ends as "8 Sesiones Agudas".
    if (l.getLong(F().TIPOPACIENTE) == 3) {
        show("badge", true);
        line("badge", "AGUDO");
        rule.label = std::nullopt;
        if (mark == "PA-C19") rule.label = std::to_string(sessions) + " Sesiones C-19";
        if (mark == "CI") rule.label = std::to_string(sessions) + " Sesiones Crónico Internado";
        if (lineKind == 3) rule.label = "Traslados";
        if (lineKind == 0) rule.label = std::to_string(sessions) + " Sesiones Agudas";
    }
    line("codeLabel", codeLabel);
    if (rule.label) {
        show("kindLabel", true);
        line("kindLabel", *rule.label);
    }
    // Only a line with an amount prints, and only what prints reaches a total.
    if (!(amount > rt::Decimal(0))) return;
    // An empty or unlisted total name joins no kind total but still reaches the general one.
    rt::Decimal* total = rule.total == "dialysis"    ? &totals_.dialysis
                         : rule.total == "transport" ? &totals_.transport
                         : rule.total == "ambulance" ? &totals_.ambulance
                         : rule.total == "placement" ? &totals_.placement
                         : rule.total == "other"     ? &totals_.other
                         : rule.total == "provision" ? &totals_.provision
                                                     : nullptr;
    if (total) *total += amount;
    totals_.general += amount;
    setTotals();
    layout().printDetail(lineKind == 11 ? "fund" : "line");
}

// Unlike kindRule, which reads the line's TIPODIALISIS, the dialysis type here comes from the
// patient's record.
void FamilyReport::certificateLine(const rt::Record& l, const rt::Decimal& amount, long lineKind, long sessions,
                                   const std::string& mark) {
    rt::Record p(P().decl());
    p.clear();
    if (auto found = patientOfLine(l)) p = *found;
    const KindRule rule = certificateRule(lineKind, long(p.getLong(P().TIPODIALISIS)), sessions, mark);
    // Every transport line gets the distance caption here, since all lines reaching this point are
    // of the certificate coverages.
    line("codeLabel", lineKind == 3 ? "Distancia Declarada:" : "Cod./Tipo Facturación:");
    if (rule.label) {
        show("kindLabel", true);
        line("kindLabel", *rule.label);
    }
    rt::Decimal* total = rule.total == "dialysis"    ? &totals_.dialysis
                         : rule.total == "transport" ? &totals_.transport
                         : rule.total == "acute"     ? &totals_.acute
                         : rule.total == "inpatient" ? &totals_.inpatient
                         : rule.total == "vascular"  ? &totals_.vascular
                                                     : nullptr;
    // A line of no amount prints nothing, but its amount (a credit) still joins its kind.
    if (total) *total += amount;
    if (amount > rt::Decimal(0)) {
        totals_.general += amount;
        layout().printDetail(lineKind == 11 ? "fund" : "line");
    }
    // Runs even when nothing printed, so a credit still shows in its kind total.
    setTotals();
}

// The option reaches the certificate header through billingOptionText; the other members pass 0.
void ANEXO4SALTAMSP(long code, long period, int option) {
    // Today's date is both the printed date and the reference for the patients' ages.
    FamilyReport report(kAnexo4SaltaMsp, code, period, rt::today(), option);
    runInvoiceReport(report);
}

void ANEXO4SALTA(long code, long period) {
    FamilyReport report(kAnexo4Salta, code, period, rt::today());
    runInvoiceReport(report);
}

void IMPFACOBL(long code, long period) {
    FamilyReport report(kImpFacObl, code, period, rt::today());
    runInvoiceReport(report);
}

void IMPFACVOL(long code, long period) {
    FamilyReport report(kImpFacVol, code, period, rt::today());
    runInvoiceReport(report);
}

void IMPFACOBLSF(long code, long period) {
    FamilyReport report(kImpFacOblSf, code, period, rt::today());
    runInvoiceReport(report);
}

}  // namespace factura::reports
