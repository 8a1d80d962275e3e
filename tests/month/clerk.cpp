/*
 * Plays a clerk's billing month through the logic behind the windows rather than through widgets.
 * ClerksMonth seeds a data folder from the base tables, logs on, and then runs each form through
 * play and finish: the form opens, the Fill types into it, it is accepted, and it is cancelled if
 * it refuses. The call returns an empty string or the refusal message. BillingWindow wraps
 * FacturaLogic and records the windows it hands over to instead of opening them. The reader
 * helpers walk the invoice header, line and sales files and turn their rows into strings that
 * tests can compare.
 */
#include "clerk.h"

#include "companions/global/logon.h"
#include "factura/accounting/posting_files.h"
#include "factura/invoices/complement_marking.h"
#include "factura/reports/anexo4.h"
#include "factura/reports/billing_reports.h"
#include "factura/reports/choice_report.h"
#include "factura/reports/imprime_factura.h"
#include "factura/support/billing_folder.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/patients/patients.h"
#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/pac_complementos.h"
#include "records/pacientes.h"
#include "runtime/ini/ini.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/field_text.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/base_files.h"
#include "support/report_preview.h"

namespace month_test {

namespace fs = std::filesystem;

// Stores the text through the entry's picture as if typed, then runs that entry's accepted step so
// its checks and follow-ups happen. A missing entry or rejected text fails the test.
void type(Form& f, rt::Fld field, const std::string& text) {
    const int at = f.index(field);
    ASSERT_GE(at, 0) << "no entry for the field";
    ASSERT_TRUE(sh::browse::storeText(f.record(), field, f.decl().fields.at(at).picture, text)) << text;
    f.fieldAccepted(at);
}

// Searches from the end, so a field with several entries gives its last one. Returns -1 if the
// field has none.
int lastIndex(const Form& f, rt::Fld field) {
    const auto& fields = f.decl().fields;
    for (int i = int(fields.size()) - 1; i >= 0; --i)
        if (fields[i].field == field) return i;
    return -1;
}

// Loads the marking and lists it 30 rows to a page. It double-clicks each row whose clipped name
// equals complementFor, then presses the bill-complement button.
void ClerkWindows::CARGACOMPLEMENTOS(factura::RunVariables& vars, long period, int coverage, int number) {
    factura::invoices::ComplementMarking marking(vars, period, coverage, number);
    ASSERT_TRUE(marking.load());
    sh::browse::BrowseLogic list(std::make_unique<const sh::browse::BrowseDecl>(marking.declaration()));
    list.setPageSize(30);
    list.open();
    list.windowOpened();
    const auto& P = rec::PacComplementos();
    for (std::size_t i = 0; i < list.rows().size(); ++i)
        if (std::string(rt::clip(list.rows()[i].record.getString(P.NOMBRE))) == complementFor) {
            // rowChosen takes a 1-based row, so index 0 is row 1.
            list.rowChosen(int(i) + 1);
            list.key(sh::browse::ListKey::DoubleClick);
        }
    list.pressExtra(int(factura::invoices::BFacturarComplemento));
}

// The handover callback records window names, and the test plays those windows through their own
// logic.
BillingWindow::BillingWindow(ClerksMonth&, long today) {
    logic_ = std::make_unique<factura::invoices::FacturaLogic>(
        factura::invoices::userRights(), factura::invoices::frameDrivers(),
        // The windows handed over to are played by the test through their own logic.
        [this](const std::string& name) { handedOn.push_back(name); }, windows);
    EXPECT_TRUE(logic_->open(today)) << "the billing window did not open";
    logic_->headers().setPageSize(10);
    logic_->headers().windowOpened();
}

// Order matters: period, then coverage, then presentation, each expected to succeed, and only then
// the button.
void BillingWindow::run(factura::invoices::HeaderButton button, long coverage, long period,
                        const std::string& presentation) {
    logic_->periodPicked(period);
    EXPECT_TRUE(logic_->coverageTyped(coverage, false));
    EXPECT_TRUE(logic_->presentationChosen(presentation));
    logic_->press(button);
}

// Chooses the first header with that code by its 1-based row, then follows it so its lines load. A
// missing code adds a failure.
void BillingWindow::highlight(long code) {
    const auto& rows = logic_->headers().rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].record.getLong(rec::FactCab().CODIGO) == code) {
            logic_->headers().rowChosen(int(i) + 1);
            logic_->followHeader();
            return;
        }
    ADD_FAILURE() << "invoice " << code << " is not in the list";
}

