// The billing runs' small windows: the date the laboratory correction takes, the choice
// windows' answers (a window closed from its frame is a cancel), the fund count, the
// "billing patient" line and the notices' texts.
#include "factura/run/billing_prompts.h"

#include <gtest/gtest.h>

#include "factura/run/run_frame.h"
#include "runtime/values/date.h"
#include "support/station.h"
// Qt after the storage headers.
#include "factura/invoices/complement_number.h"
#include "factura/run/billing_dialogs.h"
#include "runtime/window/notice_window.h"
#include "support/qt_environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using factura::RunVariables;

// 0 asks for a date. 2 April and March 2023 both fall outside March 2024. 31 March, the last day
// of the month, is accepted with an empty refusal.
TEST(NewDate, OfThePeriodsMonthAndYearOnly) {
    const long march = rt::date(2024, 3, 1);
    EXPECT_EQ(factura::newDateRefusal(march, 0), factura::kEnterDate);
    EXPECT_EQ(factura::newDateRefusal(march, rt::date(2024, 4, 2)), factura::kDateOutsidePeriod);
    EXPECT_EQ(factura::newDateRefusal(march, rt::date(2023, 3, 10)), factura::kDateOutsidePeriod)
        << "the same month of another year is another period";
    EXPECT_EQ(factura::newDateRefusal(march, rt::date(2024, 3, 31)), "");
}

// Kind 2 adds "(de Baja)" and MÓDULO, kind 3 gives TRASLADOS, and kind 4 gives no text. The
// trailing blanks of the name are cut, and 15000000 prints without separators.
TEST(BillingPatientText, ByKindWithThePlainAffiliateNumberAndTheNameClipped) {
    EXPECT_EQ(factura::billingPatientText(1234, "GARCIA, ANA      ", 2),
              "Facturando Paciente (de Baja): 1234 - GARCIA, ANA - MÓDULO - ");
    EXPECT_EQ(factura::billingPatientText(15000000, "PEREZ", 3),
              "Facturando Paciente: 15000000 - PEREZ - TRASLADOS - ");
    EXPECT_EQ(factura::billingPatientText(1234, "GARCIA", 4), "");
}

// Lines are joined with '|', and "||" leaves an empty line after the headline. hundredths 500 is
// five seconds, and 10000 is one hundred seconds.
TEST(Notices, HeadlineThenLinesAndTheirTimers) {
    EXPECT_EQ(factura::noticeMessage(factura::noticeText(factura::Notice::CompGenerado)), "PROCESO FINALIZADO");
    const auto& baja = factura::noticeText(factura::Notice::PacientesBaja);
    EXPECT_EQ(baja.hundredths, 500);
    EXPECT_EQ(factura::noticeMessage(baja),
              "ATENCIÓN!||Previo a la generación de la facturación|debe realizar las bajas correspondientes al "
              "periodo!|EVITE DÉBITOS!");
    EXPECT_EQ(factura::noticeText(factura::Notice::Aviso5254).hundredths, 10000);
}

// Plays the clerk on the next window that opens.
void whenPrompt(std::function<void(factura::PromptDialog&)> act) {
    // The window call blocks in its modal loop, so whenPrompt must be called first. Its zero-delay
    // shot fires once that loop runs, and then it polls every 5 ms. poll holds a shared pointer to
    // itself so the chain outlives whenPrompt.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        auto* d = qobject_cast<factura::PromptDialog*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            act(*d);
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Matches the button text exactly, so "Aceptar " needs its trailing blank. It returns nullptr when
// no button matches.
QPushButton* buttonNamed(QWidget& w, const char* text) {
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(text)) return b;
    return nullptr;
}

class BillingDialogs : public ::testing::Test {
protected:
    testing_support::Station station;
    RunVariables vars;
    // All windows are opened through the billing dialogs that factura::billingDialogs() returns.
    // The tests share no other state.
    factura::RunWindows& dialogs = factura::billingDialogs();
};

