/*
 * Lists and prints the SVI findings kept in CTSVI for the current centre, and shows the notice
 * when there is nothing to observe. sviList builds a browse limited to the centre's range; its
 * Imprimir button calls IMPINFSVI with the preview flag that the check box shares. IMPINFSVI
 * builds an SviReport, which loads every CTSVI row of its centre in KeyUnica order and prints each
 * one as a band holding the name and three wrapped notes. WINSINOBSERVACIONES shows the notice
 * first and only then sets GlobalResponse to 2.
 */
#include "factura/procedures/apross/svi_browse.h"

#include "factura/reports/report_bands.h"
#include "records/ctsvi.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/values/time.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"

// Qt last: its "slots" keyword clashes with the storage headers.
#include <QFont>

#include "runtime/window/notice_window.h"

namespace factura::apross {

namespace {

using namespace sh::browse;
using namespace rt::report;
using reports::arial;
using reports::Sheet;

const auto& CTS() { return rec::Ctsvi(); }

ReportDefinition definition() {
    ReportDefinition d;
    d.title = kSviReportTitle;
    Sheet h("pageHeader", 16);
    h.label(0, 0, kSviReportTitle, arial(12, true));
    h.label(0, 9, "PACIENTE", arial(9, true)).label(60, 9, "INFORME", arial(9, true));
    h.line(0, 14, 190, 14);
    d.pageHeader = h.band();
    // Each note up to its 500 characters, one block under the other.
    Sheet r("row", 56);
    // The note blocks, each 15 high, start at 6, 22 and 38, so they end at 21, 37 and 53 and leave
    // a gap of 1 between them; the rule sits at 55 in the 56-high band.
    r.value(0, 1, 120, "name", arial(9, true));
    r.wrapped(6, 6, 184, 15, "note1", arial(8));
    r.wrapped(6, 22, 184, 15, "note2", arial(8));
    r.wrapped(6, 38, 184, 15, "note3", arial(8));
    r.line(0, 55, 190, 55);
    d.details.push_back(r.band());
    Sheet f("pageFooter", 6);
    // The date and time values are filled once, by the SviReport constructor.
    f.label(0, 1, "Fecha:", arial(8, true)).value(12, 1, 22, "date").value(36, 1, 12, "time");
    d.pageFooter = f.band();
    return d;
}

}  // namespace

BrowseDecl sviList(std::shared_ptr<int> preview) {
    const auto& C = CTS();
    BrowseDecl b;
    b.file = &C;
    b.caption = "Informe SVI - Traditum";
    b.shape = Shape::Select;
    b.hasSelectButton = false;
    // CTSVI is one file for every centre: the list reads this centre's range only.
    b.orders = {Order{"", C.KeyUnica, {}}};
    // The range sets CENTRO to GLO::Cuenta and returns it as the only range field.
    b.range = [](rt::Record& r) {
        r.set(rec::Ctsvi().CENTRO, rt::Decimal(long(GLO::Cuenta)));
        return std::vector<rt::Fld>{rec::Ctsvi().CENTRO};
    };
    Column nombre{"Nombre", C.NOMBRE, {}, "@s50", 100};
    Column afiliado{"Nro Afiliado", C.NROAFILIADO, {}, "@n_16", 48, sh::browse::Align::Right};
    nombre.group = afiliado.group = "Paciente";
    Column periodo{"Periodo", C.NOTA1, {}, "@s255", 124};
    Column dialisis{"SVI - Diálisis", C.NOTA2, {}, "@s255", 124};
    Column traslados{"SVI - Traslados", C.NOTA3, {}, "@s255", 124};
    periodo.group = dialisis.group = traslados.group = "Valuaciones";
    b.columns = {Column{"Periodo", C.PERIODO, {}, "@d14b", 34}, nombre, afiliado, periodo, dialisis, traslados};
    // Notes run long: the clerk may widen the window, and the box under the list holds the
    // highlighted row's notes whole, one under the other.
    b.grows = true;
    // Empty notes are dropped: notes "A", "" and "C" show as A and C on two lines.
    b.rowText = RowText{"Valuaciones:", {}, 3, [](const rt::Record& r) {
                            std::string notes;
                            for (rt::Fld note : {rec::Ctsvi().NOTA1, rec::Ctsvi().NOTA2, rec::Ctsvi().NOTA3}) {
                                const std::string text(rt::clip(r.getString(note)));
                                if (text.empty()) continue;
                                if (!notes.empty()) notes += "\n";
                                notes += text;
                            }
                            return notes;
                        }};
    // The check box and the Imprimir button share the preview pointer, so the box's state at the
    // moment of the click decides whether to preview.
    b.checkBoxes = {CheckBox{"Imprimir con Vista Previa", preview}};
    b.extraButtons = {ExtraButton{"Imprimir", [preview](BrowseLogic&) { IMPINFSVI(*preview); }}};
    return b;
}

void INFORMESSVI() { runBrowse(sviList()); }

SviReport::SviReport(long today, long time) : InvoiceReport({}, {}, definition()) {
    run("date", rt::format(today, "@d17"));
    run("time", rt::format(time, "@t1"));
}

const rt::FileDef& SviReport::primary() const { return CTS(); }

void SviReport::load(std::vector<rt::Record>& rows) {
    rt::FileCursor c(rt::fileOf(CTS()));
    c.rec().clear();
    // The cursor is limited to CENTRO equal to centre() and starts from KeyUnica; rows are copied
    // until next() returns nonzero, and that ending error is then cleared.
    c.rec().set(CTS().CENTRO, rt::Decimal(centre()));
    c.setRange({CTS().CENTRO}, c.rec());
    c.setFromRecord(CTS().KeyUnica);
    while (c.next() == 0) rows.push_back(c.rec());
    rt::clearError();
}

void SviReport::printLine(const rt::Record& r) {
    // Each value is clipped before it is bound to its band field.
    line("name", std::string(rt::clip(r.getString(CTS().NOMBRE))));
    line("note1", std::string(rt::clip(r.getString(CTS().NOTA1))));
    line("note2", std::string(rt::clip(r.getString(CTS().NOTA2))));
    line("note3", std::string(rt::clip(r.getString(CTS().NOTA3))));
    layout().printDetail("row");
}

void IMPINFSVI(int preview) {
    SviReport report(rt::today(), rt::clock());
    sh::ReportRunOptions options = reports::billingRun();
    // Any nonzero preview asks for a preview.
    options.preview = preview != 0;
    reports::runInvoiceReport(report, {"Vista Previa", "Desea Pre-Visualizar el Reporte?", "CPCSRPTS.INI"}, options);
}

std::unique_ptr<rt::NoticeWindow> nothingToObserveNotice() {
    auto notice = std::make_unique<rt::NoticeWindow>(kNothingToObserve, 400);
    QFont font("Arial", 26);
    font.setBold(true);
    notice->setFont(font);
    return notice;
}

void WINSINOBSERVACIONES() {
    nothingToObserveNotice()->exec();
    // GlobalResponse is set only after the notice has closed.
    GlobalResponse = 2;
}

}  // namespace factura::apross
