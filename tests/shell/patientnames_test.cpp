// Patient names into invoice lines written without them.
#include <gtest/gtest.h>

#include "records/fac_cue.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/storage/lock_file.h"
#include "runtime/storage/storage.h"
#include "runtime/values/decimal.h"
#include "shared/files/checkopen.h"
#include "shell/patientnames/patient_names.h"
#include "shellsvc_fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "runtime/window/procedure_window.h"

namespace {

using namespace shellsvc_test;

// A patient is linked to invoice lines by all four fields together: centre, coverage, affiliate
// and letter.
struct Identity {
    short centre;
    short coverage;
    long long affiliate;
    const char* letter;
};

class PatientNames : public ServicesFixture {
protected:
    // Adds one Pacientes record. A failed ASSERT ends only this helper, though the test is still
    // marked failed.
    void patient(Identity id, const char* name) {
        const auto& PAC = rec::Pacientes();
        auto& f = rt::fileOf(PAC);
        sh::OpenFiles open{&f};
        f.rec().clear();
        f.rec().set(PAC.CODIGOCENTRO, id.centre);
        f.rec().set(PAC.CODIGOMUTUAL, id.coverage);
        f.rec().set(PAC.NROAFILIADO, id.affiliate);
        f.rec().set(PAC.LETRA, id.letter);
        f.rec().set(PAC.NOMBRE, name);
        ASSERT_EQ(f.add(), 0);
    }

    // The name defaults to empty, which marks a line still waiting for its patient's name.
    void line(Identity id, const char* name = "") {
        const auto& FAC1 = rec::FacCue();
        auto& f = rt::fileOf(FAC1);
        sh::OpenFiles open{&f};
        f.rec().clear();
        f.rec().set(FAC1.CENTRO, id.centre);
        f.rec().set(FAC1.CODIGOMUTUAL, id.coverage);
        f.rec().set(FAC1.CODIGOAFILIADO, id.affiliate);
        f.rec().set(FAC1.LETRA, id.letter);
        f.rec().set(FAC1.NOMBRE, name);
        ASSERT_EQ(f.add(), 0);
    }

    // The names of the invoice lines in file order.
    std::vector<std::string> names() {
        const auto& FAC1 = rec::FacCue();
        auto& f = rt::fileOf(FAC1);
        sh::OpenFiles open{&f};
        // The cursor's default order gives the lines in the order line() added them, so the
        // expectations are positional.
        rt::FileCursor reader(f);
        reader.setOrder();
        std::vector<std::string> out;
        while (reader.next() == 0) out.push_back(reader.rec().getString(FAC1.NOMBRE));
        return out;
    }

    // luis differs from ana only by letter and pedro only by centre, while nadie has no patient. A
    // name is filled only when all four fields match.
    const Identity ana{27, 5, 150123456701, "A"};
    const Identity luis{27, 5, 150123456701, "B"};   // same affiliate, other letter
    const Identity pedro{31, 5, 150123456701, "A"};  // another centre
    const Identity nadie{27, 9, 160000000001, "A"};  // no patient record
};

TEST_F(PatientNames, BlankLinesOfEveryCentreTakeTheirPatientsName) {
    patient(ana, "Pérez, Ana");
    patient(luis, "Pérez, Luis");
    patient(pedro, "Gómez, Pedro");
    line(ana);
    line(nadie);
    line(luis, "Nombre anterior");  // filled already: left as it is
    line(pedro);
    line(luis);

    // Three blank lines have a matching patient, so filled is 3. The nadie line stays blank, and
    // the pre-filled line is untouched.
    const auto run = sh::fillPatientNames();

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.filled, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"Pérez, Ana", "", "Nombre anterior", "Gómez, Pedro", "Pérez, Luis"}));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().last().text, "PROCESO FINALIZADO...");
    // The run must leave no transaction open.
    EXPECT_FALSE(station.storage().inTransaction());

    // A second run finds nothing more to do.
    EXPECT_EQ(sh::fillPatientNames().filled, 0);
}

TEST_F(PatientNames, AnEmptyFileFinishesAtOnce) {
    const auto run = sh::fillPatientNames();
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(messages().last().text, "PROCESO FINALIZADO...");
}

TEST_F(PatientNames, AFailedWriteUndoesTheWholeRun) {
    patient(ana, "Pérez, Ana");
    patient(pedro, "Gómez, Pedro");
    line(ana);
    line(pedro);
    // The second FacCue write fails. Both names are blank afterwards, so the run writes inside one
    // transaction that is rolled back on failure.
    station.storage().failWrite("FacCue", 2, rt::FileSystemError);

    const auto run = sh::fillPatientNames();

    EXPECT_FALSE(run.finished);
    EXPECT_EQ(names(), (std::vector<std::string>{"", ""})) << "the line written before the failure is undone too";
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().last().text, "Error al actualizar Registro... ");
    EXPECT_EQ(messages().beeps(), 1);
    EXPECT_FALSE(station.storage().inTransaction());
}

TEST_F(PatientNames, FilesHeldByAnotherStationAbortTheRun) {
    patient(ana, "Pérez, Ana");
    line(ana);
    // Holding the table's lock file under .locks plays another station. The run aborts before
    // writing any name.
    rt::LockFile otherStation(dataFolder() / ".locks" / (rec::FacCue().decl().table + ".lock"));
    ASSERT_TRUE(otherStation.lock(true));

    const auto run = sh::fillPatientNames();

    EXPECT_FALSE(run.finished);
    EXPECT_EQ(messages().last().text, "Error al loguear Tablas...El proceso abortará");
    // The lock is released before names() opens the file to check it.
    otherStation.unlock();
    EXPECT_EQ(names(), std::vector<std::string>{""});
}

// Started by the frame it opens beside the other windows and the call returns at once,
// holding its files until it closes.
TEST_F(PatientNames, TheWindowRunsBesideTheOthers) {
    patient(ana, "Pérez, Ana");
    line(ana);
    QMdiArea area;
    area.show();
    // The call returns with the window still open, and FacCue stays open for as long as the window
    // lives.
    rt::startProcedure(&area, sh::ACTNOMBRESFACTURACION);

    ASSERT_EQ(area.subWindowList().size(), 1u) << "the call returned with the window open";
    QPointer<QWidget> window = area.subWindowList().front()->widget();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Actualización Nombres en cuerpo facturación"));
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_TRUE(rt::fileOf(rec::FacCue()).isOpen());

    // Clicking the start button fills the names before click returns, as the check right after it
    // shows.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Iniciar Actualización")) b->click();
    EXPECT_EQ(names(), std::vector<std::string>{"Pérez, Ana"});
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Salir")) {
            b->click();
            break;
        }
    // Processing events and flushing deferred deletes lets the closed window be destroyed. The
    // QPointer then reads null, and FacCue must be closed.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(rt::fileOf(rec::FacCue()).isOpen());
}

}  // namespace
