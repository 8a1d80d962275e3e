// The postings' windows as the clerk sees them: the concept prompt shows the proposal cut
// to 30 characters and hands back whatever its entry holds; the per-part window opens
// with no choice made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "factura/accounting/accounting_folder.h"
#include "factura/accounting/part_window.h"
#include "factura/accounting/posting_windows.h"
#include "records/accounting.h"
#include "records/globals.h"
#include "runtime/values/date.h"
#include "support/qt_environment.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace factura::accounting;

using testing_support::press;
using testing_support::whenModal;

// A look at the window, when asked for (TARVIO_SCREENSHOT_DIR).
void save(QWidget& w, const char* name) {
    // Screenshots are taken only when this variable names a folder; without it the helper returns
    // before touching the widget.
    const char* dir = std::getenv("TARVIO_SCREENSHOT_DIR");
    if (!dir) return;
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
    w.grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string()));
}

TEST(ConceptWindow, ShowsTheProposalCutTo30AndAnswersWithTheEntry) {
    // Each case gives the proposal, what the clerk types, and what CONCEPTOFACTURA must hold after
    // Continuar. A nullopt leaves the entry as shown, and an empty QString clears it. In the first
    // case the 50-character proposal is shown as its first 30 characters, "Fact.OBRA SOCIAL DEL
    // PERSONAL " with its trailing space, and that cut text is also the answer.
    const struct {
        std::string proposed;
        std::optional<QString> typed;
        std::string answer;
    } cases[] = {
        {"Fact.OBRA SOCIAL DEL PERSONAL DE LA SANIDAD 03/2024", std::nullopt, "Fact.OBRA SOCIAL DEL PERSONAL "},
        {"Fact.PAMI 03/2024", QString(), ""},
        {"Fact.PAMI 03/2024", QString::fromUtf8("Diálisis de marzo"), "Diálisis de marzo"},
    };
    for (const auto& c : cases) {
        std::string shown;
        whenModal([&](QWidget& w) {
            auto* entry = w.findChild<QLineEdit*>();
            ASSERT_NE(entry, nullptr);
            shown = entry->text().toStdString();
            EXPECT_EQ(w.windowTitle(), "CONCEPTO DE LA FACTURA A CONTABILIZAR");
            save(w, "concepto.png");
            if (c.typed) entry->setText(*c.typed);
            press(w, "Continuar");
        });
        postingDialogs().WINCONCEPTOFACTURA(c.proposed);
        // substr(0, 30) of a shorter proposal is the whole string, so "Fact.PAMI 03/2024" (17
        // characters) must appear uncut.
        EXPECT_EQ(shown, std::string(c.proposed.substr(0, 30)));
        EXPECT_EQ(CONCEPTOFACTURA, c.answer);
    }
}

// The posted notice ends on a click as on its timer; the per-part one only on its timer:
// neither ends on a key.
TEST(PostingNotices, TheirTimersAloneOrAClickEndThem) {
    // Each case shows one notice, sends it either Escape or a left click, and says whether that
    // input alone must close it.
    enum class Input { Escape, Click };
    const struct {
        const char* name;
        std::function<void()> show;
        Input input;
        bool closes;
    } cases[] = {
        {"posted, Escape", [] { postingDialogs().WINFACTURACONTABILIZADA(); }, Input::Escape, false},
        {"posted, click", [] { postingDialogs().WINFACTURACONTABILIZADA(); }, Input::Click, true},
        {"part, Escape", [] { postingDialogs().WININFCONTA("Módulos"); }, Input::Escape, false},
        {"part, click", [] { postingDialogs().WININFCONTA("Módulos"); }, Input::Click, false},
    };
    for (const auto& c : cases) {
        bool open = true;
        QString text;
        whenModal([&](QWidget& w) {
            text = w.findChild<QLabel*>()->text();
            if (c.input == Input::Escape) {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&w, &e);
            } else {
                // The press lands at (5, 5) inside the window, and its global position is mapped
                // from that same point.
                QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&w, &e);
            }
            // `open` records the window's state right after the input; a window still open is then
            // ended by hand.
            open = w.isVisible();
            // Not waiting out the three seconds.
            if (open) static_cast<QDialog&>(w).done(QDialog::Accepted);
        });
        c.show();
        // A case passes when the window closed exactly in the cases marked `closes`; only the
        // click on the posted notice is expected to close it.
        EXPECT_EQ(!open, c.closes) << c.name;
        EXPECT_FALSE(text.isEmpty()) << c.name;
    }
}

// The fixture runs the per-part window over the accounting folder that AccountingFolder prepares.
class PartWindow : public testing_support::AccountingFolder {};

TEST_F(PartWindow, OpensWithNoChoiceAndCancelPostsNothing) {
    // A fiscal year that holds today.
    const auto& EJE1 = rec::Ejercicios();
    // The fiscal year runs from ten days before today to 300 days after, so today falls inside it
    // whatever day the test runs.
    const long today = rt::today();
    ASSERT_EQ(add(EJE1, [&](rt::Record& r) {
                  r.set(EJE1.NroEjercicio, 2099.0);
                  r.set(EJE1.FechaDesde, today - 10);
                  r.set(EJE1.FechaHasta, today + 300);
                  r.set(EJE1.VigenteHasta, today + 300);
              }),
              0);
    std::vector<std::string> radios;
    // While the modal window is open, the handler collects every radio button's label in child
    // order and requires each one to start unchecked, then cancels.
    whenModal([&](QWidget& w) {
        EXPECT_EQ(w.windowTitle(), "CONTABILIZAR ...");
        for (auto* r : w.findChildren<QRadioButton*>()) {
            radios.push_back(r->text().toStdString());
            EXPECT_FALSE(r->isChecked());
        }
        save(w, "contabilizar_partes.png");
        press(w, "Cancelar");
    });
    // WINRESTO blocks until the handler presses Cancelar.
    WINRESTO(1201, 27);
    EXPECT_EQ(radios, (std::vector<std::string>{" Contabilizar Diálisis y Traslados en Facturas Separadas.",
                                                " Contabilizar Diálisis y Traslados en una ÚNICA Factura."}));
    // A cancel must show no message and must leave GlobalResponse at 2.
    EXPECT_TRUE(station.messages().shown().empty());
    EXPECT_EQ(GlobalResponse, 2);
}

}  // namespace
