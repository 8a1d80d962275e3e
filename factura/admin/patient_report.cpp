/*
 * PatientReport feeds the report runtime the listed patients. open gathers them once through
 * forEachListedPatient, keeping each record, its coverage name and its file line side by side.
 * readNext moves a 1-based position through them, and field answers the layout's requests for the
 * current patient. printRecord prints the detail band and adds that patient's line to printed_.
 * definition lays out a landscape page, where one column table places both the headings and the
 * detail values.
 */
#include "factura/admin/patient_report.h"

#include "factura/admin/patient_list.h"
#include "records/pacientes.h"
#include "records/tipo_doc.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace factura::admin {

namespace {

using namespace rt::report;

const rec::PacientesFile& P() { return rec::Pacientes(); }

ReportDefinition definition() {
    const Font head{"Arial", 7, true};
    const Font plain{"Arial", 7};
    ReportDefinition d;
    d.title = "Reporte de Pacientes";
    d.page.orientation = Orientation::Landscape;
    struct Col {
        const char* heading;
        const char* field;
        Unit x, w;
        Align align = Align::Left;
    };
    // Each column's heading and detail value share x and width, and every field name here must be
    // answered by field. The columns end at 277 mm (269 + 8), the width the header and footer
    // rules span.
    const Col cols[] = {{"Nro. Afiliado", "affiliate", mm(0), mm(22), Align::Right},
                        {"C.U.I.T", "cuit", mm(24), mm(22)},
                        {"Nombre", "name", mm(47), mm(45)},
                        {"Dirección", "address", mm(93), mm(40)},
                        {"Sexo", "sex", mm(134), mm(6)},
                        {"Tipo/Nro Doc.", "document", mm(141), mm(24)},
                        {"Tipo Diálisis", "dialysis", mm(166), mm(22)},
                        {"Cobertura", "coverage", mm(189), mm(38)},
                        {"Expediente", "file", mm(228), mm(25)},
                        {"Cod. Alta", "admission", mm(254), mm(14)},
                        {"Edad", "age", mm(269), mm(8), Align::Right}};
    // 24 mm high: title rows at 0 and 7 mm, headings at 17 mm and the rule at 22 mm.
    d.pageHeader = {"header", mm(24), {}};
    auto& h = d.pageHeader.items;
    h.push_back(BandItem::value({0, 0, mm(150), mm(5)}, "centre", {"Arial", 10, true}));
    h.push_back(BandItem::label({mm(190), 0, mm(14), mm(5)}, "Estado:", {"Arial", 9, true}));
    h.push_back(BandItem::value({mm(205), 0, mm(72), mm(5)}, "state", {"Arial", 9}));
    h.push_back(BandItem::label({0, mm(7), mm(277), mm(7)}, "Reporte de Pacientes", {"Arial", 14, true}, Align::Center));
    for (const Col& c : cols) h.push_back(BandItem::label({c.x, mm(17), c.w, mm(4)}, c.heading, head, c.align));
    h.push_back(BandItem::line(0, mm(22), mm(277), mm(22), 3));
    // Detail rows are 4.5 mm high, with the values set 0.3 mm down.
    Band detail{"detail", mm(4.5), {}};
    for (const Col& c : cols) detail.items.push_back(BandItem::value({c.x, mm(0.3), c.w, mm(4)}, c.field, plain, c.align));
    d.details = {detail};
    d.pageFooter = {"footer",
                    mm(6),
                    {BandItem::line(0, 0, mm(277), 0, 2),
                     BandItem::label({0, mm(1), mm(28), mm(4)}, "Fecha de Impresión:", plain),
                     BandItem::value({mm(28), mm(1), mm(20), mm(4)}, "today", plain),
                     BandItem::label({mm(250), mm(1), mm(15), mm(4)}, "Pag. Nro.:", plain),
                     BandItem::pageNumber({mm(265), mm(1), mm(12), mm(4)},
                                          [](int page, int) { return rt::format(long(page), "@n4"); }, plain,
                                          Align::Right)}};
    return d;
}

std::string documentType(short code) {
    const auto& T = rec::TipoDoc();
    rt::FileCursor t(rt::fileOf(T));
    t.rec().clear();
    t.rec().set(T.CODIGO, code);
    // An unknown code gives an empty type. TipoDoc is opened by open.
    return t.get(T.KeyCodigo) == 0 ? std::string(rt::clip(t.rec().getString(T.DOCUMENTO))) : std::string();
}

// The text of a column of the file's line (patient_list.h), by its place.
std::string lineColumn(const std::string& line, int n) {
    std::size_t start = 0;
    // Each pass skips past one more semicolon: with "a;b;c" and n 1, start is 2 and the result is
    // "b". Columns are numbered from 0, as in patientLine.
    for (int i = 0; i < n; ++i) start = line.find(';', start) + 1;
    return line.substr(start, line.find(';', start) - start);
}

}  // namespace

