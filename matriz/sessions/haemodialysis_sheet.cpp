/*
 * Lays out and fills the landscape haemodialysis sheet. layout builds a page header with the
 * centre, patient and column headings. It adds a group that starts a new page for each sheet and a
 * 17 mm session row with the readings, filter check, notes and three signature cells.
 * HaemodialysisSheet, a SessionDayReport over a date range, supplies each value by name through
 * field. Signers are reread before every row, and rows of other coverages are skipped unless every
 * coverage was asked for; IMPRIMEPLANILLAHD and IMPRIMEPLANILLAHDSC differ only in that flag.
 */
#include "matriz/sessions/haemodialysis_sheet.h"

#include "matriz/sessions/sheet_printout.h"
#include "matriz/sessions/signature_files.h"
#include "records/centros.h"
#include "records/firmantes_planillas.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"
#include "shared/warnings/texts.h"

namespace matriz::sessions {

namespace haemodialysis {

namespace {

using namespace rt::report;

Font arial(double size, bool bold = false) { return Font{"Arial", size, bold, false, false}; }

Rect at(double x, double y, double w = 0, double h = 4) { return Rect{mm(x), mm(y), mm(w), mm(h)}; }

// Column edges, millimetres from the band's left.
constexpr double kEdges[] = {0, 18, 32, 48, 62, 74, 87, 99, 164, 201, 238, 281};

struct Heading {
    const char* upper;
    const char* lower;
};
// One heading pair per column; empty texts are not printed, which leaves column 7 (99 to 164 mm)
// to the centred labels the header draws across it.
constexpr Heading kHeadings[] = {{"Fecha", ""},          {"TA", "Pre-HD"},   {"TA", "Post-HD"},  {"Peso", "Inicial"},
                                 {"Peso", "Final"},      {"Peso ", "Seco"},  {"Hrs.de ", "HD"},  {"", ""},
                                 {"Firma", "Médico"},    {"Firma", "Técnico"}, {"Firma", "Paciente"}};

// Insets a column by half a millimetre on each side: column 1, from 18 to 32, gives x 18.5 and
// width 13.
Rect column(int c, double y, double h) {
    const double x = kEdges[c];
    return at(x + 0.5, y, kEdges[c + 1] - x - 1, h);
}

// Stacks four items under one name prefix; for example "doctor" yields doctorPicture, doctorName,
// doctorSpeciality and doctorLicence, which field splits apart again.
void signerCell(std::vector<BandItem>& items, int c, const std::string& who) {
    const double x = kEdges[c];
    items.push_back(BandItem::pictureFrom(at(x + 1.5, 0.5, 34, 7), who + "Picture"));
    items.push_back(BandItem::value(at(x + 1, 8, 35, 3), who + "Name", arial(7)));
    items.push_back(BandItem::value(at(x + 1, 11, 35, 3), who + "Speciality", arial(7)));
    items.push_back(BandItem::value(at(x + 1, 14, 35, 3), who + "Licence", arial(7)));
}

// Trailing padding is clipped before the text is cut to 20 characters.
std::string first20(std::string_view text) { return sh::cutChars(rt::clip(text), 20); }

}  // namespace

// Maps the stored filter check: 1 and 2 have texts, and any other value, 0 included, prints
// DESCONOCIDO.
std::string filterCheckText(long value) {
    if (value == 1) return "APROBADO";
    if (value == 2) return "DESCARTE";
    return "DESCONOCIDO";
}

ReportDefinition layout() {
    ReportDefinition d;
    d.title = kTitle;
    d.page.orientation = Orientation::Landscape;
    d.page.left = mm(7);
    d.page.right = mm(9);
    d.page.top = mm(3);
    d.page.bottom = mm(8);
    Band& head = d.pageHeader;
    head.height = mm(47);
    head.items = {
        BandItem::value(at(45, 1, 200, 6), "centre", arial(14, true)),
        BandItem::label(at(68, 9, 0, 6), kTitle, arial(14, true)),
        BandItem::line(0, mm(16), mm(281), mm(16)),
        BandItem::label(at(16, 17), "Cobertura:"),
        BandItem::value(at(36, 17, 120), "coverage"),
        BandItem::label(at(4, 22), "Apellido / Nombre:"),
        BandItem::value(at(36, 22, 94), "name"),
        BandItem::label(at(247, 26), "Periodo:"),
        BandItem::value(at(261, 26, 20), "period"),
        BandItem::label(at(13, 27), "Afiliado Nro.:"),
        BandItem::value(at(36, 27, 40), "affiliate"),
        BandItem::line(0, mm(34), mm(281), mm(34)),
        BandItem::line(0, mm(46), mm(281), mm(46)),
        BandItem::label(at(100, 35, 63, 5), "Acceso Vascular:", arial(9), Align::Center),
        BandItem::line(mm(99), mm(40), mm(164), mm(40)),
        BandItem::label(at(100, 41, 63, 5), "Manifestaciones Clínicas Intradialisis", arial(9), Align::Center),
    };
    // Draws a rule at each column's left edge over the heading rows; the closing right edge at 281
    // is added after the loop.
    for (int c = 0; c < 11; ++c) {
        head.items.push_back(BandItem::line(mm(kEdges[c]), mm(34), mm(kEdges[c]), mm(46)));
        if (*kHeadings[c].upper) head.items.push_back(BandItem::label(column(c, 35, 5), kHeadings[c].upper, arial(9), Align::Center));
        if (*kHeadings[c].lower) head.items.push_back(BandItem::label(column(c, 40.5, 5), kHeadings[c].lower, arial(9), Align::Center));
    }
    head.items.push_back(BandItem::line(mm(281), mm(34), mm(281), mm(46)));
    d.pageFooter = Band{"pageFooter", mm(5), {}};

    Group sheet;
    // Groups on the "sheet" value, which field gives as the row's CODIGO, so each sheet starts on
    // a fresh page.
    sheet.breakOn = "sheet";
    sheet.newPage = true;
    sheet.header = Band{"sheetHeader", mm(1), {}};
    sheet.footer = Band{"sheetFooter", mm(1), {}};
    d.groups = {sheet};

    Band row{"session", mm(17), {}};
    auto& items = row.items;
    const Font f = arial(9);
    items.push_back(BandItem::value(column(0, 6, 5), "date", f, Align::Center));
    items.push_back(BandItem::value(column(1, 3, 5), "pressureMaxStart", f, Align::Right));
    items.push_back(BandItem::value(column(1, 9, 5), "pressureMinStart", f, Align::Right));
    items.push_back(BandItem::value(column(2, 3, 5), "pressureMaxEnd", f, Align::Right));
    items.push_back(BandItem::value(column(2, 9, 5), "pressureMinEnd", f, Align::Right));
    items.push_back(BandItem::value(column(3, 6, 5), "weightStart", f, Align::Right));
    items.push_back(BandItem::value(column(4, 6, 5), "weightEnd", f, Align::Right));
    items.push_back(BandItem::value(column(5, 6, 5), "dryWeight", f, Align::Right));
    items.push_back(BandItem::value(column(6, 6, 5), "hours", f, Align::Right));
    items.push_back(BandItem::value(at(100, 1, 63, 5), "filter", f));
    items.push_back(BandItem::line(mm(99), mm(7), mm(164), mm(7)));
    // The notes wrap inside an 8 mm box under the filter line.
    items.push_back(BandItem::value(at(100, 8, 63, 8), "notes", arial(8)).wrapped());
    signerCell(items, 8, "doctor");
    signerCell(items, 9, "technician");
    items.push_back(BandItem::pictureFrom(at(kEdges[10] + 1.5, 2, 40, 13), "patientPicture"));
    // A vertical rule at every edge, plus the bottom line, draws the row's grid cells.
    for (double x : kEdges) items.push_back(BandItem::line(mm(x), 0, mm(x), mm(17)));
    items.push_back(BandItem::line(0, mm(17), mm(281), mm(17)));
    d.details = {row};
    return d;
}

HaemodialysisSheet::HaemodialysisSheet(long from, long to, long coverage, bool allCoverages)
    : SessionDayReport(SessionDaySelection{from, to}, haemodialysis::layout()),
      from_(from),
      coverage_(coverage),
      all_(allCoverages) {}

// The scan opens the centre and signer files besides its own; the centre's name is read once for
// every page header.
void HaemodialysisSheet::open() {
    scan_.open({&rec::Centros(), &rec::FirmantesPlanillas()});
    centre_ = centreHeading(GLO::Cuenta).name;
}

// Walks the signers with CHECK 1 in key order. ES 1 fills the doctor cell and ES 2 the technician
// cell, other kinds are skipped, and a later signer of the same kind overwrites an earlier one.
void HaemodialysisSheet::readSigners() {
    const auto& FIR = rec::FirmantesPlanillas();
    rt::FileCursor c(rt::fileOf(FIR));
    c.rec().clear();
    c.rec().set(FIR.CHECK, 1);
    c.setFromRecord(FIR.KeyCheck);
    while (c.next() == 0 && c.rec().getLong(FIR.CHECK) == 1) {
        const long kind = c.rec().getLong(FIR.ES);
        if (kind != 1 && kind != 2) continue;
        SignerCell& cell = kind == 1 ? doctor_ : technician_;
        cell.name = first20(c.rec().getString(FIR.NOMBRE));
        cell.speciality = first20(c.rec().getString(FIR.ESPECIALIDAD));
        cell.licence = std::string(rt::clip(c.rec().getString(FIR.MP)));
        cell.picture = signaturePicture(c.rec().getString(FIR.UBICACIONFIRMA)).string();
    }
}

void HaemodialysisSheet::printRecord() {
    readSigners();  // marks changed meanwhile count from this row on
    // With all_ set, every row prints whatever its sheet's coverage.
    if (!all_ && scan_.sheet().getLong(rec::PacSesiones().CODIGOMUTUAL) != coverage_) return;
    layout().printDetail();
}

std::string HaemodialysisSheet::field(std::string_view name) const {
    const auto& PAC51 = rec::PacSesionesMov();
    const rt::Record& day = scan_.day();
    // Formats a decimal field of the day row in the given picture.
    const auto amount = [&](rt::Fld f, const char* picture) { return rt::format(day.getDecimal(f), picture); };
    if (name == "centre") return centre_;
    if (name == "coverage") return std::string(rt::clip(scan_.coverage().getString(rec::Mutuales().NOMBRE)));
    if (name == "name") return std::string(rt::clip(day.getString(PAC51.NOMBRE)));
    // The period heading is the range's start date in "@d14".
    if (name == "period") return rt::format(from_, "@d14");
    if (name == "affiliate") return amount(PAC51.NROAFILIADO, "@n_17");
    if (name == "sheet") return std::to_string(day.getLong(PAC51.CODIGO));
    if (name == "date") return rt::format(day.getLong(PAC51.FECHA), "@d6b");
    if (name == "pressureMaxStart") return amount(PAC51.TENSIONMAXINICIO, "@n_6.2");
    if (name == "pressureMinStart") return amount(PAC51.TENSIONMININICIO, "@n_6.2");
    if (name == "pressureMaxEnd") return amount(PAC51.TENSIONMAXFINAL, "@n_6.2");
    if (name == "pressureMinEnd") return amount(PAC51.TENSIONMINFINAL, "@n_6.2");
    if (name == "weightStart") return amount(PAC51.PESOINICIO, "@n_6.2");
    if (name == "weightEnd") return amount(PAC51.PESOFINAL, "@n_6.2");
    if (name == "dryWeight") return amount(PAC51.PESOSECO, "@n6.2");
    if (name == "hours") return amount(PAC51.HORASDIALISIS, "@n2");
    if (name == "filter") return filterCheckText(day.getLong(PAC51.CHEQUEOFILTRO));
    if (name == "notes") return std::string(rt::clip(day.getString(PAC51.OBSERVACIONES)));
    if (name == "patientPicture")
        return signaturePicture(scan_.sheet().getString(rec::PacSesiones().PATHFIRMA)).string();
    // The prefix lengths are 6 for "doctor" and 10 for "technician", so "technicianName" leaves
    // "Name" to match.
    const SignerCell* cell = name.starts_with("doctor") ? &doctor_ : name.starts_with("technician") ? &technician_ : nullptr;
    if (cell) {
        const std::string_view part = name.substr(name.starts_with("doctor") ? 6 : 10);
        if (part == "Picture") return cell->picture;
        if (part == "Name") return cell->name;
        if (part == "Speciality") return cell->speciality;
        if (part == "Licence") return cell->licence;
    }
    unknownField(name);
}

namespace {

void run(long from, long to, long coverage, bool all) {
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", sheet_printout::kQuestionTitle, sheet_printout::kQuestion);
    HaemodialysisSheet report(from, to, coverage, all);
    sh::ReportRunOptions options;
    // The percent line is turned off for this run; the preview question strings come from
    // sheet_printout.
    options.percentLine = false;
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings(), options);
}

}  // namespace

}  // namespace haemodialysis

void IMPRIMEPLANILLAHD(long from, long to, double coverage) {
    // The coverage arrives as a double and is truncated to long before comparing with each sheet's
    // CODIGOMUTUAL.
    haemodialysis::run(from, to, static_cast<long>(coverage), false);
}
// The coverage is taken and not used: every sheet's days print.
void IMPRIMEPLANILLAHDSC(long from, long to, double coverage) {
    haemodialysis::run(from, to, static_cast<long>(coverage), true);
}

}  // namespace matriz::sessions
