/*
 * Lays out and fills the session-sheet printout. layout builds the page header, a group that
 * starts a new page on each sheet number, a detail band per session and a count footer.
 * SheetPrintout, run over the session days its Request selects, answers each named band value from
 * the current day, its sheet and its coverage. It prints a day only when the day matches the
 * requested kind and, for transport statements, is marked for transport. The four IMPRIMEPLANILLA
 * procedures build a Request, load the preview question and hand the report to runReport.
 */
#include "matriz/sessions/sheet_printout.h"

#include "matriz/sessions/signature_files.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace matriz::sessions {

namespace sheet_printout {

namespace {

using namespace rt::report;

// Every font in these layouts is Arial and never italic.
Font arial(double size, bool bold = false, bool underline = false) { return Font{"Arial", size, bold, false, underline}; }

// All four values are millimetres; height defaults to 5 and width to 0.
Rect at(double x, double y, double w = 0, double h = 5) { return Rect{mm(x), mm(y), mm(w), mm(h)}; }

}  // namespace

ReportDefinition layout(const Request& request) {
    const bool transport = request.transport;
    ReportDefinition d;
    d.title = request.kind == 1 ? kOriginalTitle : kComplementaryTitle;
    d.page.left = mm(7);
    d.page.right = mm(10);
    d.page.top = mm(3);
    d.page.bottom = mm(15);
    Band& head = d.pageHeader;
    // The transport statement adds a 6 mm underlined title and a second rule at 33 mm, hence 34
    // instead of 28.
    head.height = mm(transport ? 34 : 28);
    head.items = {
        BandItem::value(at(1, 1, 191, 6), "association", arial(11, true), Align::Center),
        BandItem::value(at(24, 6, 145, 7), "title", arial(14, true), Align::Center),
        BandItem::label(at(6, 13), "CENTRO:", arial(10)),
        BandItem::value(at(22, 13, 12), "centreCode", arial(10)),
        BandItem::value(at(35, 13, 110), "centreName", arial(10)),
        BandItem::label(at(148, 13), "C.U.I.T.:", arial(10)),
        BandItem::value(at(164, 13, 29), "cuit", arial(10)),
        BandItem::label(at(82, 19), "Periodo:", arial(10)),
        BandItem::value(at(97, 19, 30), "period", arial(10)),
        BandItem::line(0, mm(25), mm(193), mm(25)),
    };
    if (transport) {
        head.items.push_back(BandItem::label(at(64, 26, 0, 6), kTransportTitle, arial(12, true, true)));
        head.items.push_back(BandItem::line(0, mm(33), mm(193), mm(33)));
    }
    // An empty 14 mm footer that only keeps the page foot clear.
    d.pageFooter = Band{"pageFooter", mm(14), {}};

    Group sheet;
    // field() answers "sheet" with the day's CODIGO, so each sheet's days form one group and start
    // a new page.
    sheet.breakOn = "sheet";
    sheet.newPage = true;
    sheet.header = Band{"patientHeader",
                        mm(23),
                        {
                            BandItem::label(at(3, 2), "Cobertura:", arial(10)),
                            BandItem::value(at(22, 2, 13), "coverageCode", arial(10)),
                            BandItem::value(at(36, 2, 155), "coverageName", arial(10)),
                            BandItem::label(at(4, 8, 12, 4), "Afiliado:", arial(10)),
                            BandItem::value(at(22, 8, 32, 4), "affiliate", arial(10)),
                            BandItem::value(at(56, 8, 94, 4), "name", arial(9, true)),
                            BandItem::line(0, mm(15), mm(193), mm(15)),
                            BandItem::label(at(5, 17), "Item", arial(10)),
                            BandItem::label(at(57, 17), "Fecha", arial(10, true)),
                            BandItem::label(at(142, 17), "Firma", arial(10, true)),
                            BandItem::line(0, mm(22), mm(193), mm(22)),
                        }};
    sheet.footer = Band{"patientFooter",
                        mm(7),
                        {BandItem::label(at(7, 1), "Cantidad Sesiones", arial(10)),
                         BandItem::value(at(39, 1, 8), "count", arial(10))}};
    d.groups = {sheet};

    // Transport is tested first, so a single-sheet transport statement uses the transport box.
    const Rect signature = transport ? at(113, 1, 62, 9)
                           : request.selection.bySheet ? at(114, 0, 64, 9)
                                                       : at(112, 0, 65, 9);
    d.details = {Band{"session",
                      mm(11),
                      {
                          BandItem::value(at(5, 2, 12, 7), "item", arial(16, true), Align::Right),
                          BandItem::value(at(47, 2, 45, 7), "date", arial(16)),
                          BandItem::line(mm(99), mm(10), mm(99), 0),
                          BandItem::pictureFrom(signature, "signature"),
                          BandItem::line(0, mm(10), mm(193), mm(10)),
                      }}};
    return d;
}

SheetPrintout::SheetPrintout(const Request& request)
    : SessionDayReport(request.selection, sheet_printout::layout(request)), request_(request) {}

void SheetPrintout::open() {
    // centre_ is the heading of the current centre GLO::Cuenta, read after the scan opens Centros
    // and Conductores.
    scan_.open({&rec::Centros(), &rec::Conductores()});
    centre_ = centreHeading(GLO::Cuenta);
}

// Each value name in the layout maps to one text. Header values come from centre_ and request_,
// sheet values from scan_.sheet() and scan_.coverage(), and row values from scan_.day(). Any other
// name goes to unknownField.
std::string SheetPrintout::field(std::string_view name) const {
    const auto& PAC51 = rec::PacSesionesMov();
    const auto& PAC5 = rec::PacSesiones();
    const rt::Record& day = scan_.day();
    if (name == "association") return centre_.association;
    if (name == "title") return request_.kind == 1 ? kOriginalTitle : kComplementaryTitle;
    if (name == "centreCode") return centre_.code;
    if (name == "centreName") return centre_.name;
    if (name == "cuit") return centre_.cuit;
    if (name == "period") return rt::format(request_.period, "@d14");
    if (name == "sheet") return std::to_string(day.getLong(PAC51.CODIGO));
    if (name == "coverageCode") return rt::format(scan_.sheet().getLong(PAC5.CODIGOMUTUAL), "@n_4");
    if (name == "coverageName") return std::string(rt::clip(scan_.coverage().getString(rec::Mutuales().NOMBRE)));
    if (name == "affiliate") return rt::format(scan_.sheet().getDecimal(PAC5.NROAFILIADO), "@n_14");
    if (name == "name") return std::string(rt::clip(day.getString(PAC51.NOMBRE)));
    if (name == "item") return rt::format(day.getLong(PAC51.ITEM), "@n2");
    if (name == "date") return rt::format(day.getLong(PAC51.FECHA), "@d6b");
    if (name == "signature") return signaturePicture(scan_.sheet().getString(PAC5.PATHFIRMA)).string();
    // count_ as printRecord last left it: the rows printed so far for the current sheet.
    if (name == "count") return rt::format(static_cast<long long>(count_), "@n2");
    unknownField(name);
}

void SheetPrintout::printRecord() {
    const auto& PAC51 = rec::PacSesionesMov();
    const rt::Record& day = scan_.day();
    // Rows of the other kind, or rows without transport on a transport statement, are skipped
    // before counting.
    if (day.getLong(PAC51.TIPO) != request_.kind) return;
    if (request_.transport && day.getLong(PAC51.TRASLADO) != 1) return;
    const long sheet = day.getLong(PAC51.CODIGO);
    // lastSheet_ starts at -1, so the first row resets the count. Example: rows of sheets 7, 7, 9
    // count 1, 2, then 1.
    if (sheet != lastSheet_) {
        lastSheet_ = sheet;
        count_ = 0;
    }
    ++count_;
    layout().printDetail();
}

Request range(long from, long to, int kind, bool transport) {
    // The header shows `from`; the selection's sheet fields keep their defaults.
    return Request{SessionDaySelection{.from = from, .to = to}, from, kind, transport};
}

Request oneSheet(long period, int kind, long sheet, bool transport) {
    // Only the sheet number selects the days; period only fills the header.
    return Request{SessionDaySelection{.sheet = sheet, .bySheet = true}, period, kind, transport};
}

namespace {

void run(const Request& request) {
    // Loads the preview question and its title before the run; they reach runReport through
    // displayStrings().
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", kQuestionTitle, kQuestion);
    SheetPrintout report(request);
    // The report's answer is left in GlobalResponse for the caller.
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

}  // namespace

}  // namespace sheet_printout

void IMPRIMEPLANILLA(long from, long to, int kind) { sheet_printout::run(sheet_printout::range(from, to, kind, false)); }
void IMPRIMEPLANILLATRAS(long from, long to, int kind) {
    sheet_printout::run(sheet_printout::range(from, to, kind, true));
}
void IMPRIMEPLANILLAUNICA(long period, int kind, long sheet) {
    sheet_printout::run(sheet_printout::oneSheet(period, kind, sheet, false));
}
void IMPRIMEPLANILLAUNICATRAS(long period, int kind, long sheet) {
    sheet_printout::run(sheet_printout::oneSheet(period, kind, sheet, true));
}

}  // namespace matriz::sessions
