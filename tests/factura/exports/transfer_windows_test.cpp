// The recovery and transfer windows started from the frame: the call returns at once and
// the window stays in the frame with its controls, whose buttons still work afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "factura/exports/data_recovery.h"
#include "factura/exports/patient_transfer.h"
#include "factura/support/administrator.h"
#include "records/globals.h"
#include "runtime/window/procedure_window.h"
#include "support/station.h"

namespace {

namespace ex = factura::exports;

// Searches every descendant push button, not only direct children, and returns the first whose
// text equals the caption exactly, spaces and case included. Returns null when none matches.
QPushButton* button(QWidget* w, const QString& caption) {
    for (auto* b : w->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Each procedure is opened into its own fresh MDI area. Its entries are emptied and its action
// pressed, so the message checked comes from blank input, and then "Salir" must destroy the
// window.
TEST(TransferWindows, StartedFromTheFrameTheyStayOpenWithWorkingButtons) {
    const struct {
        const char* name;
        void (*procedure)();
        const char* caption;
        const char* action;  // pressed with every entry blank
        const char* said;    // what that press says
    } windows[] = {
        {"RECUPERAINFO", ex::RECUPERAINFO, "Recuperación Información desde archivo de Exportación  ",
         "Procesar Información", "La carpeta o archivo especificado NO existe..."},
        {"TRANSPACNUEVOCTRO", ex::TRANSPACNUEVOCTRO, "Exportación datos de pacientes voluntaria (EDV)", "Transferir",
         "Especifique sobre que paciente desea generar archivo de transferencia..."},
        {"IMPPACNUEVO", ex::IMPPACNUEVO, "Importación Datos de Pacientes derivadas de Terceros Centros (IDD)",
         "Importar", "No se ha hallado el archivo de importación en la ubicación indicada"},
    };
    testing_support::Station st;
    GLO::PathArchivos = st.folder().string();
    testing_support::logOnAdministrator(true);
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        // A new area per window keeps the subwindow count at exactly one, so front() is the window
        // just opened.
        QMdiArea area;
        area.show();
        rt::startProcedure(&area, w.procedure);
        ASSERT_EQ(area.subWindowList().size(), 1);
        // A QPointer turns null when the widget is deleted, and the check after "Salir" relies on
        // that; a plain pointer would dangle.
        QPointer<QWidget> window = area.subWindowList().front()->widget();
        ASSERT_TRUE(window) << "the window outlives the call that opened it";
        EXPECT_EQ(window->windowTitle().toStdString(), w.caption);
        // Clearing every line edit overrides whatever the window fills in as it opens, so each
        // action meets blank entries as the table assumes.
        for (auto* entry : window->findChildren<QLineEdit*>()) entry->clear();
        QPushButton* action = button(window, QString::fromUtf8(w.action));
        ASSERT_NE(action, nullptr);
        action->click();
        EXPECT_EQ(st.messages().last().text, w.said);
        button(window, "Salir")->click();
        // Widgets closed with deferred deletion are destroyed only when these events are
        // dispatched. Without this call the pointer would still be live.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "Salir closes it";
    }
}

// The folders each window works in are made as it opens; one that cannot be made (a link
// to nowhere stands there) is told, and the window opens all the same.
TEST(TransferWindows, AFolderThatCannotBeMadeIsToldAsTheWindowOpens) {
    const struct {
        const char* name;
        void (*procedure)();
        std::vector<std::string> said;
    } windows[] = {
        {"TRANSPACNUEVOCTRO",
         ex::TRANSPACNUEVOCTRO,
         {"Error al crear carpeta EXPORT ...", "Error al crear carpeta EXPV ..."}},
        {"IMPPACNUEVO", ex::IMPPACNUEVO, {"Error al crear carpeta IMPORT ..."}},
    };
    testing_support::Station st;
    GLO::PathArchivos = st.folder().string();
    // Account 12 becomes part of the per-account export folder's name, which is why "EXPV12" is
    // among the blocked paths while the message names "EXPV".
    GLO::Cuenta = 12;
    testing_support::logOnAdministrator(true);
    // Each folder name becomes a symlink into a "nowhere" directory that is never created, so the
    // path is a dangling link and making the folder there fails.
    for (const char* blocked : {"EXPORT", "EXPV12", "IMP_DAT"})
        std::filesystem::create_symlink(st.folder() / "nowhere" / blocked, st.folder() / blocked);
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        // Messages pile up on the one station across both windows. Counting them first lets only
        // this window's messages be compared, in order.
        const std::size_t before = st.messages().shown().size();
        QMdiArea area;
        area.show();
        rt::startProcedure(&area, w.procedure);
        std::vector<std::string> said;
        for (std::size_t i = before; i < st.messages().shown().size(); ++i)
            said.push_back(st.messages().shown()[i].text);
        EXPECT_EQ(said, w.said);
        ASSERT_EQ(area.subWindowList().size(), 1);
        button(area.subWindowList().front()->widget(), "Salir")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
