// The file of a type-7 invoice after its billing run and on request: the copy kept in
// EMULAR, the invoice removed when its data do not make a sound file, and kept whenever
// only the disk or another station stood in the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "factura/pami_file/exchange_file.h"
#include "factura/pami_file/pre_emulation.h"
#include "factura/run/run_frame.h"
#include "factura/run/run_windows.h"
#include "factura/procedures.h"
#include "pami_folder.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/pract_indicadas_op.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/window/end_window.h"
#include "support/qt_environment.h"

namespace {

using namespace pami_testing;
using namespace factura::pami_file;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const auto& FAC = rec::FactCab();
const auto& FAC1 = rec::FacCue();
const auto& PRA = rec::PractIndicadasOP();
const auto& CEN = rec::Centros();

// The affiliate number of the one patient the fixture bills.
constexpr long long kPerez = 15002345678901;

// Logs each window call with its arguments, so a test compares the whole sequence.
struct Recorded : factura::RunWindows {
    Lines calls;
    void WINEMUGENERADO() override { calls.push_back("WINEMUGENERADO"); }
    void TOTALPACEMULADOS(double total, const std::string& path) override {
        // The total is cut to an int and only the file name of the path is kept, giving for
        // example "TOTALPACEMULADOS 1 EMULA12_27_2024_03.TXT".
        calls.push_back("TOTALPACEMULADOS " + std::to_string(int(total)) + " " + fs::path(path).filename().string());
    }
    void WINTOTALPTESFACTURADOS(double total) override {
        calls.push_back("WINTOTALPTESFACTURADOS " + std::to_string(int(total)));
    }
};

class PreEmulation : public PamiFolder {
protected:
    // Adds one billable patient: a line, an order numbered 1001 with the first module flag, and a
    // complete report. vars points at the same invoice, period and coverage 27, with one billed
    // patient.
    PreEmulation() {
        patient(kPerez, "PEREZ, JUAN");
        line(kPerez, "PEREZ, JUAN");
        order(kPerez, {1001, {PRA.MODULOTIPO1}});
        report(kPerez);
        vars.codigoFactura = kInvoice;
        vars.period = period;
        vars.coverage = 27;
        vars.totalPacientesFacturados = 1;
    }
    void presentation(int p) {
        auto& h = file(FAC);
        h.rec().clear();
        h.rec().set(FAC.CODIGO, kInvoice);
        // An ASSERT inside a void helper returns from the helper only; the test goes on.
        ASSERT_EQ(h.get(FAC.KeyCodigoRelation), 0);
        h.rec().set(FAC.PRESENTACION, p);
        ASSERT_EQ(h.put(), 0);
    }
    bool invoiceStands() {
        auto& h = file(FAC);
        h.rec().clear();
        h.rec().set(FAC.CODIGO, kInvoice);
        const bool header = h.get(FAC.KeyCodigoRelation) == 0;
        // Counts every FacCue record, not only this invoice's; in this fixture only invoice 500
        // has lines.
        return header && file(FAC1).records() > 0;
    }
    // Returns the sorted names in EMULAR, or an empty list when the folder does not exist.
    Lines emular() const {
        Lines names;
        if (fs::exists(station.folder() / "EMULAR"))
            for (const auto& e : fs::directory_iterator(station.folder() / "EMULAR"))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void spoil() {
        // The centre already exists, so centre() blanks only its email and keeps the other fields.
        centre([](rt::Record& r) { r.set(CEN.EMAIL, ""); });
    }

    factura::RunVariables vars;
    Recorded windows;
};

TEST_F(PreEmulation, AfterBillingTheFileIsCopiedAndTheTotalsShown) {
    // The copy kept in EMULAR must equal DatFact.txt byte for byte. Its name carries the centre
    // 12, the coverage 27 and the period 2024-03.
    EJECUTAEMULAUNO(vars, windows, network);
    EXPECT_EQ(windows.calls, (Lines{"WINEMUGENERADO", "TOTALPACEMULADOS 1 EMULA12_27_2024_03.TXT",
                                    "WINTOTALPTESFACTURADOS 1"}));
    EXPECT_EQ(emular(), Lines{"EMULA12_27_2024_03.TXT"});
    EXPECT_EQ(read(station.folder() / "EMULAR/EMULA12_27_2024_03.TXT"), fileBytes());
    EXPECT_TRUE(invoiceStands());
}

TEST_F(PreEmulation, EachComplementKeepsItsOwnCopy) {
    // Presentations 2 and 3 each run once. Each leaves its own COMP copy, and the second does not
    // replace the first.
    for (int p : {2, 3}) {
        presentation(p);
        EJECUTAEMULAUNO(vars, windows, network);
    }
    EXPECT_EQ(emular(), (Lines{"EMULA12_COMP1_27_2024_03.TXT", "EMULA12_COMP2_27_2024_03.TXT"}));
}

TEST_F(PreEmulation, DataThatMakeNoSoundFileRemoveTheBilledInvoiceAndEndTheWindow) {
    spoil();
    // A blank centre email aborts the run with EndWindow. The header and its lines are removed,
    // and no file, copy or window call is left behind.
    EXPECT_THROW(EJECUTAEMULAUNO(vars, windows, network), rt::EndWindow);
    EXPECT_FALSE(invoiceStands());
    EXPECT_EQ(file(FAC1).records(), 0);
    EXPECT_EQ(exchangeFiles(), Lines{});
    EXPECT_EQ(emular(), Lines{});
    EXPECT_EQ(windows.calls, Lines{});
}

TEST_F(PreEmulation, OnRequestAFailedFileLeavesTheInvoice) {
    spoil();
    // A request on its own leaves the invoice in place even when the data fail.
    SOLOPREEMULACION({kInvoice, period, 27, 1}, windows, network);
    EXPECT_TRUE(invoiceStands());
    EXPECT_EQ(exchangeFiles(), Lines{});
    EXPECT_EQ(windows.calls, Lines{});
    // Mended, the same request makes the file; the billed patients are not shown then.
    centre([](rt::Record& r) { r.set(CEN.EMAIL, "centro@sur.com.ar"); });
    // Run again after the mend, the request reports the file but not the billed-patient total.
    SOLOPREEMULACION({kInvoice, period, 27, 1}, windows, network);
    EXPECT_EQ(windows.calls, (Lines{"WINEMUGENERADO", "TOTALPACEMULADOS 1 EMULA12_27_2024_03.TXT"}));
}

TEST_F(PreEmulation, AFileHeldByAnotherStationNeverCostsTheInvoice) {
    // The place of "DatFact.txt" is taken by something that cannot be replaced.
    fs::create_directories(station.folder() / "DatFact.txt" / "held");
    const auto shown = texts().size();
    EJECUTAEMULAUNO(vars, windows, network);
    EXPECT_TRUE(invoiceStands());
    EXPECT_EQ(windows.calls, Lines{});
    EXPECT_EQ(emular(), Lines{});
    // Exactly one new message is shown, and the invoice, the window calls and EMULAR stay
    // untouched.
    ASSERT_EQ(texts().size(), shown + 1);
    EXPECT_EQ(texts().back(),
              "No se pudo guardar el Archivo de Emulación (DatFact.txt) en la carpeta de datos: otro puesto puede estar "
              "usándolo.|La factura se conserva: genere el archivo nuevamente con 'Generar SOLO archivo de "
              "Pre-Emulación'");
    EXPECT_EQ(exchangeFiles(), Lines{"DatFact.txt"});  // only the folder in its way
}

TEST_F(PreEmulation, AnInstallationWithoutTheNetworkKeepsTheInvoiceAndNamesWhatIsMissing) {
    // With the phone and the acronym cleared, the message names them as "Sigla, Teléfono".
    network.telefono.clear();
    network.sigla.clear();
    EJECUTAEMULAUNO(vars, windows, network);
    EXPECT_TRUE(invoiceStands());
    EXPECT_EQ(windows.calls, Lines{});
    EXPECT_EQ(exchangeFiles(), Lines{});
    // The whole text must equal networkMissing; the checks below pin its start, the missing list
    // and where the data are entered.
    EXPECT_EQ(texts(), Lines{networkMissing(network)});
    EXPECT_EQ(texts().back().rfind("No se han configurado los datos de la Red de Diálisis", 0), 0u);
    EXPECT_NE(texts().back().find("(falta: Sigla, Teléfono)"), std::string::npos);
    EXPECT_NE(texts().back().find("|Se ingresa en: Generales / 6. Utilidades / 6.15 Red de Diálisis PAMI"),
              std::string::npos);
}

// A patient billed without any order gets a line of 0.00 from the run; without the network
// the invoice's data are still checked, so such an invoice does not stand unnoticed.
TEST_F(PreEmulation, WithoutTheNetworkAnInvoiceOfAPatientWithoutOrdersIsStillRemoved) {
    constexpr long long kGomez = 15009876543210;
    patient(kGomez, "GOMEZ, ANA");
    line(kGomez, "GOMEZ, ANA");
    // The second patient has a line but no order, and the network is empty. The run still removes
    // the invoice, and no message mentions the network.
    network = {};
    EXPECT_THROW(EJECUTAEMULAUNO(vars, windows, network), rt::EndWindow);
    EXPECT_FALSE(invoiceStands());
    EXPECT_EQ(exchangeFiles(), Lines{});
    const Lines t = texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front().rfind("NO HA ESPECIFICADO EL NRO. DE OP DEL PACIENTE: GOMEZ, ANA", 0), 0u) << t.front();
    for (const std::string& text : t) EXPECT_EQ(text.find("Red de Diálisis"), std::string::npos) << text;
}

// The billing window's action reaches the file of the header it holds; this test program's
// folder has no settings file, so the network is missing and the invoice stays.
TEST_F(PreEmulation, TheWindowsActionMakesTheFileOfTheHeldInvoice) {
    // The header is loaded into the buffer before invoke, because the action works on the header
    // the window holds.
    testing_support::application("factura_tests");
    auto& h = file(FAC);
    h.rec().clear();
    h.rec().set(FAC.CODIGO, kInvoice);
    ASSERT_EQ(h.get(FAC.KeyCodigoRelation), 0);
    factura::invoke("SOLOPREEMULACION");
    EXPECT_TRUE(invoiceStands());
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().back().rfind("No se han configurado los datos de la Red de Diálisis", 0), 0u);
}

