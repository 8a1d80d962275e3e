// The parameters form, the counters and the update log without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "companions/global/logon.h"
#include "factura/admin/admin_doors.h"
#include "factura/admin/counters.h"
#include "factura/admin/parameters.h"
#include "factura/admin/update_log.h"
#include "factura/support/administrator.h"
#include "factura/support/billing_folder.h"
#include "records/actual.h"
#include "records/globals.h"
#include "records/numerador.h"
#include "records/parametros.h"
#include "records/users.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"

namespace {

using namespace factura::admin;
using sh::browse::BrowseLogic;
using sh::browse::FormLogic;
using testing_support::logOnAdministrator;

// SetUp seeds the centre code (12) and an earlier accounting folder. TearDown zeroes both, along
// with the request and response globals, before the base teardown, so no later test inherits them.
class AdminWindows : public testing_support::BillingFolder {
protected:
    const rec::ParametrosFile& PAR = rec::Parametros();
    void SetUp() override {
        GLO::Cuenta = 12;
        GLO::PathSCont = "C:\\ANTES";
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        GLO::PathSCont.clear();
        GlobalRequest = GlobalResponse = 0;
        BillingFolder::TearDown();
    }
};

TEST(Parameters, TheExampleNumberAndTheAccountingFolder) {
    // The example number pads the given point of sale to four digits and adds an all-zero number:
    // "3" gives "0003-00000000", while a blank or "0" gives zeros in both parts.
    EXPECT_EQ(exampleNumber("3"), "0003-00000000");
    EXPECT_EQ(exampleNumber(" "), "0000-00000000");
    EXPECT_EQ(exampleNumber("0"), "0000-00000000");
    // The chosen file's folder as it is spelled: on this disk "/Datos" is not "/DATOS".
    EXPECT_EQ(accountingFolder("c:\\Contable\\Datos\\empresa.tps"), "c:\\Contable\\Datos");
    // Forward slashes are split the same way as backslashes: the folder is everything before the
    // last separator.
    EXPECT_EQ(accountingFolder("/home/centro/Contable/tarvio.contable"), "/home/centro/Contable");
    // A bare file name, with no separator, comes back whole rather than as an empty folder.
    EXPECT_EQ(accountingFolder("empresa.tps"), "empresa.tps");
}

TEST_F(AdminWindows, TheCentresRowIsAddedOnceAndTheExitBackupRulesItsPeriodicity) {
    // The parameters buffer is cleared and InsertRecord is set, so the form opens to add the
    // centre's row.
    auto& p = file(PAR);
    p.rec().clear();
    GlobalRequest = glo::InsertRecord;
    {
        FormLogic f(parameterForm());
        ASSERT_TRUE(f.open());
        f.windowOpened();
        // On insert, windowOpened fills CENTRO from GLO::Cuenta, which SetUp set to 12.
        EXPECT_EQ(f.record().getLong(PAR.CENTRO), 12);
        const int period = f.index(PAR.PERIODICIDAD);
        // PERIODICIDAD stays hidden until COPIASALIDA is ticked, and ticking it shows the field.
        EXPECT_FALSE(f.fieldVisible(period));
        f.checkClicked(f.index(PAR.COPIASALIDA), true);
        EXPECT_TRUE(f.fieldVisible(period));
        f.radioClicked(period, 2);  // " Cada 30 días"
        f.record().set(PAR.PATHCONTABLE, "C:\\NUEVO");
        f.accept();
        EXPECT_EQ(f.response(), glo::RequestCompleted);
        EXPECT_EQ(GLO::PathSCont, "C:\\NUEVO") << "the folder is the system's from Aceptar on";
    }
    // Numerador's backup-control row holds today.
    rt::FileCursor n(file(rec::Numerador()));
    // The backup-control row is found by its code through KeyNumerador; get returns 0 when the row
    // exists.
    n.rec().set(rec::Numerador().CODIGO, rec::numerador::kControlFechaBackup);
    ASSERT_EQ(n.get(rec::Numerador().KeyNumerador), 0);
    EXPECT_EQ(n.rec().getLong(rec::Numerador().NUMERADOR), rt::today());

    // A change: unticking the exit backup clears its periodicity.
    GlobalRequest = glo::ChangeRecord;
    FormLogic f(parameterForm());
    ASSERT_TRUE(f.open());
    f.windowOpened();
    // Unticking COPIASALIDA both hides PERIODICIDAD and resets it to 0, so no stale period is left
    // behind in the record.
    f.checkClicked(f.index(PAR.COPIASALIDA), false);
    EXPECT_EQ(f.record().getLong(PAR.PERIODICIDAD), 0);
    EXPECT_FALSE(f.fieldVisible(f.index(PAR.PERIODICIDAD)));
}

TEST_F(AdminWindows, CountersAreNeitherAddedNorDeletedHere) {
    // Insert and delete are each refused: GlobalResponse becomes RequestCancelled, and `warning`
    // goes unused.
    for (auto [request, warning] : {std::pair{glo::InsertRecord, "Requerimiento inválido"},
                                    std::pair{glo::DeleteRecord, "Requerimiento inválido"}}) {
        GlobalRequest = request;
        UPDATENUMERADOR();
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
        (void)warning;
    }
    // One message is shown per refused request, and no Numerador row is written.
    EXPECT_EQ(station.messages().shown().size(), 2u);
    EXPECT_EQ(file(rec::Numerador()).records(), 0);
}

TEST_F(AdminWindows, ACounterIsChangedOnlyByTheAdministratorAfterTheWarning) {
    const auto& rights = counterList().rights;
    // Without the administrator's rights, a change is denied outright and no warning is asked.
    logOnAdministrator(false);
    EXPECT_FALSE(rights(glo::ChangeRecord));
    EXPECT_EQ(station.messages().shown().size(), 0u) << "no warning without the right";
}

TEST_F(AdminWindows, AbortarAtTheCounterWarningClosesTheList) {
    const auto& rights = counterList().rights;
    logOnAdministrator(true);
    // Abort is queued for the warning, so rights() throws EndWindow instead of returning, which is
    // how the list gets closed.
    station.messages().answer(rt::ButtonAbort);
    EXPECT_THROW((void)rights(glo::ChangeRecord), rt::EndWindow);
    EXPECT_EQ(station.messages().last().text, kAskCounterChange);
    // Answering Continuar lets the same change through.
    station.messages().answer(rt::ButtonIgnore);  // "Continuar"
    EXPECT_TRUE(rights(glo::ChangeRecord));
    EXPECT_TRUE(rights(glo::InsertRecord)) << "the form itself refuses an insert";
}

TEST_F(AdminWindows, TheUpdateLogListsRowsInTheOrderTheyWereWritten) {
    const auto& A = rec::Actual();
    auto& f = open.take(file(A));
    // The rows are written out of numeric order; the list must show them in that same written
    // order, not sorted by NRO.
    for (long nro : {1500, 1498, 1502}) {
        f.rec().clear();
        f.rec().set(A.NRO, nro);
        f.rec().set(A.DESCRIPCION, "Actualización " + std::to_string(nro));
        ASSERT_EQ(f.add(), 0);
    }
    GlobalRequest = 0;
    BrowseLogic list(updateLog());
    // A page of 10 rows holds all three, so rows() covers the whole file.
    list.setPageSize(10);
    list.open();
    list.windowOpened();
    ASSERT_EQ(list.rows().size(), 3u);
    std::vector<std::string> shown;
    // Column 1 holds NRO; at() throws if a row has fewer cells.
    for (const auto& r : list.rows()) shown.push_back(r.cells.at(1));
    EXPECT_EQ(shown, (std::vector<std::string>{"1500", "1498", "1502"}));
    EXPECT_FALSE(list.visible(sh::browse::Button::Insert));
}

}  // namespace