// Copies the base tables into the program folder, sets the windows folder and ini path, and seeds
// the station folder, expecting no errors. It then logs on through a prompt that always answers
// ADMINISTRADOR with a blank password, expecting user 1.
ClerksMonth::ClerksMonth() {
    fs::copy(fs::path(TARVIO_SOURCE_DIR) / "shell/basetables", program.path() / sh::kBaseFolder,
             fs::copy_options::recursive);
    fs::create_directories(program.path() / "WINDOWS");
    rt::ini::setWindowsFolder(program.path() / "WINDOWS");
    rt::ini::setInstallationSettings(program.path() / "tarvio.ini");
    // As the path window seeds a data folder chosen for the first time.
    EXPECT_EQ(sh::seedDataFolder(program.path(), station.folder()), std::vector<std::string>{});
    GLO::PathArchivos = station.folder().string();
    GLO::PathSCont.clear();
    glo::setCredentialsPrompt([](const std::string&) { return glo::Credentials{"ADMINISTRADOR", ""}; });
    Logon_();
    EXPECT_EQ(glo::currentUserNumber(), 1);
}

// Resets the ini path and the globals so a later test does not see this station's folder or
// account.
ClerksMonth::~ClerksMonth() {
    rt::ini::setInstallationSettings("tarvio.ini");
    GLO::Cuenta = 0;
    GLO::PathSCont.clear();
    GLO::PathArchivos.clear();
}

// Each billing invariant fault becomes a separate failure.
void ClerksMonth::TearDown() {
    for (const std::string& fault : testing_support::billingInvariantFaults()) ADD_FAILURE() << fault;
}

// Done only if the form wants to close with a completed response. Otherwise it is cancelled, and
// closed runs either way. An empty string means success; otherwise the text is "refused: " plus
// the last message.
std::string ClerksMonth::finish(Form& f) {
    f.accept();
    const bool done = f.wantsClose() && f.response() == glo::RequestCompleted;
    if (!done) f.cancel();
    f.closed();
    return done ? std::string() : "refused: " + lastMessage();
}

// The request is set before the Form is built. If the form does not open, the call returns the
// message without filling anything.
std::string ClerksMonth::play(long request, const sh::browse::FormDecl& decl, const Fill& fill) {
    GlobalRequest = request;
    Form f(decl);
    if (!f.open()) return "not opened: " + lastMessage();
    f.windowOpened();
    fill(f);
    return finish(f);
}

std::string ClerksMonth::insert(const sh::browse::FormDecl& decl, const Fill& fill) {
    return play(glo::InsertRecord, decl, fill);
}

std::string ClerksMonth::edit(const sh::browse::FormDecl& decl, const Fill& fill) {
    return play(glo::ChangeRecord, decl, fill);
}