TEST_F(PreEmulation, AFailedLineWriteKeepsTheInvoice) {
    // Counting from 1, the fifth line of the file is the PROFESIONAL title, which the first
    // message names; the second message blames the disk.
    ExchangeFile::failLine(5);
    EJECUTAEMULAUNO(vars, windows, network);
    EXPECT_TRUE(invoiceStands());
    EXPECT_EQ(exchangeFiles(), Lines{});
    const Lines t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], "Error al agregar dato en CABECERAS - PROFESIONAL de Archivo de Emulación ... abortando");
    // The disk failed, not another station.
    EXPECT_EQ(t[1],
              "No se pudo guardar el Archivo de Emulación (DatFact.txt) en la carpeta de datos: falló la escritura en "
              "el disco.|La factura se conserva: genere el archivo nuevamente con 'Generar SOLO archivo de "
              "Pre-Emulación'");
}

TEST_F(PreEmulation, AFailedDeleteRollsTheRemovalBack) {
    spoil();
    // A FacCue write failure during the removal rolls it back, so the invoice remains; the 5 given
    // shows at the end of the message.
    station.storage().failWrite("FacCue", 1, 5);
    EXPECT_THROW(EJECUTAEMULAUNO(vars, windows, network), rt::EndWindow);
    EXPECT_TRUE(invoiceStands());
    EXPECT_EQ(texts().back(), "Error al eliminar Factura Cuerpo...5");
}

}  // namespace