namespace {

// The signer's picture that the billing reports print: a picked file is kept as a checked
// copy in the data folder, a file that is no JPEG is refused with its reason.
TEST_F(AdminWindows, ThePickedSignatureIsKeptAsAManagedCopy) {
    logOnAdministrator(true);
    const auto folder = rt::Storage::current().dataFolder();
    const auto jpeg = folder.parent_path() / "firma.jpg", text = folder.parent_path() / "firma.txt";
    {
        // Only the first file begins with the bytes the check takes for a picture; the second is
        // plain text.
        std::ofstream(jpeg, std::ios::binary) << "\xFF\xD8\xFF\xE0 jpeg";
        std::ofstream(text) << "no es una imagen";
    }
    std::string picked;
    factura::admin::setParameterFileDialog([&](const std::string&, const std::string&) { return picked; });
    GlobalRequest = glo::InsertRecord;
    FormLogic f(parameterForm());
    ASSERT_TRUE(f.open());
    f.windowOpened();
    const int pick = f.index(PAR.PATHFIRMA) + 2;  // the picture, the path, then "..."
    struct Case {
        std::filesystem::path file;
        std::string stored;
    } cases[] = {{jpeg, "FIRMAS/F000001.jpg"}, {text, "FIRMAS/F000001.jpg"}};
    for (const Case& c : cases) {
        picked = c.file.string();
        f.fieldAccepted(pick);
        EXPECT_EQ(rt::clip(f.record().getString(PAR.PATHFIRMA)), c.stored) << c.file;
    }
    // The last message is the refusal from the text file, which is the second pick.
    EXPECT_EQ(station.messages().last().text, "El archivo de firma debe ser una imagen JPG/JPEG");
    // The managed copy exists inside the data folder, apart from the picked original in its parent
    // folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "FIRMAS" / "F000001.jpg"));
    factura::admin::setParameterFileDialog({});
    std::filesystem::remove(jpeg);
    std::filesystem::remove(text);
}

}  // namespace