// Types the patient fields in the form's order and picks the dialysis type from the drop list by
// its text. The extra fill runs last.
std::string ClerksMonth::admit(const Admission& a, const Fill& more) {
    const auto& PAC = rec::Pacientes();
    return insert(matriz::patients::patientForm(), [&](Form& f) {
        type(f, PAC.CODIGOMUTUAL, std::to_string(a.coverage));
        type(f, PAC.NROAFILIADO, a.affiliate);
        type(f, PAC.NOMBRE, a.name);
        type(f, PAC.LOCALIDAD, "CORDOBA");
        type(f, PAC.CODPOSTAL, "5000");
        EXPECT_TRUE(f.dropAccepted(f.index(PAC.TIPODIALISIS), "Hemodiálisis con bicarbonato"));
        type(f, PAC.SESIONES, a.sessions);
        type(f, PAC.FECHAINGRESO, a.admitted);
        type(f, PAC.CODIGOAUTORIZACION, a.code);
        if (more) more(f);
    });
}

// Fetches the record by the given key values into the file buffer, so the form opens in change
// mode on it. The call returns "no such record" if it is not found.
std::string ClerksMonth::change(const sh::browse::FormDecl& decl, const rt::FileDef& def, rt::Key key,
                                std::initializer_list<std::pair<rt::Fld, long>> values, const Fill& fill) {
    rt::DataFile& file = station.file(def);
    sh::OpenFiles held{&file};
    file.rec().clear();
    for (auto [field, value] : values) file.rec().set(field, value);
    if (file.get(key) != 0) return "no such record";
    return play(glo::ChangeRecord, decl, fill);
}

// Finds the patient by coverage, affiliate and the current centre. The request function chooses
// the request from that patient's record before the form is played.
std::string ClerksMonth::forPatient(long coverage, long affiliate, long (*request)(const rt::Record&),
                                    const sh::browse::FormDecl& decl, const rt::FileDef& def, const Fill& fill) {
    const auto& PAC = rec::Pacientes();
    rt::DataFile& patients = station.file(PAC);
    rt::DataFile& file = station.file(def);
    sh::OpenFiles held{&patients, &file};
    patients.rec().clear();
    patients.rec().set(PAC.CODIGOMUTUAL, coverage);
    patients.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
    patients.rec().set(PAC.CODIGOCENTRO, long(GLO::Cuenta));
    if (patients.get(PAC.KeyMutualAfi) != 0) return "no such patient";
    return play(request(patients.rec()), decl, fill);
}

// Reads through a cursor and returns its record. A missing patient adds a failure but still
// returns the record as read.
rt::Record ClerksMonth::patientRecord(long coverage, long affiliate) {
    const auto& PAC = rec::Pacientes();
    rt::DataFile& patients = station.file(PAC);
    sh::OpenFiles held{&patients};
    rt::FileCursor c(patients);
    c.rec().clear();
    c.rec().set(PAC.CODIGOMUTUAL, coverage);
    c.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
    c.rec().set(PAC.CODIGOCENTRO, long(GLO::Cuenta));
    EXPECT_EQ(c.get(PAC.KeyMutualAfi), 0) << "no patient " << affiliate;
    return c.rec();
}

// Walks every header in KeyCodigoRelation order, with the totals rounded to 2 decimals as text.
std::vector<HeaderText> ClerksMonth::headers() {
    const auto& F = rec::FactCab();
    rt::DataFile& file = station.file(F);
    sh::OpenFiles held{&file};
    rt::FileCursor c(file);
    c.set(F.KeyCodigoRelation);
    std::vector<HeaderText> out;
    while (c.next() == 0)
        out.push_back({long(c.rec().getLong(F.CODIGO)), rt::Decimal::fromDouble(c.rec().getReal(F.TOTAL), 2).toString(),
                       c.rec().getString(F.NROCOMPROBANTE), long(c.rec().getLong(F.ESTADO)),
                       long(c.rec().getLong(F.PRESENTACION))});
    return out;
}

