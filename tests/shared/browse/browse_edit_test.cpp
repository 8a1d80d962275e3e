// The list window's buttons, keys and popup menu, and the edit loop through the code
// table's numbered form.
#include <gtest/gtest.h>

#include <memory>

#include "code_table.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"

namespace browse_test {
namespace {

using sh::browse::BrowseLogic;
using sh::browse::Button;
using sh::browse::ListKey;
using sh::browse::LocatorKind;
using sh::browse::Scroll;
using Strings = std::vector<std::string>;

// An empty file clears the caller's buffer: the code 7 and text set beforehand read back as 0 and
// "". In popupText, "|" separates items, "-" is the separator and "~" marks a greyed item, as the
// disabled Change and Delete show.
TEST_F(Browse, EmptyFileOffersOnlyInsertAndClearsTheBuffer) {
    f.rec().set(C.CODIGO, 7);
    f.rec().set(C.TEXTO, "previo");
    auto b = open();
    EXPECT_TRUE(b->rows().empty());
    EXPECT_EQ(b->current(), 0);
    EXPECT_TRUE(b->enabled(Button::Insert));
    EXPECT_FALSE(b->enabled(Button::Change));
    EXPECT_FALSE(b->enabled(Button::Delete));
    EXPECT_FALSE(b->visible(Button::Select));
    EXPECT_FALSE(b->locatorEnabled());
    EXPECT_EQ(b->popupText(), "&Agregar|~&Cambiar|~&Borrar|-|~&Seleccionar");
    EXPECT_EQ(b->buffer().getLong(C.CODIGO), 0);
    EXPECT_EQ(b->buffer().getString(C.TEXTO), "");

    // Scrolling, Delete, Ctrl+Enter and typing do nothing; the popup's greyed items neither.
    b->scroll(Scroll::PageDown);
    b->key(ListKey::Delete);
    b->key(ListKey::CtrlEnter);
    b->key(ListKey::Character, "a");
    // Popup indexes count from zero with the separator included, so 2 is "&Borrar" and 4 would be
    // "&Seleccionar".
    b->popupChosen(2);
    // None of these actions reaches the form, so the call count stays at zero.
    EXPECT_EQ(formCalls(), 0);

    // Insert still presses "&Agregar".
    nextForm([](FormSession& s) {
        typeText(s, "DNI");
        s.ok();
    });
    // The Insert key does the same as the Insert button and opens the form once.
    b->key(ListKey::Insert);
    EXPECT_EQ(formCalls(), 1);
    EXPECT_EQ(stored(), Strings{"DNI"});
    EXPECT_EQ(shown(*b), Strings{"DNI"});
    EXPECT_TRUE(b->enabled(Button::Change));
    // Once a row exists, Change and Delete lose their "~". Select stays greyed because this browse
    // is not in select mode.
    EXPECT_EQ(b->popupText(), "&Agregar|&Cambiar|&Borrar|-|~&Seleccionar");
}

// In select mode an empty list still lets Select close the window with RequestCompleted. The
// caller's code 7 is cleared to 0.
TEST_F(Browse, SelectOnAnEmptyListAnswersCompletedWithAClearedRecord) {
    f.rec().set(C.CODIGO, 7);
    {
        auto b = open(glo::SelectRecord);
        EXPECT_TRUE(b->visible(Button::Select));
        EXPECT_TRUE(b->enabled(Button::Select));
        EXPECT_EQ(b->popupText(), "&Agregar|~&Cambiar|~&Borrar|-|~&Seleccionar");
        b->press(Button::Select);
        EXPECT_TRUE(b->closing());
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(f.rec().getLong(C.CODIGO), 0);
}

TEST_F(Browse, SelectModeHandsTheHighlightedRecordBackWhicheverWayItEnds) {
    add(1, "DNI");
    add(2, "LE");
    add(3, "LC");
    struct Case {
        const char* how;
        long response;
    } cases[] = {{"select", 1}, {"double click", 1}, {"enter", 1}, {"popup", 1}, {"exit", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        f.rec().clear();
        {
            auto b = open(glo::SelectRecord);
            // In text order the rows are DNI, LC, LE, so row 3 is LE, which has code 2. The checks
            // below expect that record.
            b->rowChosen(3);  // DNI, LC, LE in text order
            EXPECT_EQ(b->popupText(), "&Agregar|&Cambiar|&Borrar|-|&Seleccionar");
            const std::string how = c.how;
            if (how == "select")
                b->press(Button::Select);
            else if (how == "double click")
                b->key(ListKey::DoubleClick);
            else if (how == "enter")
                b->key(ListKey::Enter);
            else if (how == "popup")
                b->popupChosen(4);
            else
                b->press(Button::Exit);
            EXPECT_TRUE(b->closing());
        }
        EXPECT_EQ(GlobalResponse, c.response);
        EXPECT_EQ(f.rec().getString(C.TEXTO), "LE");
        EXPECT_EQ(f.rec().getLong(C.CODIGO), 2);
    }
    // Across all five ways no form was ever opened.
    EXPECT_EQ(formCalls(), 0);
}

// The Select shape hides the Insert and Select buttons and leaves only "&Seleccionar" in the
// popup. That item is greyed outside select mode (open(0)) and enabled under SelectRecord.
TEST_F(Browse, SelectBrowseOffersOnlySelect) {
    add(1, "DNI");
    browse.shape = sh::browse::Shape::Select;
    auto plain = open(0);
    EXPECT_EQ(plain->popupText(), "~&Seleccionar");
    EXPECT_FALSE(plain->visible(Button::Insert));
    EXPECT_FALSE(plain->visible(Button::Select));
    plain->key(ListKey::DoubleClick);  // does nothing outside select mode
    plain->key(ListKey::Insert);
    EXPECT_FALSE(plain->closing());
    EXPECT_EQ(formCalls(), 0);
    auto lookup = open(glo::SelectRecord);
    EXPECT_EQ(lookup->popupText(), "&Seleccionar");
}

// Each insert takes the highest stored code plus one. Three inserts on an empty file therefore get
// 1, 2 and 3, whatever their text.
TEST_F(Browse, InsertNumbersFromTheHighestCodeAndReusesAFreedTopCode) {
    auto b = open();
    for (const char* t : {"DNI", "AAA", "LE"}) {
        nextForm([t](FormSession& s) {
            typeText(s, t);
            s.ok();
        });
        b->press(Button::Insert);
    }
    EXPECT_EQ(storedCodes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stored(), (Strings{"DNI", "AAA", "LE"}));

    // Deleting the highest code frees it for the next insert.
    b->rowChosen(3);  // AAA, DNI, LE
    ASSERT_EQ(highlighted(*b), "LE");
    // Replies are queued before the action that shows the message. Here the queued Ok answers the
    // delete confirmation.
    st.messages().answer(rt::ButtonOk);  // warning 32
    b->press(Button::Delete);
    EXPECT_EQ(storedCodes(), (std::vector<int>{1, 2}));
    nextForm([](FormSession& s) {
        typeText(s, "PAS");
        s.ok();
    });
    b->press(Button::Insert);
    // With code 3 freed, the highest code is 2, so PAS is numbered 3 again.
    EXPECT_EQ(storedCodes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stored().back(), "PAS");
    // The saved record is highlighted.
    EXPECT_EQ(highlighted(*b), "PAS");
}

// Each case checks what a closed or cancelled form leaves in the file and in the messages.
TEST_F(Browse, CancelledOrClosedInsertLeavesNoRecord) {
    add(1, "DNI");
    struct Case {
        const char* how;
        FormScript script;
        int questions;
    } cases[] = {
        {"cancel untouched", [](FormSession& s) { s.cancel(); }, 0},
        {"cancel typed, No to warning 33",
         [](FormSession& s) {
             typeText(s, "LE");
             s.cancel();
         },
         1},
        {"close box untouched", [](FormSession& s) { s.closeBox(); }, 0},
        {"close box typed, No to warning 33",
         [](FormSession& s) {
             typeText(s, "LE");
             s.closeBox();
         },
         1},
    };
    auto b = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const auto before = st.messages().shown().size();
        bool sawNumber = false;
        nextForm([&](FormSession& s) {
            // When the form opens, its record already holds code 2 and the file already stores two
            // codes. Cancelling must therefore remove a record that was really written.
            sawNumber = s.record().getLong(C.CODIGO) == 2 && storedCodes().size() == 2;
            c.script(s);
        });
        b->press(Button::Insert);
        EXPECT_TRUE(sawNumber) << "the record is added at the form's opening";
        // Whichever way the form ends, only code 1 remains afterwards.
        EXPECT_EQ(storedCodes(), std::vector<int>{1});
        // An untouched form ends without a question, while typed text brings exactly one, titled
        // "Actualización cancelada".
        ASSERT_EQ(st.messages().shown().size() - before, std::size_t(c.questions));
        if (c.questions) {
            EXPECT_EQ(st.messages().last().title, "Actualización cancelada");
        }
        EXPECT_EQ(shown(*b), Strings{"DNI"});
    }
}

// Shows what a duplicate key does to the record stored when the form opened.
TEST_F(Browse, DuplicateTextNamesTheTextKeyAndKeepsTheNumberedRecordUntilResolved) {
    add(1, "DNI");
    auto b = open();
    // Accepting a duplicate stays in the form; the user then corrects it.
    nextForm([&](FormSession& s) {
        // "dni" collides with the stored "DNI", so the text key compares without regard to case.
        typeText(s, "dni");
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().title, "Error de duplicación de clave");
        EXPECT_EQ(st.messages().last().text,
                  "Agregando este registro se produce una duplicación para la clave: COD:KeyTexto");
        // The record added with the new code stays, with its text as at the opening.
        EXPECT_EQ(storedCodes(), (std::vector<int>{1, 2}));
        // The new code-2 record is still stored with the empty text it had when the form opened.
        // The duplicate was not written over it.
        EXPECT_EQ(stored(), (Strings{"DNI", ""}));
        typeText(s, "LE");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Insert);
    EXPECT_EQ(stored(), (Strings{"DNI", "LE"}));

    // ... or cancels it, and the record goes.
    nextForm([&](FormSession& s) {
        typeText(s, "le");
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        // Answering No and then cancelling removes the numbered record. The file is back to DNI
        // and LE.
        st.messages().answer(rt::ButtonNo);  // warning 33
        s.cancel();
    });
    b->press(Button::Insert);
    EXPECT_EQ(stored(), (Strings{"DNI", "LE"}));
}

// Row 2 in text order is LE. Pressing OK without editing leaves the write serial unchanged, makes
// no update and shows no message.
TEST_F(Browse, ChangeThatAltersNothingWritesNothing) {
    add(1, "DNI");
    add(2, "LE");
    auto b = open();
    b->rowChosen(2);
    const auto serial = st.storage().writeSerial();
    long seen = 0;
    nextForm([&](FormSession& s) {
        // The form reads the request it was opened for, and Change opens it with ChangeRecord.
        seen = s.logic().request();
        s.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(seen, glo::ChangeRecord);
    EXPECT_EQ(updates(), 0);
    EXPECT_EQ(st.storage().writeSerial(), serial);
    EXPECT_TRUE(st.messages().shown().empty());
    EXPECT_EQ(highlighted(*b), "LE");
    // The browse answers 2 again after each action.
    EXPECT_EQ(b->response(), glo::RequestCancelled);
}

// Simulates a second station writing the same record while our form is open.
TEST_F(Browse, ChangeByAnotherStationShowsTheirValuesAndTheHistoryKeyRestoresOurs) {
    add(1, "DNI");
    add(2, "LE");
    auto b = open();
    b->rowChosen(2);
    nextForm([&](FormSession& s) {
        typeText(s, "LEN");
        // Another station changes the same record meanwhile.
        rt::Storage other(st.folder());
        // A second Storage on the same folder acts as the other station. It reads code 2 (LE) by
        // KeyCodigo and writes "LIB" before our OK.
        rt::DataFile& theirs = other.file(codes());
        ASSERT_EQ(theirs.open(), 0);
        theirs.rec().set(C.CODIGO, 2);
        ASSERT_EQ(theirs.get(C.KeyCodigo), 0);
        theirs.rec().set(C.TEXTO, "LIB");
        ASSERT_EQ(theirs.put(), 0);
        ASSERT_EQ(theirs.close(), 0);

        // Our OK finds the record changed underneath it. The form stays open with "Registro no
        // actualizado" and shows their values.
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().title, "Registro no actualizado");
        EXPECT_EQ(s.record().getString(C.TEXTO), "LIB");  // their values shown
        s.historyKey(0);
        EXPECT_EQ(s.record().getString(C.TEXTO), "LEN");  // Ctrl+' brings ours back
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Change);
    // After the history key and a second OK, our "LEN" is stored and highlighted.
    EXPECT_EQ(stored(), (Strings{"DNI", "LEN"}));
    EXPECT_EQ(highlighted(*b), "LEN");
}

// addMany(12) stores t01 to t12 under codes 1 to 12. Renaming t02 to t99 moves it to the end of
// text order.
TEST_F(Browse, AChangedRecordIsHighlightedAtItsNewPlace) {
    addMany(12);
    auto b = open(0, 5);
    b->rowChosen(2);
    nextForm([](FormSession& s) {
        typeText(s, "t99");
        s.ok();
    });
    b->press(Button::Change);
    // The page is re-read around the record's new place. t99 now comes after t12, and the buffer
    // still holds its code 2.
    EXPECT_EQ(shown(*b), (Strings{"t09", "t10", "t11", "t12", "t99"}));
    EXPECT_EQ(highlighted(*b), "t99");
    EXPECT_EQ(b->buffer().getLong(C.CODIGO), 2);
}

// Each case deletes one row and checks which row is highlighted next.
TEST_F(Browse, DeletingHighlightsTheFollowingRecordOrTheLastRow) {
    addMany(3);
    auto b = open(0, 5);
    struct Case {
        int row;
        std::string after;
        Strings left;
    } cases[] = {{2, "t03", {"t01", "t03"}}, {2, "t01", {"t01"}}, {1, "", {}}};
    for (const auto& c : cases) {
        b->rowChosen(c.row);
        st.messages().answer(rt::ButtonOk);
        b->press(Button::Delete);
        EXPECT_EQ(highlighted(*b), c.after);
        EXPECT_EQ(shown(*b), c.left);
    }
    EXPECT_FALSE(b->enabled(Button::Change));
    EXPECT_EQ(b->current(), 0);
}

TEST_F(Browse, DeleteAsksFirstAndOffersToRetryARefusal) {
    addMany(2);
    int refusals = 1;
    form.rules.erase = [&] {
        // The post-decrement refuses only the first call. After that refusals is 0 and the real
        // erase runs, answering 0 only on success.
        if (refusals-- > 0) return 1;
        return f.erase() == 0 ? 0 : 1;
    };
    auto b = open();
    // Cancel on the confirmation leaves the record; the form's window never opens.
    st.messages().answer(rt::ButtonCancel);
    b->press(Button::Delete);
    EXPECT_EQ(stored().size(), 2u);
    // Refused once, retried on Yes.
    st.messages().answer(rt::ButtonOk);
    st.messages().answer(rt::ButtonYes);
    b->press(Button::Delete);
    // The second press shows the confirmation and then the refusal error. The Yes to that error
    // retries the erase, which succeeds and removes t01.
    EXPECT_EQ(titles(), (Strings{"Confirmar borrado", "Confirmar borrado", "Error Actualizando registro"}));
    EXPECT_EQ(stored(), Strings{"t02"});
}

TEST_F(Browse, RefusedRightsSkipTheFormAndLeaveTheList) {
    addMany(3);
    std::vector<long> asked;
    // The rights hook records each request it is asked about. Returning false refuses every one.
    browse.rights = [&](long request) {
        asked.push_back(request);
        return false;
    };
    auto b = open();
    b->rowChosen(2);
    const auto read = b->rowsRead();
    b->press(Button::Insert);
    b->press(Button::Change);
    b->press(Button::Delete);
    // Insert, Change and Delete ask with requests 1, 2 and 3. Each is stopped before any form or
    // list refresh.
    EXPECT_EQ(asked, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(formCalls(), 0);
    EXPECT_EQ(b->current(), 2);
    EXPECT_EQ(b->rowsRead(), read);  // not refreshed
    EXPECT_EQ(b->workingRequest(), 0);
}

TEST_F(Browse, SelectGuardKeepsTheBrowseOpen) {
    addMany(2);
    // The guard reads the file's record, which follows the highlighted row. Row 1 (t01) is refused
    // and row 2 (t02) is let through.
    browse.beforeSelect = [](sh::browse::BrowseLogic& b) { return b.file().rec().getString(codes().TEXTO) != "t01"; };
    auto b = open(glo::SelectRecord);
    b->press(Button::Select);
    EXPECT_FALSE(b->closing());
    b->rowChosen(2);
    b->press(Button::Select);
    EXPECT_TRUE(b->closing());
}

TEST_F(Browse, ReadErrorWarnsWithTheFileNameAndEndsTheWindow) {
    addMany(12);
    auto b = open(0, 5);
    // Closing the file beneath the open list makes the next page read fail.
    ASSERT_EQ(f.close(), 0);  // the file fails under the list
    b->scroll(Scroll::PageDown);
    EXPECT_TRUE(b->closing());
    ASSERT_FALSE(st.messages().shown().empty());
    EXPECT_EQ(st.messages().last().title, "Error en recuperación de registro");
    // The warning names the file, here "Codigos.".
    EXPECT_NE(st.messages().last().text.find("archivo Codigos."), std::string::npos);
    b->scroll(Scroll::PageDown);  // nothing runs once it is closing
    EXPECT_EQ(st.messages().shown().size(), 1u);
    ASSERT_EQ(f.open(), 0);
}

TEST_F(Browse, NavigationWishesRecallTheFormOnTheNextRecord) {
    addMany(5);
    auto b = open(0, 5);
    b->rowChosen(2);
    std::vector<std::string> seen;
    // Builds a form script that records the record it was shown, presses OK and then leaves the
    // wish for the browse to act on.
    auto step = [&](long wish) {
        // wish is captured by value, because step's parameter is gone by the time the script runs.
        // seen is taken by reference.
        return [&, wish](FormSession& s) {
            seen.push_back(s.record().getString(C.TEXTO));
            s.ok();
            VCRRequest = wish;
        };
    };
    nextForm(step(2008));
    nextForm(step(2004));
    nextForm(step(0));
    b->press(Button::Change);
    // Starting on t02: after 2008 the form reopens on t03, after 2004 it reopens on t05 (the last
    // of five), and 0 stops the loop.
    EXPECT_EQ(seen, (Strings{"t02", "t03", "t05"}));
    EXPECT_EQ(formCalls(), 3);
}

}  // namespace
}  // namespace browse_test
