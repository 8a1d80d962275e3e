// The calendar window and the choice windows as a clerk uses them: clicks and
// "Actualizar" write, closing a choice window cancels, a blank or wrong month is refused.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "../masters_support.h"
#include "matriz/sessions/calendar_view.h"
#include "matriz/sessions/coverage_prompt.h"
#include "matriz/sessions/dpca_protocol.h"
#include "matriz/sessions/sheet_state.h"
#include "matriz/sessions/sheets.h"
#include "records/mutuales.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "sessions_fixture.h"
#include "shared/browse/browse_view.h"
#include "support/qt_environment.h"
#include "shared/files/checkopen.h"

namespace sessions_test {
namespace {

using namespace matriz::sessions;

// Acts on the first visible dialog with that caption, from inside its event loop.
void whenDialog(const QString& caption, std::function<void(QDialog&)> act) {
    // The poll is kept in a shared_ptr that its own lambda captures, so each new timer can call it
    // again. Clearing it after acting ends that self-reference. It checks every 5 ms until the
    // dialog is visible.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [caption, act, poll] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == caption) {
                act(*d);
                *poll = nullptr;
                return;
            }
        QTimer::singleShot(5, *poll);
    };
    // The first try is queued with no delay, so it runs once the event loop of the call under test
    // starts.
    QTimer::singleShot(0, *poll);
}

// Matches the whole text, leading spaces included. A missing button reports a failure and yields
// null.
QPushButton* button(QDialog& d, const QString& text) {
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// February 2026, used as the period key of the fixture's sheet days.
const long kFeb26 = rt::date(2026, 2, 1);

// Fixture: sheet 7 for PEREZ JUAN, one day on 2 February 2026 under the February period, and
// coverage 10 in Mutuales. The two prompt globals start at 0.
class SessionWindows : public SessionsStation {
protected:
    void SetUp() override {
        masters_test::application();
        addSheets({{7, "PEREZ JUAN", 1, 0, 0, 1}});
        addDays({{7, kFeb26, rt::date(2026, 2, 2), 1, 1}});
        const auto& MUT = rec::Mutuales();
        // OpenFiles keeps the coverage file open only while the record is added.
        sh::OpenFiles held{&st.file(MUT)};
        st.file(MUT).rec().clear();
        st.file(MUT).rec().set(MUT.CODIGO, 10);
        st.file(MUT).rec().set(MUT.NOMBRE, "OBRA SOCIAL PROVINCIAL");
        ASSERT_EQ(st.file(MUT).add(), 0);
        CoberturaPlanillaHD = 0;
        PeriodoPrestacionDPCA = 0;
    }
};

TEST_F(SessionWindows, TheCalendarShowsFebruary2026AndWritesWhatWasClicked) {
    {
        CalendarWindow window(std::make_unique<Calendar>(7, std::vector<long>{kFeb26}));
        window.show();
        int shown = 0;
        // Counts grid 0's buttons 1 to 37. Only February 2026's 28 days are expected to be
        // visible.
        for (int b = 1; b <= 37; ++b) shown += window.day(0, b)->isVisible();
        EXPECT_EQ(shown, 28) << "February 2026 fills buttons 1 to 28";
        EXPECT_EQ(window.day(0, 1)->text(), "1");
        EXPECT_FALSE(window.day(0, 2)->icon().isNull()) << "the 2nd has a row: ticked";
        EXPECT_EQ(window.findChild<QLabel*>("patient")->text(), "PEREZ JUAN");
        window.day(0, 4)->click();  // the 4th
        window.day(0, 2)->click();  // clear the 2nd
        EXPECT_FALSE(window.day(0, 4)->icon().isNull());
        EXPECT_TRUE(window.day(0, 2)->icon().isNull());
        if (const char* out = std::getenv("SESSIONS_PNG_DIR"))
            window.grab().save(QString::fromStdString(std::string(out) + "/calendar.png"));
        // "Actualizar" accepts the dialog. The stored days are read only after the window's scope
        // ends.
        button(window, "Actualizar")->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // The 4th replaces the 2nd under sheet 7's February period.
    EXPECT_EQ(days(), (std::vector<std::string>{"7 01/02/2026 04/02/2026 0/0"}));
    {
        CalendarWindow window(std::make_unique<Calendar>(7, std::vector<long>{kFeb26}));
        window.show();
        window.day(0, 10)->click();
        window.close();  // the close box: nothing is written
    }
    // The 10th clicked before closing is not stored, and the earlier row stays as it was.
    EXPECT_EQ(days(), (std::vector<std::string>{"7 01/02/2026 04/02/2026 0/0"}));
}

// The two globals choose each grid's month. A click on grid 1 lands under March's period, while
// February's row stays.
TEST_F(SessionWindows, TheTwoMonthCalendarAddsUnderEachGridsPeriod) {
    PeriodoCalendario1 = kFeb26;
    PeriodoCalendario2 = rt::date(2026, 3, 1);
    // Queued before CALENDARIODOBLE so that it acts inside that call's dialog loop.
    whenDialog(calendar_texts::kCaption, [](QDialog& d) {
        auto* w = qobject_cast<CalendarWindow*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->findChild<QLabel*>("period2")->text(), "03/2026");
        w->day(1, 37)->click();  // hidden: March 2026 starts on a Sunday and ends on button 31
        w->day(1, 30)->click();  // the 30th of March
        button(d, "Actualizar")->click();
    });
    CALENDARIODOBLE(7);
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled) << "a calendar never reports completion";
    // The fixture's February row is untouched. The 30th of March is added under 01/03/2026, and
    // the hidden button 37 adds nothing.
    EXPECT_EQ(days(), (std::vector<std::string>{"7 01/02/2026 02/02/2026 1/1", "7 01/03/2026 30/03/2026 0/0"}));
}