// Positions from the code in the record and stops at the first line with another code. Each line
// is name|key|sessions|amount.
std::vector<std::string> ClerksMonth::linesOf(long code) {
    const auto& L = rec::FacCue();
    rt::DataFile& file = station.file(L);
    sh::OpenFiles held{&file};
    rt::FileCursor c(file);
    c.rec().set(L.CODIGO, code);
    c.setFromRecord(L.KeyCodigoRelacion);
    std::vector<std::string> out;
    while (c.next() == 0 && c.rec().getLong(L.CODIGO) == code)
        out.push_back(std::string(rt::clip(c.rec().getString(L.NOMBRE))) + "|" + c.rec().getString(L.CLAVE) + "|" +
                      std::to_string(c.rec().getLong(L.SESIONES)) + "|" +
                      rt::Decimal::fromDouble(c.rec().getReal(L.IMPORTE), 2).toString());
    return out;
}

// The preview question is answered through the station's messages. Each failure comes back as a
// bracketed text instead of the dump. The PDF is written and checked to be non-empty before the
// pages are dumped.
std::string ClerksMonth::previewed(factura::reports::InvoiceReport& report) {
    auto pages =
        testing_support::previewOf(report, report.layout(), station.messages(), "Desea previsualizar el reporte ?");
    if (!pages) return "<not started: " + lastMessage() + ">";
    std::string error;
    const fs::path pdf = station.folder() / "reporte.pdf";
    if (!rt::report::writePdf(*pages, pdf, &error)) return "<no pdf: " + error + ">";
    if (fs::file_size(pdf) == 0) return "<empty pdf>";
    return rt::report::textDump(*pages);
}

// Each table entry records its name when called and stores its preview in report. The names come
// back in call order.
std::vector<std::string> ClerksMonth::printed(const std::string& first, const factura::reports::InvoiceArgs& args) {
    namespace fr = factura::reports;
    std::vector<std::string> names;
    const auto kept = [&](const char* name, auto make) {
        // names is captured by reference, so the calls must happen within printInvoiceReports.
        return std::pair<const std::string, fr::ReportCall>{name, [this, &names, name, make](const fr::InvoiceArgs& a) {
                                                                names.push_back(name);
                                                                auto r = make(a);
                                                                report = previewed(r);
                                                            }};
    };
    const long today = rt::today();
    const fr::ReportTable table = {
        kept("IMPRIMEFACTURA", [today](const fr::InvoiceArgs& a) { return fr::ImprimeFactura(a, today); }),
        kept("ANEXO4",
             [today](const fr::InvoiceArgs& a) { return fr::Anexo4(a, today, false, fr::AffiliatePrefix::All); }),
    };
    // The choice window: Annex IV and nothing else.
    fr::printInvoiceReports(first, args, table, [](long) {
        fr::IMPRIMEANEXOIV = 1;
        fr::IMPRIMEANEXOV = fr::IMPRIMEANEXOIII = fr::IMPRIMEDECJURPROFE = 0;
    });
    return names;
}

std::vector<std::string> ClerksMonth::sales() {
    const auto& V = rec::Ventas();
    rt::DataFile& f = station.file(V);
    // The sales file takes its name from GLO::Ventas before it opens.
    f.setName(GLO::Ventas);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    std::vector<std::string> out;
    for (c.setOrder(); c.next() == 0;)
        out.push_back(std::to_string(long(c.rec().getReal(V.CLIENTE))) + "|" +
                      rt::Decimal::fromDouble(c.rec().getReal(V.NETOG), 2).toString());
    return out;
}

// Returns the header's BY2 value, or -1 when the invoice is not found.
long ClerksMonth::postedMark(long invoice) {
    const auto& F = rec::FactCab();
    rt::DataFile& f = station.file(F);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().set(F.CODIGO, invoice);
    return c.get(F.KeyCodigoRelation) == 0 ? long(c.rec().getLong(F.BY2)) : -1;
}

std::string ClerksMonth::messages() {
    std::string out;
    for (const auto& m : station.messages().shown()) out += m.text + "\n";
    return out;
}

// Empty when no message has been shown.
std::string ClerksMonth::lastMessage() {
    return station.messages().shown().empty() ? std::string() : station.messages().last().text;
}

}  // namespace month_test
