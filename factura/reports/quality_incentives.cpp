/*
 * Prints, for a centre and period, the records of coverage kPami that bear on the quality
 * incentives, then a summary of counts, shares and a verdict. InvoiceReport drives the run. load
 * collects the centre's records of the period, begin sets the centre name, and printLine prints
 * each row and adds it to counts_. end writes the summary fields and prints the summary, the
 * missing-dates warning when needed and the closing. share, standardsMet, verdict and accessLabel
 * hold the rules, apart from the printing.
 */
#include "factura/reports/quality_incentives.h"

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "records/centros.h"
#include "records/pacientes.h"
#include "records/provlab.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/values/time.h"

namespace factura::reports {

using namespace rt::report;

namespace {

const rec::ProvLabFile& P() { return rec::ProvLab(); }
// The band coordinates are in the same units as kWidth; the summary band's own comment counts them
// in millimetres.
constexpr double kWidth = 190;
constexpr int kPami = 27;

// The band names given to printDetail ("line", "summary", "missingDates", "closing") must match
// the Sheet names here.
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "Reporte datos pre-emulación";
    Sheet h("pageHeader", 24);
    h.value(0, 0, kWidth, "centreName", arial(11, true));
    h.label(0, 6, "Reporte datos pre-emulación relativos a la probabilidad de percepción de incentivos", arial(9, true));
    h.label(0, 11, "Periodo: ", arial(9, true)).value(16, 11, 20, "period", arial(9, true));
    h.line(0, 16, kWidth, 16);
    h.label(0, 17, "Paciente", arial(8, true)).label(72, 17, "Albumina (gr/dl)", arial(8, true));
    h.label(98, 17, "Hemoglobina(gr/dl)", arial(8, true)).label(126, 17, "F. C20", arial(8, true));
    h.label(138, 17, "Acceso Vascular ", arial(8, true)).label(168, 17, "AV desde Fecha", arial(8, true));
    h.line(0, 22, kWidth, 22);
    d.pageHeader = h.band();
    Sheet r("line", 4.5);
    r.value(0, 0, 70, "name", arial(7)).value(72, 0, 18, "albumin", arial(7), Align::Right);
    r.value(98, 0, 18, "hemoglobin", arial(7), Align::Right).value(128, 0, 8, "c20", arial(7));
    r.value(138, 0, 30, "access", arial(7)).value(168, 0, 20, "since", arial(7));
    d.details.push_back(r.band());
    // 4 + 10×5 + 7×4 = 82, so the 84 high band leaves 2 below the last note.
    Sheet s("summary", 84);  // ten lines of 5 mm and seven of 4 under a 4 mm top
    const struct {
        const char* text;
        const char* field;
    } rows[] = {{"Total Pacientes con incentivos declarados:", "declared"},
                {"Total Acceso Vascular: ", "accessCount"},
                {"Porcentaje de Pacientes con Acceso Vascular Definitivo (> a 90 días):", "accessShare"},
                {"Total Formulario C20:", "c20Count"},
                {"Porcentaje de Pacientes bajo concepto Formulario C20:", "c20Share"},
                {"Total Albumina >= 3.5 gr/dl", "albuminCount"},
                {"Porcentaje de Pacientes con Albúmina >= 3.5 gr/dl:", "albuminShare"},
                {"Total Hemoglobina >= 10", "hemoglobinCount"},
                {"Porcentaje de Pacientes con Hemoglobina >= 10 gr/dl:", "hemoglobinShare"},
                {"PROBABILIDAD DE PERCIBIR INCENTIVOS: ", "verdict"}};
    // Labels start at 4 and step 5, with each value right-aligned in a 24 wide box at 120.
    double y = 4;
    for (const auto& row : rows) {
        s.label(0, y, row.text, arial(8, true)).value(120, y, 24, row.field, arial(8, true), Align::Right);
        y += 5;
    }
    for (const char* t :
         {"PROBABILIDAD:  NO SIGNIFICA QUE EL INSSJP PAGUE EL INCENTIVO",
          "Albúmina:  Estándar mínimo de calidad: 70% de los pacientes >= 3.5 gr/dl",
          "Hemoglobina: Estándar mínimo de calidad 70 % de los pacientes >= 10 gr/dl. ",
          "Tratamiento Dialítico por acceso vascular definitivo: Se establece como estándar mínimo de calidad que más del "
          "65% de los pacientes en diálisis ",
          "por un plazo > a 90 días realicen el tratamiento dialítico a través de un acceso vascular definitivo",
          "Formulario C20 (código 270325 Proceso de Inscripción a lista de espera iniciado): 50% de los pacientes de los "
          "pacientes en tratamiento dialítico aptos ",
          "para ser evaluados para trasplante estén ingresados en el SINTRA."}) {
        s.label(0, y, t, arial(6));
        y += 4;
    }
    d.details.push_back(s.band());
    Sheet m("missingDates", 8);
    m.label(0, 2, "IMPORTANTE:   EXISTEN REGISTROS DE INCENTIVOS CON FAV DECLARADAS PERO SIN FECHA DE INICIO",
            arial(8, true));
    d.details.push_back(m.band());
    Sheet c("closing", 12);
    c.label(0, 2,
            "Si Ud. modifica alguno de los valores observados deberá generar nuevamente el archivo de PRE-EMULACIÓN y "
            "remitirlo a su ",
            arial(7));
    c.label(0, 6, "Asociación para que esta vuelva a emular", arial(7));
    d.details.push_back(c.band());
    Sheet f("pageFooter", 6);
    f.label(0, 1, "Fecha de Impresión:", arial(7)).value(26, 1, 20, "printedDate", arial(7));
    f.value(46, 1, 12, "printedTime", arial(7));
    d.pageFooter = f.band();
    return d;
}

// Kinds 1, 2 and 5 (Fav Nativa, Fav Protesica, Acceso Peritoneal in accessLabel) count as
// definitive access.
bool definitiveKind(long kind) { return kind == 1 || kind == 2 || kind == 5; }

}  // namespace

