/*
 * Builds one patient's printed document from a clinical file. Each page header carries the centre,
 * the title, the printing date and the page number. Below it comes a patient block, then for every
 * record of that patient a numbered heading and one line or wrapped memo per field past the four
 * identity fields. The band layout reads its values by name from a texts map at print time. So
 * each printDetail call prints whatever the map holds at that moment, and the code fills the map
 * before each call. Every public function only picks the title, file and key and hands them to
 * patientDocument.
 */
#include "companions/tablas/patient_documents.h"

#include <map>
#include <vector>

#include "records/centros.h"
#include "records/ecografia.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/mutuales.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "records/tipo_doc.h"
#include "runtime/report/band_layout.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"
#include "shared/files/look_up.h"

namespace tablas {

namespace {

using namespace rt::report;
using sh::lookUp;

// A clinical file as its document prints it: every file begins with the patient's
// identity (its first four fields), read through `key`.
struct DocumentDecl {
    const char* title;
    const rt::FileDef& file;
    // This key must order by the four identity fields first. The reading loop stops at the first
    // record of another patient, so it only finds every record if they sit together.
    rt::Key key;
};

const Font kBody{"Arial", 9};
const Font kBold{"Arial", 9, true};

// Positions and sizes are given in millimetres. Labels are given a width of 0.
Rect at(double x, double y, double w, double h) { return {mm(x), mm(y), mm(w), mm(h)}; }

// The band names "patient", "record", "field" and "memo" are the names patientDocument prints by.
// The value names in the bands are keys of the texts map.
ReportDefinition definition(const std::string& title) {
    ReportDefinition d;
    d.title = title;
    d.pageHeader = Band{"header", mm(24), {}};
    d.pageHeader.items = {
        BandItem::value(at(0, 0, 190, 8), "centreName", {"Bookman Old Style", 16, true}, Align::Center),
        BandItem::label(at(0, 9, 190, 6), title, {"Arial", 12, true}, Align::Center),
        BandItem::label(at(128, 17, 0, 4), "Impreso:", kBold),
        BandItem::value(at(142, 17, 22, 4), "printed", kBody),
        BandItem::label(at(168, 17, 0, 4), "Pag.Nro:", kBold),
        BandItem::pageNumber(at(182, 17, 8, 4), [](int page, int) { return rt::format(page, "@N_2"); }, kBody,
                             Align::Right),
        BandItem::line(0, mm(22), mm(190), mm(22), 3),
    };
    Band patient{"patient", mm(28), {}};
    patient.items = {
        BandItem::box(at(0, 0, 190, 25)),
        BandItem::label(at(2, 1, 0, 5), "Centro:", kBold),
        BandItem::value(at(28, 1, 100, 5), "centreName", kBold),
        BandItem::label(at(132, 1, 0, 5), "Nro. de Cuenta:", kBold),
        BandItem::value(at(160, 1, 28, 5), "centreCode", kBody),
        BandItem::label(at(2, 7, 0, 5), "Paciente:", kBold),
        BandItem::value(at(28, 7, 160, 5), "patientName", kBold),
        BandItem::label(at(2, 13, 0, 5), "Cobertura:", kBold),
        BandItem::value(at(28, 13, 160, 5), "coverage", kBody),
        BandItem::label(at(2, 19, 0, 5), "Nro. Afil.:", kBold),
        BandItem::value(at(28, 19, 40, 5), "affiliate", kBody),
        BandItem::label(at(72, 19, 0, 5), "Letra:", kBold),
        BandItem::value(at(84, 19, 12, 5), "letter", kBody),
        BandItem::label(at(100, 19, 0, 5), "Documento:", kBold),
        BandItem::value(at(122, 19, 66, 5), "document", kBody),
    };
    Band heading{"record", mm(9), {}};
    heading.items = {BandItem::value(at(0, 2, 190, 5), "recordTitle", {"Arial", 10, true}),
                     BandItem::line(0, mm(7.5), mm(190), mm(7.5), 1)};
    // A one-line band for ordinary fields. The memo band below is taller, and its value wraps and
    // grows to fit long texts.
    Band field{"field", mm(5), {}};
    field.items = {BandItem::value(at(4, 0, 50, 4.5), "caption", kBold), BandItem::value(at(56, 0, 134, 4.5), "value")};
    Band memo{"memo", mm(10), {}};
    memo.items = {BandItem::value(at(4, 0, 100, 4.5), "caption", kBold),
                  BandItem::value(at(4, 5, 186, 4.5), "value", kBody).wrapped().growing()};
    d.details = {patient, heading, field, memo};
    return d;
}

// How the record's fields are named on the page; any other field by its own name.
std::string caption(const std::string& name) {
    static const std::map<std::string, std::string> captions = {
        {"FECHA", "Fecha"},
        {"CODPRESTADOR", "Profesional (código)"},
        {"RESPONSABLE", "Responsable (código)"},
        {"NROPROTOCOLO", "Nro. de Protocolo"},
        {"INFORME", "Informe"},
        {"CAPACITACION", "Capacitación"},
        {"CREATININA", "Creatinina"},
        {"CLEARENCEMEDIDO", "Clearence medido"},
        {"CLEARENCECALCULADO", "Clearence calculado"},
        {"UREA", "Urea pre diálisis"},
        {"UREAPOSTDIALISIS", "Urea post diálisis"},
        {"BICARBONATO", "Bicarbonato"},
        {"HEMATOCRITO", "Hematocrito"},
        {"KALEMIA", "Kalemia"},
        {"SODIO", "Sodio"},
        {"COLESTEROL", "Colesterol"},
        {"VOLUMENURINARIO", "Volumen urinario"},
        {"UNIDADESEPO", "Unidades EPO"},
        {"ALBUMINA", "Albúmina"},
    };
    if (auto it = captions.find(name); it != captions.end()) return it->second + ":";
    // This is a prefix test. For example, "INFORME2" prints as "Informe 2:". A column named just
    // "INFORME" is caught by the map first.
    if (name.rfind("INFORME", 0) == 0) return "Informe " + name.substr(7) + ":";
    return name + ":";
}

// Dates and times are held as longs and formatted with pictures. Every other type is read as a
// string and clipped of trailing blanks.
std::string valueText(const rt::Record& r, const rt::SlotDecl& column, rt::Fld f) {
    switch (column.type) {
    case rt::FieldType::Date: return rt::format(r.getLong(f), "@d6b");
    case rt::FieldType::Time: return rt::format(r.getLong(f), "@t1b");
    default: return std::string(rt::clip(r.getString(f)));
    }
}

// The first four columns of every clinical file are taken as coverage, affiliate, letter and
// centre, in PatientId's order. The letter is compared ignoring padding.
bool samePatient(const rt::Record& r, const PatientId& p) {
    return r.getLong(rt::Fld{0, 1}) == p.coverage && r.getDecimal(rt::Fld{1, 1}) == p.affiliate &&
           rt::equalPadded(r.getString(rt::Fld{2, 1}), p.letter) && r.getLong(rt::Fld{3, 1}) == p.centre;
}

// Clearing first leaves every other field empty, so setFromRecord starts at the patient's first
// record.
void setPatient(rt::Record& r, const PatientId& p) {
    r.clear();
    r.set(rt::Fld{0, 1}, p.coverage);
    r.set(rt::Fld{1, 1}, p.affiliate);
    r.set(rt::Fld{2, 1}, p.letter);
    r.set(rt::Fld{3, 1}, p.centre);
}

// The texts of the patient block.
void patientTexts(const PatientId& p, std::map<std::string, std::string, std::less<>>& texts) {
    const auto& C = rec::Centros();
    const auto& P = rec::Pacientes();
    const auto& M = rec::Mutuales();
    const auto& T = rec::TipoDoc();
    sh::OpenFiles open{&rt::fileOf(C), &rt::fileOf(P), &rt::fileOf(M), &rt::fileOf(T)};
    texts["centreCode"] = rt::format(p.centre, "@n_5");
    if (auto c = lookUp(C, C.KeyCodigo, [&](rt::Record& r) { r.set(C.CODIGOCENTRO, p.centre); }))
        texts["centreName"] = rt::clip(c->getString(C.NOMBREEST));
    // For example, coverage 12 gives "(12)", followed by a space and the coverage name when
    // Mutuales has it.
    std::string coverage = "(" + std::to_string(p.coverage) + ")";
    if (auto m = lookUp(M, M.KeyCodigoMutual, [&](rt::Record& r) { r.set(M.CODIGO, p.coverage); }))
        coverage += " " + std::string(rt::clip(m->getString(M.NOMBRE)));
    texts["coverage"] = coverage;
    texts["affiliate"] = rt::format(p.affiliate, "@n_15");
    texts["letter"] = rt::clip(p.letter);
    auto patient = lookUp(P, P.KeyMutualAfi, [&](rt::Record& r) {
        r.set(P.CODIGOMUTUAL, p.coverage);
        r.set(P.NROAFILIADO, p.affiliate);
        r.set(P.LETRA, p.letter);
        r.set(P.CODIGOCENTRO, p.centre);
    });
    // Without a patient row, the patientName and document keys stay unset.
    if (!patient) return;
    texts["patientName"] = rt::clip(patient->getString(P.NOMBRE));
    std::string document;
    if (auto t = lookUp(T, T.KeyCodigo, [&](rt::Record& r) { r.set(T.CODIGO, patient->getLong(P.TIPODOC)); }))
        document = std::string(rt::clip(t->getString(T.DOCUMENTO))) + " ";
    texts["document"] = document + std::string(rt::clip(patient->getString(P.NRODOC)));
}

Document patientDocument(const DocumentDecl& d, const PatientId& patient, long today) {
    std::map<std::string, std::string, std::less<>> texts;
    // The lambda captures the map by reference, so later changes to texts reach the bands. Missing
    // keys print as empty text.
    BandLayout layout(definition(d.title), [&texts](std::string_view f) {
        auto it = texts.find(f);
        return it == texts.end() ? std::string() : it->second;
    });
    texts["printed"] = rt::format(today, "@d6b");
    patientTexts(patient, texts);
    // The patient block is printed once, before any record.
    layout.printDetail("patient");

    sh::OpenFiles open{&rt::fileOf(d.file)};
    rt::FileCursor c(rt::fileOf(d.file));
    setPatient(c.rec(), patient);
    c.setFromRecord(d.key);
    const auto& columns = d.file.decl().columns;
    int number = 0;
    while (c.next() == 0 && samePatient(c.rec(), patient)) {
        // Records are numbered from 1 in key order within the patient.
        texts["recordTitle"] = "Registro " + std::to_string(++number);
        layout.printDetail("record");
        // Starts at 4 to skip the identity columns already shown in the patient block.
        for (int i = 4; i < int(columns.size()); ++i) {
            const bool memo = columns[i].type == rt::FieldType::Memo;
            const std::string value = valueText(c.rec(), columns[i], rt::Fld{i, 1});
            if (memo && value.empty()) continue;  // the clinical history's unused texts
            texts["caption"] = caption(columns[i].column);
            texts["value"] = value;
            // Both bands read the same "caption" and "value" keys, which each field overwrites. An
            // empty non-memo field still prints its caption.
            layout.printDetail(memo ? "memo" : "field");
        }
    }
    // A patient with no records yields only the header and the patient block.
    return layout.finish();
}

}  // namespace

Document REPINFAMBIENTAL(const PatientId& p, long today) {
    return patientDocument({"Informe Ambiental", rec::InfAmb(), rec::InfAmb().KeyCodigo}, p, today);
}

Document REPINFPSICO(const PatientId& p, long today) {
    return patientDocument({"Informe Psicológico", rec::InfSico(), rec::InfSico().KeyCodigo}, p, today);
}

Document HC(const PatientId& p, long today) {
    return patientDocument({"Historia Clínica", rec::HClinicas(), rec::HClinicas().KeyCodigo}, p, today);
}

Document ECORENAL(const PatientId& p, long today) {
    return patientDocument({"Ecografia", rec::Ecografia(), rec::Ecografia().KeyCod}, p, today);
}

Document LAB(const PatientId& p, long today) {
    return patientDocument({"Laboratorio", rec::PacLab(), rec::PacLab().KeyAfiliadoMutual}, p, today);
}

Document RCP(const PatientId& p, long today) {
    return patientDocument({"Informe Socio Laboral", rec::PacRelevamientos(), rec::PacRelevamientos().KeyMutualAfiliado},
                           p, today);
}

}  // namespace tablas
