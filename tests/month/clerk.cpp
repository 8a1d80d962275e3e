#include "clerk.h"

#include "companions/global/logon.h"
#include "factura/procedures.h"
#include "factura/reports/billing_reports.h"
#include "factura/support/billing_folder.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/pac_complementos.h"
#include "records/pacientes.h"
#include "runtime/ini/ini.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/field_text.h"
#include "shared/files/checkopen.h"
#include "shell/datafolder/base_files.h"

namespace month_test {

namespace fs = std::filesystem;

void type(Form& f, rt::Fld field, const std::string& text) {
    const int at = f.index(field);
    ASSERT_GE(at, 0) << "no entry for the field";
    ASSERT_TRUE(sh::browse::storeText(f.record(), field, f.decl().fields.at(at).picture, text)) << text;
    f.fieldAccepted(at);
}

void ClerkWindows::CARGACOMPLEMENTOS(factura::RunVariables& vars, long period, int coverage, int number) {
    if (complementTicked == 0) return;
    const auto& PAC4 = rec::PacComplementos();
    rt::DataFile& f = rt::fileOf(PAC4);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(PAC4.CODIGOMUTUAL, coverage);
    f.rec().set(PAC4.NROAFILIADO, rt::Decimal(complementTicked));
    f.rec().set(PAC4.CODIGOCENTRO, long(GLO::Cuenta));
    f.rec().set(PAC4.NROCOMPLEMENTO, 1);
    f.rec().set(PAC4.PERIODO, period);
    EXPECT_EQ(f.add(), 0);
    vars.complementoElegido = 1;
    vars.presentacionComplemento = number + 1;
}

BillingWindow::BillingWindow(ClerksMonth&, long today) {
    logic_ = std::make_unique<factura::invoices::FacturaLogic>(
        factura::invoices::userRights(), factura::invoices::frameDrivers(),
        [this](const std::string& name) {
            handedOn.push_back(name);
            if (!factura::reports::runBillingReport(name)) factura::invoke(name);
        },
        windows);
    EXPECT_TRUE(logic_->open(today)) << "the billing window did not open";
    logic_->headers().setPageSize(10);
    logic_->headers().windowOpened();
}

void BillingWindow::run(factura::invoices::HeaderButton button, long coverage, long period,
                        const std::string& presentation) {
    logic_->periodPicked(period);
    EXPECT_TRUE(logic_->coverageTyped(coverage, false));
    EXPECT_TRUE(logic_->presentationChosen(presentation));
    logic_->press(button);
}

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

ClerksMonth::ClerksMonth() {
    fs::copy(fs::path(TARVIO_SOURCE_DIR) / "shell/basetables", program.path() / sh::kBaseFolder,
             fs::copy_options::recursive);
    fs::create_directories(program.path() / "WINDOWS");
    rt::ini::setWindowsFolder(program.path() / "WINDOWS");
    // As the path window seeds a data folder chosen for the first time.
    EXPECT_EQ(sh::seedDataFolder(program.path(), station.folder()), std::vector<std::string>{});
    GLO::PathArchivos = station.folder().string();
    GLO::PathSCont.clear();
    glo::setCredentialsPrompt([](const std::string&) { return glo::Credentials{"ADMINISTRADOR", ""}; });
    Logon_();
    EXPECT_EQ(glo::currentUserNumber(), 1);
}

ClerksMonth::~ClerksMonth() {
    GLO::Cuenta = 0;
    GLO::PathArchivos.clear();
}

void ClerksMonth::TearDown() {
    for (const std::string& fault : testing_support::billingInvariantFaults()) ADD_FAILURE() << fault;
}

std::string ClerksMonth::finish(Form& f) {
    f.accept();
    const bool done = f.wantsClose() && f.response() == glo::RequestCompleted;
    if (!done) f.cancel();
    f.closed();
    return done ? std::string() : "refused: " + lastMessage();
}

std::string ClerksMonth::insert(const sh::browse::FormDecl& decl, const Fill& fill) {
    GlobalRequest = glo::InsertRecord;
    Form f(decl);
    if (!f.open()) return "not opened: " + lastMessage();
    f.windowOpened();
    fill(f);
    return finish(f);
}

std::string ClerksMonth::change(const sh::browse::FormDecl& decl, const rt::FileDef& def, rt::Key key,
                                std::initializer_list<std::pair<rt::Fld, long>> values, const Fill& fill) {
    rt::DataFile& file = station.file(def);
    sh::OpenFiles held{&file};
    file.rec().clear();
    for (auto [field, value] : values) file.rec().set(field, value);
    if (file.get(key) != 0) return "no such record";
    GlobalRequest = glo::ChangeRecord;
    Form f(decl);
    if (!f.open()) return "not opened: " + lastMessage();
    f.windowOpened();
    fill(f);
    return finish(f);
}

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
    GlobalRequest = request(patients.rec());
    Form f(decl);
    if (!f.open()) return "not opened: " + lastMessage();
    f.windowOpened();
    fill(f);
    return finish(f);
}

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

std::string ClerksMonth::messages() {
    std::string out;
    for (const auto& m : station.messages().shown()) out += m.text + "\n";
    return out;
}

std::string ClerksMonth::lastMessage() {
    return station.messages().shown().empty() ? std::string() : station.messages().last().text;
}

}  // namespace month_test
