// The birthdays: shared dates kept and shared names refused, the string stops behind the
// scroll-bar thumb, the blank popup, the history key, and the two windows enlarged through
// the resizer.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/masters/birthdays.h"
#include "records/cumples.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
// Qt after the storage headers.
#include "masters_qt.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace birthdays_test {
namespace {

using masters_test::FormSession;
using masters_test::Strings;
using sh::browse::BrowseLogic;
using sh::browse::Button;
using sh::browse::ListKey;
using sh::browse::Scroll;
namespace bd = matriz::birthdays;

using sh::browse::BrowseDecl;

// Fixture for the birthday list. It keeps the NameStops it hands to the list, so tests can read
// the scroll stops the list computes when it opens.
class Birthdays : public masters_test::MasterWindows {
protected:
    // stops is declared before cumples, so it is built first and the list declaration receives a
    // live pointer to it.
    Birthdays() : stops(std::make_shared<bd::NameStops>()), cumples(bd::list({}, stops)) {}

    // Writes a record straight to the file, bypassing the form's checks, so a zero date or a bare
    // name is stored as given.
    void person(const std::string& name, long date = 0) {
        add(rec::Cumples(), [&](rt::Record& r) {
            r.set(C.AGASAJADO, name);
            r.set(C.FECHA, date);
        });
    }
    // Reads the names in KeyAgasajado order, which is why the expected lists below are
    // alphabetical.
    Strings names() { return column(rec::Cumples(), C.KeyAgasajado, C.AGASAJADO); }
    // Pairs the list with the birthday form so that a script queued with nextForm runs when a
    // button opens the form.
    const BrowseDecl& listDecl() { return scripted(cumples, bd::form()); }

