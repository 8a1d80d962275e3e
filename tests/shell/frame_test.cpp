// The frame window offscreen: its menus and toolbar from the tables, the items that are
// not built yet, the calls that hold the caption, and the close that asks the shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include "runtime/messages/scripted_messages.h"
#include "shared/procedures/procedure_registry.h"
#include "shell/frame/frame_window.h"
#include "shell/frame/menu_table.h"
#include "support/station.h"

namespace {

// The frame is built on first use, so each test fills procedures and hooks before that first call.
class FrameTest : public ::testing::Test {
protected:
    sh::FrameWindow& frame() {
        if (!frame_)
            frame_ = std::make_unique<sh::FrameWindow>(sh::mainMenu("HC"), sh::toolbarButtons(), procedures, hooks);
        return *frame_;
    }
    // Finds an action by its chain of menu captions and its own caption. A miss records a failure
    // but still returns null, so callers assert before using it.
    QAction* item(const std::vector<std::string>& path, const std::string& caption) {
        QAction* a = frame().findItem(path, caption);
        EXPECT_NE(a, nullptr) << caption;
        return a;
    }

    testing_support::Station station;
    sh::ProcedureRegistry procedures;
    sh::FrameHooks hooks;
    std::unique_ptr<sh::FrameWindow> frame_;
};

TEST_F(FrameTest, MenuBarAndToolbarReadAsTheTablesSay) {
    QStringList bar;
    for (QAction* a : frame().menuBar()->actions()) bar << a->text();
    // Top-level captions must match exactly, trailing " / " and spaces included.
    EXPECT_EQ(bar,
              (QStringList{"&Archivos / ", "Accesos /", "Generales / ", "Pacientes / ", "Facturación / ", "Informes / ",
                           "Trazabilidad de Medicamentos / ", "Navegador Web / ", "Preguntas Frecuentes"}));
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("Sistema Nefrología"));

    QAction* exit = item({"&Archivos / "}, "12. Sa&lir");
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->statusTip(), QStringLiteral("Exit this application"));
    EXPECT_TRUE(item({"Pacientes / ", "Otros Formularios ", "8. Planilla Sesiones"}, "8.2 Realizar Planillas"));
    EXPECT_TRUE(item({"Generales / ", "6. Utilidades"}, "6.13 Importación Evolución Pacientes (Información HC)"));

    QToolBar* toolbar = frame().findChild<QToolBar*>();
    ASSERT_TRUE(toolbar);
    QStringList buttons;
    for (QAction* a : toolbar->actions()) buttons << a->text();
    EXPECT_EQ(buttons, (QStringList{"PACIENTES", "INTEGRACIÓN DE DATOS", "FACTURACIÓN", "INFORMES ESTADÍSTICOS"}));
}

TEST_F(FrameTest, ItemWhoseProcedureIsNotBuiltSaysSoByName) {
    // No procedure is registered under UGLS, so triggering shows one message naming it instead of
    // running anything.
    item({"&Archivos / "}, "2. Unidades de Gestión Local (UGL)")->trigger();

    ASSERT_EQ(station.messages().shown().size(), 1u);
    EXPECT_EQ(station.messages().last().title, "Procedimiento no definido");
    EXPECT_EQ(station.messages().last().text, "El procedimiento UGLS no ha sido definido.");
}

TEST_F(FrameTest, ItemsAndButtonsStartANewInstanceEachTime) {
    int started = 0;
    procedures.add("CENTROS", [&] { ++started; });
    procedures.add("FACTURA", [&] { ++started; });

    item({"&Archivos / "}, "1. Centros")->trigger();
    item({"&Archivos / "}, "1. Centros")->trigger();
    // The third toolbar button, FACTURACIÓN, runs FACTURA. Two item triggers plus this one give 3
    // starts and no messages.
    frame().findChild<QToolBar*>()->actions().at(2)->trigger();

    EXPECT_EQ(started, 3);
    EXPECT_TRUE(station.messages().shown().empty());
}

TEST_F(FrameTest, CaptionFollowsTheTimerButWaitsWhileACallRuns) {
    std::optional<std::string> next = "SISTEMA TARVIO CENTROS //  CUENTA: 1";
    // The caption hook returns an optional: a value replaces the window title, and nullopt keeps
    // the current one.
    hooks.caption = [&] { return next; };
    bool tickingDuringCall = true;
    procedures.add("BROWSENUMERADORES", [&] { tickingDuringCall = frame().timerActive(); });

    frame().startTimer();
    frame().refreshCaption();
    EXPECT_EQ(frame().windowTitle(), QString::fromStdString(*next));

    next.reset();  // the centre has no record: the caption stays
    frame().refreshCaption();
    EXPECT_EQ(frame().windowTitle(), QStringLiteral("SISTEMA TARVIO CENTROS //  CUENTA: 1"));

    // The timer is stopped while the procedure runs and active again after it returns.
    item({"Generales / ", "6. Utilidades"}, "6.4 Numeradores")->trigger();
    EXPECT_FALSE(tickingDuringCall);
    EXPECT_TRUE(frame().timerActive());
}

TEST_F(FrameTest, ClosingAsksTheShutdownWhichEndsTheFrame) {
    int shutdowns = 0;
    // Closing goes through closeRequested. Here that hook ends the frame with closeForGood, which
    // hides it.
    hooks.closeRequested = [&] {
        ++shutdowns;
        frame().closeForGood();
    };
    frame().show();

    item({"&Archivos / "}, "12. Sa&lir")->trigger();

    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(FrameTest, ProgramItemsGoToTheRunner) {
    std::vector<std::string> run;
    hooks.runProgram = [&](const sh::MenuEntry& e) { run.push_back(e.target); };
    // Top-level items with no submenu, except Preguntas Frecuentes, pass their entry to runProgram
    // in bar order. Escritorio Remoto is added after them.
    for (QAction* a : frame().menuBar()->actions())
        if (!a->menu() && a->text() != "Preguntas Frecuentes") a->trigger();
    item({"Accesos /"}, "4. Escritorio Remoto")->trigger();
    EXPECT_EQ(run, (std::vector<std::string>{sh::kDrugTraceability, sh::kWebBrowser, sh::kRemoteDesktop}));
}

}  // namespace