rt::Decimal share(long count, long declared) {
    if (declared <= 0) return rt::Decimal::fromUnits(0, 2);
    // Two decimals, rounded half up; the standards are compared on the counts themselves.
    const long long hundredths = (static_cast<long long>(count) * 10000 * 2 + declared) / (2LL * declared);
    return rt::Decimal::fromUnits(hundredths, 2);
}

int standardsMet(const IncentiveCounts& c) {
    if (c.declared <= 0) return 0;
    const long long n = c.declared;
    int met = 0;
    // Integer cross-multiplication avoids rounding. Access must be strictly over 65%, the rest at
    // least their share. With 20 declared: access needs 14, C20 10, albumin 14, hemoglobin 14.
    met += c.access * 100LL > 65 * n;
    met += c.c20 * 100LL >= 50 * n;
    met += c.albumin * 100LL >= 70 * n;
    met += c.hemoglobin * 100LL >= 70 * n;
    return met;
}

// Three of the four standards give POSITIVO. Zero declared meets none, so it gives NEGATIVO.
std::string verdict(const IncentiveCounts& c) { return standardsMet(c) >= 3 ? "POSITIVO" : "NEGATIVO"; }

std::string accessLabel(long kind) {
    static const char* const labels[] = {"Fav Nativa", "Fav Protesica", "Cateter Transitorio", "Cateter Definitivo",
                                         "Acceso Peritoneal"};
    // Kind 0 or any kind out of 1..5 prints an empty label.
    return kind >= 1 && kind <= 5 ? labels[kind - 1] : "";
}

QualityIncentives::QualityIncentives(long period, long printedDate, long printedTime)
    : InvoiceReport({0, period, kPami, 0}, {&rec::Centros(), &rec::Pacientes()}, definition()), period_(period) {
    // These run-wide fields are set once, before any line prints.
    run("period", rt::format(period, "@d14b"));
    run("printedDate", rt::format(static_cast<long long>(printedDate), "@d17"));
    run("printedTime", rt::format(static_cast<long long>(printedTime), "@t1"));
}

const rt::FileDef& QualityIncentives::primary() const { return P(); }

void QualityIncentives::load(std::vector<rt::Record>& rows) {
    rt::FileCursor c(rt::fileOf(P()));
    c.rec().clear();
    c.rec().set(P().CODIGOCENTRO, centre());
    c.rec().set(P().CODIGOMUTUAL, kPami);
    // Starts at the centre and coverage on KeyUnica and stops at the first record of another
    // centre or coverage. The period is checked inside the loop, so every record of that pair is
    // read.
    c.setFromRecord(P().KeyUnica);
    while (c.next() == 0 && c.rec().getLong(P().CODIGOCENTRO) == centre() && c.rec().getLong(P().CODIGOMUTUAL) == kPami)
        if (c.rec().getLong(P().PERIODO) == period_) rows.push_back(c.rec());
}