TEST_F(BillingDialogs, ChoiceWindowsLeaveTheOptionAndAClosedWindowIsACancel) {
    whenPrompt([](factura::PromptDialog& d) {
        // The third radio button, index 2, becomes opcionFacturar 3.
        d.findChildren<QRadioButton*>().at(2)->click();
        buttonNamed(d, "Continuar")->click();
    });
    dialogs.WINDECIDEFACTURAR(vars);
    EXPECT_EQ(vars.opcionFacturar, 3);

    whenPrompt([](factura::PromptDialog& d) { buttonNamed(d, "Continuar")->click(); });
    dialogs.WINDECIDEFACTURARP(vars);
    EXPECT_EQ(vars.opcionFacturar, 1) << "modules and transport when nothing was chosen";

    // A rejected window counts as a cancel and leaves opcionFacturar 0.
    whenPrompt([](factura::PromptDialog& d) { d.reject(); });
    dialogs.WINDECIDEFACTURAR(vars);
    EXPECT_EQ(vars.opcionFacturar, 0);
}

// The first Continuar with no count shows kNoFundCount and keeps the window open. Count 12 then
// confirms: gloCobertura 1 and pacientesMarcados 12.
TEST_F(BillingDialogs, TheFundNeedsACountAndAbortLeavesItUnconfirmed) {
    whenPrompt([](factura::PromptDialog& d) {
        buttonNamed(d, "Continuar")->click();  // count 0: refused, the window stays
        d.entry()->setText("12");
        buttonNamed(d, "Continuar")->click();
    });
    dialogs.WINFAMB(vars);
    EXPECT_EQ(station.messages().last().text, factura::kNoFundCount);
    EXPECT_EQ(vars.gloCobertura, 1);
    EXPECT_EQ(vars.pacientesMarcados, 12);

    // The entry offers the count kept in vars. Abortar returns gloCobertura to 0 without a
    // confirmation.
    whenPrompt([](factura::PromptDialog& d) {
        EXPECT_EQ(d.entry()->text().trimmed(), "12") << "the last count is offered";
        buttonNamed(d, "Abortar")->click();
    });
    dialogs.WINFAMB(vars);
    EXPECT_EQ(vars.gloCobertura, 0);
}

// The period is March 2024. "10/04/24" is refused as outside the period and the window stays open.
// "10/03/24" is read as 10 March 2024 and stored in nuevaFecha.
TEST_F(BillingDialogs, TheNewDateStaysAskedUntilItIsOfThePeriod) {
    whenPrompt([](factura::PromptDialog& d) {
        d.entry()->setText("10/04/24");
        buttonNamed(d, "Aceptar ")->click();
        d.entry()->setText("10/03/24");
        buttonNamed(d, "Aceptar ")->click();
    });
    dialogs.CAMBIAFECHAS(vars, rt::date(2024, 3, 1), rt::date(2024, 2, 2), "GARCIA, ANA");
    EXPECT_EQ(station.messages().last().text, factura::kDateOutsidePeriod);
    EXPECT_EQ(vars.nuevaFecha, rt::date(2024, 3, 10));
}

// Each warning returns true when the clerk aborts. WINAVISONOVULNERABLES returns false when its
// window is rejected instead.
TEST_F(BillingDialogs, WarningsWithoutACallerAnswerTheirButton) {
    whenPrompt([](factura::PromptDialog& d) { buttonNamed(d, "Abortar")->click(); });
    EXPECT_TRUE(factura::WINAVISOBAJA());
    whenPrompt([](factura::PromptDialog& d) { d.reject(); });
    EXPECT_FALSE(factura::WINAVISONOVULNERABLES());
    whenPrompt([](factura::PromptDialog& d) { buttonNamed(d, "ABORTAR FACTURACIÓN")->click(); });
    EXPECT_TRUE(factura::WINAVISONOVULNERABLES());
}