// With 10 chosen before, closing the box leaves the code at 10 even though 0 was typed. Continuing
// afterwards completes with 10.
TEST_F(SessionWindows, ClosingTheCoveragePromptCancelsAndKeepsTheCode) {
    CoberturaPlanillaHD = 10;
    whenDialog(coverage_prompt::kCaption, [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("coverage")->text().trimmed(), "10") << "the code chosen last time";
        EXPECT_FALSE(d.findChild<QLabel*>("name")->isVisible()) << "the name stays hidden as it opens";
        d.findChild<QLineEdit*>("coverage")->setText("0");
        d.close();
    });
    // A closed prompt returns false and sets the response to cancelled.
    EXPECT_FALSE(WINCOBERTURA());
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(CoberturaPlanillaHD, 10) << "nothing typed in a closed prompt is taken";

    // The button text carries two leading spaces, and button() matches it exactly.
    whenDialog(coverage_prompt::kCaption, [](QDialog& d) { button(d, "  Continuar")->click(); });
    EXPECT_TRUE(WINCOBERTURA());
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(CoberturaPlanillaHD, 10);
}

// With coverage 0, Continuar asks whether to print every coverage. The answers are queued in
// order: No, then Yes.
TEST_F(SessionWindows, NoCoverageAsksBeforePrintingThemAll) {
    st.messages().answer(rt::ButtonNo);
    st.messages().answer(rt::ButtonYes);
    whenDialog(coverage_prompt::kCaption, [this](QDialog& d) {
        button(d, "  Continuar")->click();  // "NO": stays open
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(st.messages().last().text, coverage_prompt::kAllCoverages);
        button(d, "  Continuar")->click();  // "SI"
    });
    EXPECT_TRUE(WINCOBERTURA());
    EXPECT_EQ(CoberturaPlanillaHD, 0);
    // Exactly two messages are shown, one for each click of Continuar.
    EXPECT_EQ(st.messages().shown().size(), 2u);
}

// A blank month gives a message, and a month of 13 gives a beep; both keep the prompt open.
// Closing the prompt leaves the month at 0, while continuing takes the first day of today's month.
TEST_F(SessionWindows, TheServiceMonthPromptRefusesBlankAndWrongMonthsAndCancelsWhenClosed) {
    whenDialog(dpca::kPeriodCaption, [this](QDialog& d) {
        auto* entry = d.findChild<QLineEdit*>("month");
        // The entry opens on today formatted with the same picture the prompt uses.
        EXPECT_EQ(entry->text().toStdString(), rt::format(rt::today(), "@d14b")) << "opens on today's month";
        entry->setText("");
        button(d, "Continuar")->click();
        EXPECT_EQ(st.messages().last().text, dpca::kNoPeriod);
        // Beeps are counted before the wrong month, so only the beep for "13/2026" is measured.
        const int beeps = st.messages().beeps();
        entry->setText("13/2026");
        button(d, "Continuar")->click();
        EXPECT_EQ(st.messages().beeps(), beeps + 1) << "not a month: a beep";
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    WINPERIODODPCA();
    EXPECT_EQ(PeriodoPrestacionDPCA, 0) << "closed: no month, nothing prints";

    whenDialog(dpca::kPeriodCaption, [](QDialog& d) { button(d, "Continuar")->click(); });
    WINPERIODODPCA();
    EXPECT_EQ(PeriodoPrestacionDPCA, rt::date(rt::yearOf(rt::today()), rt::monthOf(rt::today()), 1));
}

// A sheet whose name is long must not make the list window wider than a 1366-pixel screen. Its
// column must still be wide enough to show the whole name.
TEST_F(SessionWindows, TheSheetListFitsALaptopScreen) {
    const QString longName = "GONZALEZ DE LA FUENTE MARIA DEL CARMEN ALEJANDRA";
    addSheets({{8, longName.toStdString(), 1, 10}});
    bool seen = false;
    // Set up before PLANILLASESIONES runs, so that it acts on the browse once the browse opens.
    testing_support::whenOpen<sh::browse::BrowseView>([&](sh::browse::BrowseView& v) {
        seen = true;
        EXPECT_LE(v.sizeHint().width(), 1366) << "a long coverage name must not widen the window";
        EXPECT_LE(v.minimumSizeHint().width(), 1366);
        EXPECT_GT(v.list()->columnWidth(1), v.list()->fontMetrics().horizontalAdvance(longName))
            << "a long name widens its column (the list scrolls sideways) and is read whole";
        if (const char* out = std::getenv("SESSIONS_PNG_DIR"))
            v.grab().save(QString::fromStdString(std::string(out) + "/sheet_list.png"));
        // Exit closes the browse so that PLANILLASESIONES returns.
        v.button(sh::browse::Button::Exit)->click();
    });
    matriz::PLANILLASESIONES();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace sessions_test
