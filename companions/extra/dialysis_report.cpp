/*
 * Lists the invoice lines it is given, one detail row each with the patient, affiliate number and
 * letter, sessions and period. A page header shows the centre and coverage, and a footer shows the
 * page number. The constructor looks up the centre by the current account and the coverage by the
 * first line; the layout then asks `field` for every value. `readNext` advances a counter that
 * `field` uses to find the current line. IMPINFDIALISIS loads the display strings, runs the report
 * and keeps the run's answer in GlobalResponse.
 */
#include "companions/extra/dialysis_report.h"

#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace extra {

namespace {

using namespace rt::report;

const rec::FacCueFile& FAC1() { return rec::FacCue(); }

// Sizes are in millimetres: a 30 mm header, 5 mm detail rows and a 6 mm footer. The page number
// ignores the footer callback's second argument.
ReportDefinition definition() {
    const Font label{"Arial", 8, true};
    const Font plain{"Arial", 8};
    ReportDefinition d;
    d.title = "Informe de Diálisis";
    d.pageHeader = {"header",
                    mm(30),
                    {BandItem::value({0, 0, mm(190), mm(5)}, "centre", {"Arial", 10, true}),
                     BandItem::label({0, mm(6), mm(190), mm(7)}, "Informe de Diálisis", {"Arial", 13, true},
                                     Align::Center),
                     BandItem::label({0, mm(15), mm(20), mm(4)}, "Cobertura:", label),
                     BandItem::value({mm(20), mm(15), mm(170), mm(4)}, "coverage", plain),
                     BandItem::label({0, mm(22), mm(90), mm(4)}, "Paciente", label),
                     BandItem::label({mm(92), mm(22), mm(40), mm(4)}, "Afiliado", label),
                     BandItem::label({mm(134), mm(22), mm(22), mm(4)}, "Sesiones", label, Align::Right),
                     BandItem::label({mm(160), mm(22), mm(30), mm(4)}, "Periodo", label, Align::Right),
                     BandItem::line(0, mm(27), mm(190), mm(27))}};
    d.details = {Band{"detail",
                      mm(5),
                      {BandItem::value({0, mm(0.5), mm(90), mm(4)}, "patient", plain),
                       BandItem::value({mm(92), mm(0.5), mm(40), mm(4)}, "affiliate", plain),
                       BandItem::value({mm(134), mm(0.5), mm(22), mm(4)}, "sessions", plain, Align::Right),
                       BandItem::value({mm(160), mm(0.5), mm(30), mm(4)}, "period", plain, Align::Right)}}};
    d.pageFooter = {"footer",
                    mm(6),
                    {BandItem::label({mm(150), 0, mm(20), mm(4)}, "Pag. Nro.:", plain),
                     BandItem::pageNumber({mm(170), 0, mm(20), mm(4)},
                                          [](int page, int) { return std::to_string(page); }, plain, Align::Right)}};
    return d;
}

// Reads one record by a single-field key and returns its name clipped, or an empty string when no
// record matches.
std::string named(const rt::FileDef& def, rt::Key key, rt::Fld code, long value, rt::Fld name) {
    rt::FileCursor c(rt::fileOf(def));
    c.rec().clear();
    c.rec().set(code, value);
    return c.get(key) == 0 ? std::string(rt::clip(c.rec().getString(name))) : std::string();
}

}  // namespace

DialysisReport::DialysisReport(std::vector<rt::Record> lines)
    : lines_(std::move(lines)), layout_(definition(), [this](std::string_view f) { return field(f); }) {
    const auto& CEN = rec::Centros();
    const auto& MUT = rec::Mutuales();
    sh::OpenFiles open{&rt::fileOf(CEN), &rt::fileOf(MUT)};
    centre_ = named(CEN, CEN.KeyCodigo, CEN.CODIGOCENTRO, GLO::Cuenta, CEN.NOMBREEST);
    // With no lines the coverage stays empty. Otherwise every line is shown under the first line's
    // coverage.
    if (!lines_.empty()) {
        const long coverage = long(lines_.front().getLong(FAC1().CODIGOMUTUAL));
        coverage_ = std::to_string(coverage) + " - " + named(MUT, MUT.KeyCodigoMutual, MUT.CODIGO, coverage, MUT.NOMBRE);
    }
}

// Post-increment: with 3 lines the calls see 0, 1 and 2 and return true, then 3 returns false.
// After a true return, `next_ - 1` is the current line.
bool DialysisReport::readNext() { return next_++ < lines_.size(); }

void DialysisReport::printRecord() { layout_.printDetail("detail"); }

std::string DialysisReport::field(std::string_view name) const {
    if (name == "centre") return centre_;
    if (name == "coverage") return coverage_;
    // The centre and coverage are answered before any line is touched, so the page header can be
    // laid out before the first row; `at` range-checks the index.
    const rt::Record& l = lines_.at(next_ - 1);
    if (name == "patient") return std::string(rt::clip(l.getString(FAC1().NOMBRE)));
    if (name == "affiliate")
        return rt::numberText(l.getDecimal(FAC1().CODIGOAFILIADO)) + " " +
               std::string(rt::clip(l.getString(FAC1().LETRA)));
    if (name == "sessions") return std::to_string(l.getLong(FAC1().SESIONES));
    if (name == "period") return rt::format(l.getLong(FAC1().PERIODO), "@d14");
    unknownField(name);
}

void IMPINFDIALISIS(const std::vector<rt::Record>& lines) {
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "Vista Previa", "Desea una vista previa del reporte ?");
    DialysisReport report(lines);
    // The run's result is kept in the global response.
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

}  // namespace extra