// The progress notices open through the billing window's dialogs, with their text and a
// one-second timer.
TEST_F(BillingDialogs, ProgressNoticesShowTheirTextForOneSecond) {
    const struct {
        const char* name;
        std::function<void()> show;
        QString text;
    } cases[] = {
        {"WINFACTURANDO", [&] { dialogs.WINFACTURANDO("FACTURANDO PRESENTACIÓN ORIGINAL..."); },
         QString::fromUtf8("FACTURANDO PRESENTACIÓN ORIGINAL...")},
        {"WINFACTURANDOPACIENTE", [&] { dialogs.WINFACTURANDOPACIENTE(1234, "GARCIA, ANA      ", 1); },
         QString::fromUtf8("Facturando Paciente: 1234 - GARCIA, ANA - MÓDULO - ")},
        // One hundred characters shown, accented ones counted as one.
        {"WINFACTURANDO, long", [&] { dialogs.WINFACTURANDO(std::string(120, 'A') + "PUBLICACIÓN"); },
         QString(100, QChar('A'))},
        {"WINFACTURANDO, accents", [&] {
             std::string text;
             // 101 "Ó" take 202 UTF-8 bytes. Showing exactly 100 U+00D3 characters proves the clip
             // counts characters, not bytes.
             for (int i = 0; i < 101; ++i) text += "Ó";
             dialogs.WINFACTURANDO(text);
         },
         QString(100, QChar(0xD3))},
    };
    for (const auto& c : cases) {
        // What the notice showed, kept by a poll that stops once the call returns.
        struct Seen {
            bool waiting = true, opened = false;
            QString text;
            int interval = -1;
        };
        auto seen = std::make_shared<Seen>();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [seen, poll] {
            // Once c.show() has returned, waiting is false, so a shot still queued from this case
            // does nothing.
            if (!seen->waiting) return;
            if (auto* n = qobject_cast<rt::NoticeWindow*>(QApplication::activeModalWidget()); n && n->isVisible()) {
                seen->opened = true;
                seen->text = n->text();
                // interval stays -1 when the notice has no timer child, and the check on 1000 ms
                // then fails.
                if (auto* t = n->findChild<QTimer*>()) seen->interval = t->interval();
                seen->waiting = false;
                n->accept();  // not waiting out the second
                return;
            }
            QTimer::singleShot(5, [poll] { (*poll)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
        c.show();
        // This stops a poll that never found the notice from running on into the next case.
        seen->waiting = false;
        EXPECT_TRUE(seen->opened) << c.name;
        EXPECT_EQ(seen->text, c.text) << c.name;
        EXPECT_EQ(seen->interval, 1000) << c.name;
    }
}

TEST_F(BillingDialogs, AHeadlineBlinksWhiteAndRedWhileTheWindowIsOpen) {
    factura::PromptDialog d("NOTIFICACIÓN", {"MUY IMPORTANTE", "Recuerde..."});
    d.blink(0, 2);
    auto colourBecomes = [&](Qt::GlobalColor c) {
        QElapsedTimer clock;
        clock.start();
        // Events are processed in 5 ms slices until the headline takes colour c or 2000 ms pass.
        // The result is the colour the headline has at that moment.
        while (d.line(0)->palette().color(QPalette::WindowText) != c && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return d.line(0)->palette().color(QPalette::WindowText) == QColor(c);
    };
    EXPECT_TRUE(colourBecomes(Qt::white));
    EXPECT_TRUE(colourBecomes(Qt::red));
    EXPECT_TRUE(colourBecomes(Qt::white));
    EXPECT_NE(d.line(1)->palette().color(QPalette::WindowText), QColor(Qt::red)) << "only the headline blinks";
}

// WINNROCOMPLEMENTO takes 1 to 9 only; anything else is told and asked again, and a window
// closed without a number leaves the one there was.
TEST_F(BillingDialogs, TheComplementNumberPromptTakesOneToNine) {
    whenPrompt([](factura::PromptDialog& d) {
        // "0", "10" and "" are each refused and stay in the window, which makes three messages.
        // "7" is accepted.
        for (const char* typed : {"0", "10", "", "7"}) {
            d.entry()->setText(typed);
            buttonNamed(d, "Continuar")->click();
        }
    });
    // number starts at 3, so the test can tell a value the window wrote from one it left alone.
    int number = 3;
    factura::invoices::WINNROCOMPLEMENTO(number);
    EXPECT_EQ(number, 7);
    ASSERT_EQ(station.messages().shown().size(), 3u);
    for (const auto& m : station.messages().shown()) EXPECT_EQ(m.text, factura::invoices::kComplementOutOfRange);

    // "5" typed into a window that is rejected is not taken, so number keeps 7.
    whenPrompt([](factura::PromptDialog& d) {
        d.entry()->setText("5");
        d.reject();
    });
    factura::invoices::WINNROCOMPLEMENTO(number);
    EXPECT_EQ(number, 7);
}

}  // namespace