void QualityIncentives::begin() {
    // centreName stays unset when the centre record is not found.
    if (auto c = centreRecord(centre()))
        run("centreName", std::string(rt::clip(c->getString(rec::Centros().NOMBREEST))));
}

void QualityIncentives::printLine(const rt::Record& r) {
    // Every printed line is a declared patient, the denominator of every share and standard.
    ++counts_.declared;
    const auto& PAC = rec::Pacientes();
    const auto patient = lookUp(PAC, PAC.KeyMutualAfi, [&](rt::Record& p) {
        p.set(PAC.CODIGOMUTUAL, r.getLong(P().CODIGOMUTUAL));
        p.set(PAC.NROAFILIADO, r.getDecimal(P().NROAFILIADO));
        p.set(PAC.LETRA, r.getString(P().LETRA));
        p.set(PAC.CODIGOCENTRO, r.getLong(P().CODIGOCENTRO));
    });
    const long kind = long(r.getLong(P().ACCESOVASCULAR));
    const long since = long(r.getLong(P().FECHAACCESOVASCULAR));
    if (definitiveKind(kind)) {
        // A definitive access with no start date goes to missingDates, not to the access count,
        // and brings up the warning band. Otherwise the difference of the two date values must
        // exceed 90, as the summary's more-than-90-days rule says.
        if (since == 0) ++counts_.missingDates;
        else if (period_ - since > 90) ++counts_.access;
    }
    // LISTAESPERA is read as a real and compared exactly with 7.
    const bool c20 = r.getReal(P().LISTAESPERA) == 7;
    counts_.c20 += c20;
    // The 3.5 threshold is built as 350 hundredths.
    counts_.albumin += r.getDecimal(P().ALBUMINA) >= rt::Decimal::fromUnits(350, 2);
    counts_.hemoglobin += r.getDecimal(P().HEMOGLOBINA) >= rt::Decimal(10);
    // The name is blank when no patient matches the record's identity.
    line("name", patient ? std::string(rt::clip(patient->getString(PAC.NOMBRE))) : "");
    line("albumin", rt::format(r.getDecimal(P().ALBUMINA), "@n5.2"));
    line("hemoglobin", rt::format(r.getDecimal(P().HEMOGLOBINA), "@n5.2"));
    line("c20", c20 ? "SI" : "NO");
    line("access", accessLabel(kind));
    line("since", rt::format(static_cast<long long>(since), "@d6b"));
    layout().printDetail("line");
}

void QualityIncentives::end() {
    const IncentiveCounts& c = counts_;
    run("declared", rt::format(static_cast<long long>(c.declared), "@n_4"));
    run("accessCount", rt::format(static_cast<long long>(c.access), "@n_4"));
    run("accessShare", rt::format(share(c.access, c.declared), "@n6.2"));
    run("c20Count", rt::format(static_cast<long long>(c.c20), "@n4"));
    run("c20Share", rt::format(share(c.c20, c.declared), "@n6.2"));
    run("albuminCount", rt::format(static_cast<long long>(c.albumin), "@n4"));
    run("albuminShare", rt::format(share(c.albumin, c.declared), "@n6.2"));
    run("hemoglobinCount", rt::format(static_cast<long long>(c.hemoglobin), "@n4"));
    run("hemoglobinShare", rt::format(share(c.hemoglobin, c.declared), "@n6.2"));
    run("verdict", verdict(c));
    layout().printDetail("summary");
    // The warning band prints only when some definitive access lacked a date.
    if (c.missingDates > 0) layout().printDetail("missingDates");
    layout().printDetail("closing");
}

void REPORTEINCENTIVOS(long period) {
    // Date and time are taken once at the start, so every page footer shows the same moment.
    QualityIncentives report(period, rt::today(), rt::clock());
    runInvoiceReport(report, {"Vista Previa", "Desea Pre-Visualizar el Reporte?", "CPCSRPTS.INI"}, controlRun());
}

}  // namespace factura::reports