PatientReport::PatientReport(int code, short coverage, long today)
    : code_(code), coverage_(coverage), today_(today),
      layout_(definition(), [this](std::string_view f) { return field(f); }) {}

std::string PatientReport::field(std::string_view name) const {
    // centre and today can be answered at any time. The other names need a current patient and
    // give empty text before the first readNext.
    if (name == "centre") return centre_;
    if (name == "today") return rt::format(today_, "@d6");
    if (next_ == 0 || next_ > listed_.size()) return {};
    const rt::Record& r = listed_[next_ - 1];
    // Patient n sits at listed_[n-1] and, after the heading lines, in lines_, so both vectors must
    // grow together, as open makes them.
    const std::string& line = lines_[kHeadingLines + next_ - 1];
    // State, sex and dialysis reuse the texts already built for the file line.
    if (name == "state") return lineColumn(line, 10);
    if (name == "affiliate") return rt::format(r.getDecimal(P().NROAFILIADO), "@n_14");
    if (name == "cuit")  // a patient without one shows none, not zeros
        return rt::clip(r.getString(P().CUIL)).empty() ? std::string() : rt::format(r.getString(P().CUIL), "@p##-########-#p");
    if (name == "name") return std::string(rt::clip(r.getString(P().NOMBRE)));
    if (name == "address") return std::string(rt::clip(r.getString(P().DOMICILIO)));
    if (name == "sex") return std::string(rt::cut(lineColumn(line, 4), 1));
    if (name == "document")
        return std::string(rt::cut(documentType(short(r.getLong(P().TIPODOC))), 3)) + " " +
               std::string(rt::clip(rt::cut(r.getString(P().NRODOC), 11)));
    if (name == "dialysis") return std::string(rt::cut(lineColumn(line, 8), 15));
    if (name == "coverage")
        return rt::format(r.getLong(P().CODIGOMUTUAL), "@n_5") + " " + coverageNames_[next_ - 1];
    if (name == "file") return rt::format(r.getString(P().EXPEDIENTE), "@p###-####-#####-#-####pb");
    if (name == "admission") return std::string(rt::clip(rt::cut(r.getString(P().CODIGOALTA), 12)));
    if (name == "age") return rt::format(r.getLong(P().EDAD), "@n_3b");
    rt::report::unknownField(name);
}

void PatientReport::open() {
    files_.take(rt::fileOf(P()));
    files_.take(rt::fileOf(rec::TipoDoc()));
    centre_ = centreName();
    lines_ = {centre_, "", "REPORTE PACIENTES", "", kPatientsHeading};
    // printed_ starts with the heading lines only; printRecord adds each patient as it is printed.
    printed_ = lines_;
    // Records, names and lines are pushed together, so one position finds all three.
    forEachListedPatient(code_, coverage_, [this](const rt::Record& r, const std::string& name) {
        listed_.push_back(r);
        coverageNames_.push_back(name);
        lines_.push_back(patientLine(r, name));
    });
}

// The count is known after open, before any record is read.
long PatientReport::recordCount() { return long(listed_.size()); }

void PatientReport::quickScan(bool on) {
    (void)rt::fileOf(P()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");  // a hint: always accepted
}

bool PatientReport::readNext() {
    // With three patients, readNext returns true three times, leaving next_ at 1, 2 and 3, and
    // then returns false.
    if (next_ >= listed_.size()) return false;
    ++next_;
    return true;
}

void PatientReport::printRecord() {
    layout_.printDetail("detail");
    // Only printed patients reach printed_, in print order.
    printed_.push_back(lines_[kHeadingLines + next_ - 1]);
}

// Releases the files that open took.
void PatientReport::close() { files_.release(); }

}  // namespace factura::admin