    const rec::CumplesFile& C = rec::Cumples();
    std::shared_ptr<bd::NameStops> stops;
    BrowseDecl cumples;
};

// Two people may share a birthday, so both inserts with the same date are stored; a second insert
// under an existing name is refused by the name key, and the message names that key.
TEST_F(Birthdays, SharedDatesAreKeptAndASharedNameIsRefused) {
    const long day = rt::date(1970, 5, 3);
    person("GARCIA, ANA", day);
    auto b = open(listDecl());
    // The script is queued before the press that opens the form; the press returns once the script
    // closes the window.
    nextForm([&](FormSession& f) {
        EXPECT_EQ(f.logic().caption(), "Agregando Nuevo Cumpleañero");
        f.record().set(C.AGASAJADO, "LOPEZ, JUAN");
        f.record().set(C.FECHA, day);
        f.ok();
    });
    b->press(Button::Insert);
    EXPECT_EQ(names(), (Strings{"GARCIA, ANA", "LOPEZ, JUAN"}));

    nextForm([&](FormSession& f) {
        f.record().set(C.AGASAJADO, "GARCIA, ANA");
        f.record().set(C.FECHA, day);
        f.ok();
        EXPECT_FALSE(f.windowClosed()) << "the form stays open";
        // The refused insert leaves the file as it was; only the message text shows that the name
        // key caught it.
        EXPECT_EQ(st.messages().last().text.find("CUM:KeyAgasajado") != std::string::npos, true)
            << st.messages().last().text;
        // Cancelling closes the form so the press at the next step can return.
        f.cancel();
    });
    b->press(Button::Insert);
    EXPECT_EQ(names(), (Strings{"GARCIA, ANA", "LOPEZ, JUAN"}));
}

// Each case is refused, the message is checked and the form is cancelled; nothing is stored.
TEST_F(Birthdays, APersonWithoutDateOrNameIsRefused) {
    auto b = open(listDecl());
    struct Case {
        long date;
        const char* name;
        const char* message;
    };
    // The first case has neither date nor name and still gets the date message, so the date is
    // checked before the name.
    for (const Case& c :
         {Case{0, "", "Ingrese la fecha del cumpleaños."}, Case{0, "PEREZ", "Ingrese la fecha del cumpleaños."},
          Case{rt::date(1980, 1, 2), "", "Ingrese el nombre del agasajado."}}) {
        SCOPED_TRACE(c.message);
        nextForm([&](FormSession& f) {
            f.record().set(C.FECHA, c.date);
            f.record().set(C.AGASAJADO, c.name);
            f.ok();
            EXPECT_FALSE(f.windowClosed());
            EXPECT_EQ(st.messages().last().text, c.message);
            f.cancel();
        });
        b->press(Button::Insert);
    }
    EXPECT_EQ(names(), Strings{});
}

TEST_F(Birthdays, TheFormChangesDeletesAndRemembersTheLastSaved) {
    person("PEREZ, LUIS", rt::date(1980, 1, 2));
    person("ROJAS, EVA", rt::date(1990, 3, 4));
    auto b = open(listDecl());
    nextForm([&](FormSession& f) {
        EXPECT_EQ(f.logic().caption(), "Modificando Cumpleañero");
        f.record().set(C.AGASAJADO, "PEREZ, LUIS ALBERTO");
        f.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(names(), (Strings{"PEREZ, LUIS ALBERTO", "ROJAS, EVA"}));

    // The history key brings back the field from the record saved last.
    nextForm([&](FormSession& f) {
        // Only the name field is restored here, and it comes from the record changed just above;
        // the date stays at zero.
        f.logic().restoreHistory(1);
        EXPECT_EQ(f.record().getString(C.AGASAJADO), "PEREZ, LUIS ALBERTO");
        EXPECT_EQ(f.record().getLong(C.FECHA), 0) << "only the field with the focus";
        f.cancel();
    });
    b->press(Button::Insert);

    // Moves to the last row, ROJAS, EVA, and answers the confirmation with OK before the press, so
    // the delete goes ahead.
    b->scroll(Scroll::Last);
    st.messages().answer(rt::ButtonOk);  // warning 32
    b->press(Button::Delete);
    EXPECT_EQ(names(), Strings{"PEREZ, LUIS ALBERTO"});
}

// ---- scroll stops -----------------------------------------------------------------------

TEST_F(Birthdays, StopsSpanTheFirstAndLastNames) {
    // stored is written to the file; first must equal the clipped first stop, last must prefix the
    // last stop, and every stop must begin with everyStopStartsWith (no prefix is required when it
    // is empty).
    struct Case {
        Strings stored;
        std::string first, last, everyStopStartsWith;
    };
    const Case cases[] = {
        {{"BARCO", "TORRE", "MESA"}, "BARC", "TORR", ""},
        {{"solo"}, "solo", "solo", "solo"},
        {{"FERNANDEZ GOMEZ, ANA", "FERNANDEZ GOMEZ, ZOE"},
         "FERNANDEZ GOMEZ, ANA",
         "FERNANDEZ GOMEZ, ZOE",
         "FERNANDEZ GOMEZ, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        {
            // The file is emptied between cases; held keeps it open around empty(), and a return
            // of 0 is taken as success.
            rt::DataFile& f = st.file(C);
            sh::OpenFiles held{&f};
            ASSERT_EQ(f.empty(), 0);
        }
        for (const auto& n : c.stored) person(n);
        // The third argument is the page height in rows, as the 40-row open with 26 names further
        // down shows.
        auto b = open(listDecl(), 0, 2);
        // There are always 100 stops, even when only one name is stored.
        ASSERT_EQ(stops->names.size(), 100u);
        // BARCO, MESA, TORRE sort with BARCO first, so the first stop is its first four
        // characters, BARC. Two names that share FERNANDEZ GOMEZ, give stops that all carry that
        // prefix.
        EXPECT_EQ(rt::clip(stops->names.front()), c.first);
        EXPECT_EQ(stops->names.back().substr(0, c.last.size()), c.last);
        for (const auto& s : stops->names) EXPECT_EQ(s.substr(0, c.everyStopStartsWith.size()), c.everyStopStartsWith);
    }
}

// With a single name, every drop point highlights it, and the thumb reads 0 afterwards.
TEST_F(Birthdays, WithOneNameEveryDropLandsOnIt) {
    person("UNICO");
    auto b = open(listDecl(), 0, 1);
    for (int p : {2, 50, 99}) {
        b->thumbDropped(p);
        EXPECT_EQ(highlighted(*b, C.AGASAJADO), "UNICO") << p;
        EXPECT_EQ(b->thumb(), 0);
    }
}

// An empty file yields no stops, and a drop finds nothing to show.
TEST_F(Birthdays, AnEmptyFileHasNoStops) {
    auto b = open(listDecl());
    EXPECT_TRUE(b->rows().empty());
    EXPECT_TRUE(stops->names.empty());
    b->thumbDropped(50);
    EXPECT_TRUE(b->rows().empty());
}

TEST_F(Birthdays, TheThumbJumpsToAStopAndShowsWhereTheNameLies) {
    // Stores 26 names, ALVAREZ through ZLVAREZ, one for each initial.
    for (char c = 'A'; c <= 'Z'; ++c) person(std::string(1, c) + "LVAREZ");
    const BrowseDecl& decl = listDecl();
    auto b = open(decl, 0, 5);
    ASSERT_EQ(stops->names.size(), 100u);
    // The first stop holds four characters of the first name, which lies just past it.
    EXPECT_EQ(b->thumb(), 2);

    // A drop between the ends locates on stop p - 1.
    for (int p : {20, 50, 80}) {
        b->thumbDropped(p);
        // A drop at p is located on stop p - 1, 0-based.
        const std::string stop = stops->names[std::size_t(p - 1)];
        const std::string shown = highlighted(*b, C.AGASAJADO);
        EXPECT_GE(shown, stop.substr(0, 1)) << p;
        const int thumb = b->thumb();
        EXPECT_GT(thumb, 1);
        EXPECT_LE(thumb, 100);
        // Invariant: the stop under the thumb is not below the shown name, and the stop before it
        // is below it.
        EXPECT_TRUE(rt::comparePadded(stops->names[std::size_t(thumb - 1)], shown) >= 0);
        EXPECT_TRUE(rt::comparePadded(stops->names[std::size_t(thumb - 2)], shown) < 0);
    }
    // A drop at either end lands on the last or the first name.
    b->thumbDropped(100);
    EXPECT_EQ(highlighted(*b, C.AGASAJADO), "ZLVAREZ");
    b->thumbDropped(1);
    EXPECT_EQ(highlighted(*b, C.AGASAJADO), "ALVAREZ");

    // A page that is not full shows the thumb at the top.
    auto few = open(decl, 0, 40);
    EXPECT_EQ(few->thumb(), 0);
}

TEST(BirthdayThumb, FirstStopNotBelowTheName) {
    bd::NameStops s;
    // Builds 100 two-letter stops: the first letter is i / 4 and the second i % 4, giving AA, AB,
    // AC, AD, BA and so on up to YD.
    for (int i = 0; i < 100; ++i) s.names.push_back(std::string(1, char('A' + i / 4)) + char('A' + i % 4));
    struct Case {
        const char* name;
        int thumb;
    };
    // thumbFor returns the 1-based position of the first stop not below the name, in any letter
    // case. It returns 0 when that is the very first stop (AA, aa) and 100 when no stop qualifies
    // (ZZ). For example, ABC first reaches AC at index 2, giving 3, and CA matches index 8, giving
    // 9.
    for (const Case c : {Case{"AA", 0}, Case{"aa", 0}, Case{"AB", 2}, Case{"ABC", 3}, Case{"CA", 9}, Case{"ZZ", 100}})
        EXPECT_EQ(s.thumbFor(c.name), c.thumb) << c.name;
}

TEST_F(Birthdays, TheBlankPopupAddsAndTheNamesTakeTypedLocating) {
    for (const char* n : {"ACOSTA", "BENITEZ", "BRAVO", "CASTRO"}) person(n);
    auto b = open(listDecl());
    // The popup shows 128 blanks; choosing entry 1 opens the form once. Select stays hidden
    // because the list was opened without a select request.
    EXPECT_EQ(b->popupText(), std::string(128, ' '));
    b->popupChosen(1);
    EXPECT_EQ(formCalls(), 1);
    EXPECT_FALSE(b->visible(Button::Select));

    // Typed characters build a search prefix: B then R locates BRAVO, and Backspace leaves B,
    // which locates BENITEZ.
    b->key(ListKey::Character, "B");
    b->key(ListKey::Character, "R");
    EXPECT_EQ(highlighted(*b, C.AGASAJADO), "BRAVO");
    b->key(ListKey::Backspace);
    EXPECT_EQ(highlighted(*b, C.AGASAJADO), "BENITEZ");
}

// ---- the windows ------------------------------------------------------------------------

TEST_F(Birthdays, TheListGrowsWithItsWindowAndNeverShrinksBelowItsDesign) {
    // Starts the Qt application the views need before any window is built.
    masters_test::application();
    for (char c = 'A'; c <= 'H'; ++c) person(std::string(1, c) + "UIZ");
    GlobalRequest = 0;
    auto logic = std::make_unique<BrowseLogic>(cumples);
    logic->open();
    sh::browse::BrowseView w(std::move(logic));
    w.show();
    // Pumps events up to 100 times until the view reports that it has opened.
    for (int i = 0; i < 100 && !w.hasOpened(); ++i) QApplication::processEvents();
    ASSERT_TRUE(w.hasOpened());
    EXPECT_EQ(w.windowTitle(), "Cumpleaños");
    EXPECT_NE(w.findChild<QLabel*>("Globos.gif"), nullptr);
    // The opening size is also the minimum size, so the shrink attempted at the end leaves the
    // window at its design size.
    EXPECT_EQ(w.minimumSize(), w.size());

    const QSize design = w.size();
    const QRect listPlace = w.list()->geometry();
    const QRect exit = w.button(Button::Exit)->geometry();
    const QRect add = w.button(Button::Insert)->geometry();
    const int rowsBefore = int(w.logic().rows().size());
    w.resize(design.width() + 200, design.height() + 120);
    QApplication::processEvents();
    EXPECT_GT(w.list()->width(), listPlace.width());
    EXPECT_GT(w.list()->height(), listPlace.height());
    EXPECT_EQ(w.button(Button::Exit)->size(), exit.size());
    // Exit sits nearer the right edge, so it keeps its distance to that edge while its size stays
    // fixed.
    EXPECT_EQ(design.width() - exit.right(), w.width() - w.button(Button::Exit)->geometry().right())
        << "nearer the right edge: keeps its distance to it";
    EXPECT_EQ(w.button(Button::Insert)->size(), add.size());
    EXPECT_GE(int(w.logic().rows().size()), rowsBefore) << "the page follows the list's height";

    w.resize(design);
    QApplication::processEvents();
    EXPECT_EQ(w.list()->geometry(), listPlace) << "back at its design size, back in place";
    w.resize(design.width() - 100, design.height() - 100);
    EXPECT_EQ(w.size(), design);
    w.close();
}

TEST_F(Birthdays, TheFormOpensWithItsPictureAndGrows) {
    masters_test::application();
    QString caption;
    bool picture = false;
    QSize minimum, size;
    int entryHeight = 0, grownEntryHeight = 0, entryWidth = 0, grownEntryWidth = 0;
    // The callback runs once the form window opens. It records what it sees, grows the window and
    // cancels, which ends UPDATECUMPLES.
    masters_test::whenOpen<sh::browse::FormView>([&](sh::browse::FormView& w) {
        caption = w.windowTitle();
        picture = w.findChild<QLabel*>("HappyB.gif") != nullptr;
        minimum = w.minimumSize();
        size = w.size();
        entryHeight = w.entry(1)->height();
        entryWidth = w.entry(1)->width();
        w.resize(w.width() + 150, w.height() + 80);
        QApplication::processEvents();
        grownEntryHeight = w.entry(1)->height();
        grownEntryWidth = w.entry(1)->width();
        w.cancelButton()->click();
    });
    GlobalRequest = glo::InsertRecord;
    // An insert starts from a blank record buffer.
    rt::fileOf(C).rec().clear();
    matriz::UPDATECUMPLES();
    EXPECT_EQ(caption, "Agregando Nuevo Cumpleañero");
    EXPECT_TRUE(picture);
    EXPECT_EQ(minimum, size);
    // Compact: two entries and the cake, not a new window's default size.
    EXPECT_LT(size.width(), 560);
    EXPECT_LT(size.height(), 240);
    EXPECT_GE(size.height(), 110);  // the cake's height shows whole
    EXPECT_EQ(grownEntryHeight, entryHeight);
    EXPECT_GT(grownEntryWidth, entryWidth);
    // The cancel button reports a cancelled request back through GlobalResponse.
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

}  // namespace
}  // namespace birthdays_test
