// Users and their rights: the user form with its marks and password, the link rules that
// take the rights along with their user, and the rights check of the users list.
#include <gtest/gtest.h>

#include "companions/global/logon.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "shared/browse/browse_logic.h"
#include "shell/users/shell_rules.h"
#include "shell/users/users.h"
#include "users_fixture.h"

namespace users_test {
namespace {

using sh::users::MarkButton;

// Three users: ADMINISTRADOR holds all five doors, CAJERO holds 4 and 8 with password caja22,
// MEDICO holds door 5; in key order these are the eight rights 1:1 to 3:5 that most tests expect
// unchanged.
class UserForm : public UsersTest {
protected:
    void SetUp() override {
        addUser(1, "ADMINISTRADOR");
        addUser(2, "CAJERO", "caja22");
        addUser(3, "MEDICO");
        grant(1, {1, 4, 5, 6, 8});
        grant(2, {4, 8});
        grant(3, {5});
    }
};

// ---- the link rules ---------------------------------------------------------------------

TEST_F(UserForm, RenumberingCarriesTheRightsAndTouchesNoOtherUser) {
    // Holds no rights, for the case of a user without doors.
    addUser(4, "SINPUERTAS");
    struct Case {
        const char* what;
        int user;
        int renumberTo;
        Strings rightsAfter;
    };
    // The cases run in order on one data set: the second undoes the first, so from then on the
    // expected rights are the fixture's eight.
    const Case cases[] = {
        {"new number", 2, 9, {"1:1", "1:4", "1:5", "1:6", "1:8", "3:5", "9:4", "9:8"}},
        {"back again", 9, 2, {"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}},
        {"a user without doors", 4, 10, {"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}},
        {"same number", 3, 3, {"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}},
    };
    for (const auto& c : cases) {
        // LINKSAVEKEYUSER_ is called while the record still holds the old number; only then are
        // number and name changed and LINKUPDATEUSER_ called.
        handOver(c.user);
        sh::LINKSAVEKEYUSER_();
        st.file(U).rec().set(U.NO, c.renumberTo);
        st.file(U).rec().set(U.LNAME, std::string(c.what));
        // A number kept as it was reads and writes no right at all.
        if (c.user == c.renumberTo) st.storage().failWrite("Access_", 1, rt::FileSystemError);
        // With Access_'s first write armed to fail, a result of 0 in the same-number case shows
        // that no right was written.
        EXPECT_EQ(sh::LINKUPDATEUSER_(0), 0) << c.what;
        st.storage().clearFaults();
        EXPECT_EQ(rights(), c.rightsAfter) << c.what;
    }
    EXPECT_TRUE(st.messages().shown().empty());
}

TEST_F(UserForm, DeletingAUserDeletesItsRightsAndAFailureUndoesBoth) {
    handOver(2);
    st.storage().failWrite("User_", 1, rt::FileSystemError);
    // The user's own write fails: the rule returns 1 and shows its error, and users() and rights()
    // below still hold user 2 with 2:4 and 2:8.
    EXPECT_EQ(sh::LINKDELETEUSER_(), 1);
    EXPECT_EQ(titles(), Strings{"Error borrando registro"});
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO", "3|MEDICO"}));
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"})) << "rolled back";

    handOver(2);
    EXPECT_EQ(sh::LINKDELETEUSER_(), 0);
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "3|MEDICO"}));
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "3:5"}));
}

// ---- the form ---------------------------------------------------------------------------

TEST_F(UserForm, ANewUserTakesTheHighestNumberPlusOneAndLeavesNothingWhenCancelled) {
    handOver(3);
    // Erasing 3 and adding 5 leaves 1, 2, 5: a new user takes 6, the highest plus one, not the
    // freed 3 or the count plus one.
    ASSERT_EQ(st.file(U).erase(), 0);  // 3 freed at the top, 2 stays
    addUser(5, "OTRO");
    st.file(U).rec().clear();
    {
        Session s(glo::InsertRecord);
        ASSERT_TRUE(s.opened());
        EXPECT_EQ(s.record().getLong(U.NO), 6);
        EXPECT_EQ(s.form.form().caption(), "Agregando Usuario");
        // The user is already stored while the form is open, with an empty name, and is removed
        // again on cancel.
        EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO", "5|OTRO", "6|"})) << "added at opening";
        EXPECT_EQ(s.shownMarks(), (Strings{"", "", "", "", ""}));
        s.form.press(MarkButton::Mark);
        s.cancel();
        EXPECT_TRUE(s.closed());
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO", "5|OTRO"}));
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}));
    EXPECT_TRUE(st.messages().shown().empty()) << "only the marks changed: nothing to ask";
}

TEST_F(UserForm, AFirstUserGetsNumberOne) {
    // With every user erased the file is empty, and the new number is 1.
    for (int no : {1, 2, 3}) {
        handOver(no);
        ASSERT_EQ(st.file(U).erase(), 0);
    }
    st.file(U).rec().clear();
    Session s(glo::InsertRecord);
    EXPECT_EQ(s.record().getLong(U.NO), 1);
}

TEST_F(UserForm, RightsAreWrittenWithTheUserTheyBelongTo) {
    st.file(U).rec().clear();
    Session s(glo::InsertRecord);
    s.record().set(U.LNAME, "ENFERMERA");
    s.form.press(MarkButton::Mark);  // door 1, then the selection moves to door 4
    s.form.press(MarkButton::Mark);
    EXPECT_EQ(s.shownMarks(), (Strings{"*", "*", "", "", ""}));
    EXPECT_EQ(marked(), (Strings{"1", "4"})) << "each mark is written at once";
    // Rights are added only when ok() saves the user, so the count stays at the fixture's eight.
    EXPECT_EQ(rights().size(), 8u) << "rights wait for the user";
    s.ok();
    EXPECT_TRUE(s.closed());
    EXPECT_EQ(s.form.form().response(), glo::RequestCompleted);
    // The new user is 4, the highest 3 plus one, and its rights come from the doors marked, 1 and
    // 4.
    EXPECT_EQ(users().back(), "4|ENFERMERA");
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5", "4:1", "4:4"}));
}

TEST_F(UserForm, AFormSetsTheMarksOfItsUserAndSavesThemUnderANewNumber) {
    setTagged(6, 1);  // left by an earlier form
    handOver(2);
    Session s(glo::ChangeRecord);
    EXPECT_EQ(s.form.form().caption(), "Modificando Usuario");
    // Door 6's mark is gone at opening: the marks are reset to the rights of the user handed over.
    EXPECT_EQ(marked(), (Strings{"4", "8"}));
    EXPECT_EQ(s.shownMarks(), (Strings{"", "*", "*", "", ""}));  // stored order 1, 4, 8, 5, 6

    // Rows count from 1, so row 3 is door 8; after Unmark the selection moves to row 4, door 5,
    // which Invert marks.
    s.form.rights()->rowChosen(3);
    s.form.press(MarkButton::Unmark);  // door 8
    s.form.press(MarkButton::Invert);  // door 5, the next row
    s.record().set(U.NO, 7);
    s.ok();
    ASSERT_TRUE(s.closed());
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "7|CAJERO", "3|MEDICO"}));
    // Renumbered in place: 7 keeps CAJERO's stored position, and its rights 7:4 and 7:5 replace
    // 2:4 and 2:8.
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "3:5", "7:4", "7:5"}));
}

TEST_F(UserForm, SavingAnUntouchedUserWritesOnlyTheRights) {
    handOver(3);
    Session s(glo::ChangeRecord);
    s.form.press(MarkButton::MarkAll);
    // The armed fault fails the first User_ write; completing anyway shows the unchanged user
    // record is not written while the four new rights are.
    st.storage().failWrite("User_", 1, rt::FileSystemError);  // any write to User_ would fail
    s.ok();
    EXPECT_TRUE(s.closed());
    EXPECT_EQ(s.form.form().response(), glo::RequestCompleted);
    EXPECT_TRUE(st.messages().shown().empty());
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:1", "3:4", "3:5", "3:6", "3:8"}));
}

TEST_F(UserForm, ARightThatFailsToBeWrittenLeavesEveryRightAsItWas) {
    handOver(3);
    Session s(glo::ChangeRecord);
    s.form.press(MarkButton::MarkAll);
    st.storage().failWrite("Access_", 3, rt::FileSystemError);  // after two rights were added
    s.ok();
    EXPECT_TRUE(s.closed());
    // The failed right ends the transaction, and rights() shows the rights written before it
    // removed; the form still closes.
    EXPECT_FALSE(st.storage().inTransaction());
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}));
}

TEST_F(UserForm, ASaveThatFailsLeavesTheRightsAsTheyWere) {
    st.file(U).rec().clear();
    Session s(glo::InsertRecord);
    // Number 2 clashes with CAJERO on NoKey: the save fails with the duplication message, the form
    // stays open, and the door marked before it adds no right.
    s.record().set(U.NO, 2);  // another user's number
    s.form.press(MarkButton::Mark);
    s.ok();
    EXPECT_FALSE(s.closed());
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().text, "Agregando este registro se produce una duplicación para la clave: U_:NoKey");
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}));

    st.messages().answer(rt::ButtonNo);  // warning 33: leave without saving
    // Cancel on a changed form asks warning 33; the No queued above closes it unsaved, leaving no
    // fourth user.
    s.cancel();
    EXPECT_TRUE(s.closed());
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO", "3|MEDICO"}));
    EXPECT_EQ(rights().size(), 8u);
}

TEST_F(UserForm, NumberZeroIsNotSaved) {
    st.file(U).rec().clear();
    Session s(glo::InsertRecord);
    s.record().set(U.NO, 0);
    s.form.form().takeFocus();
    const int beeps = st.messages().beeps();
    // Zero is refused with one beep and no close, and the focus goes to the number field.
    s.ok();
    EXPECT_FALSE(s.closed());
    EXPECT_EQ(st.messages().beeps(), beeps + 1);
    EXPECT_EQ(s.form.form().takeFocus(), sh::users::UserForm::kNumberField);
}

TEST_F(UserForm, ANameAnotherUserHasIsRefusedWhateverItsCase) {
    // Two of these differ from the stored names only in case and still hit LFNameKey; each Session
    // is cancelled before the next opens.
    for (const char* name : {"ADMINISTRADOR", "administrador", "Cajero"}) {
        SCOPED_TRACE(name);
        st.file(U).rec().clear();
        Session s(glo::InsertRecord);
        ASSERT_TRUE(s.opened());
        s.record().set(U.LNAME, name);
        const auto before = st.messages().shown().size();
        s.ok();
        EXPECT_FALSE(s.closed());
        ASSERT_EQ(st.messages().shown().size(), before + 1);
        EXPECT_NE(st.messages().shown().back().text.find("U_:LFNameKey"), std::string::npos)
            << st.messages().shown().back().text;
        s.cancel();
    }
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO", "3|MEDICO"}));
}

TEST_F(UserForm, ADeleteAsksFirstAndNeverOpensTheWindow) {
    handOver(2);
    // Cancel at the confirmation: open() fails, no window is made and the response is
    // RequestCancelled.
    st.messages().answer(rt::ButtonCancel);
    {
        Session s(glo::DeleteRecord);
        EXPECT_FALSE(s.opened());
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(users().size(), 3u);

    handOver(2);
    st.messages().answer(rt::ButtonOk);
    { Session s(glo::DeleteRecord); }
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(titles(), (Strings{"Confirmar borrado", "Confirmar borrado"}));
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "3|MEDICO"}));
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "3:5"}));
}

TEST_F(UserForm, AnotherStationsChangeIsShownAndTheFormStays) {
    handOver(2);
    Session s(glo::ChangeRecord);
    {
        // A second Storage on the same folder stands for another station; its put() changes the
        // stored name to CAJA behind the form.
        rt::Storage other(st.folder());
        rt::DataFile& theirs = other.file(U);
        ASSERT_EQ(theirs.open(), 0);
        theirs.rec().set(U.NO, 2);
        ASSERT_EQ(theirs.get(U.NoKey), 0);
        theirs.rec().set(U.LNAME, "CAJA");
        ASSERT_EQ(theirs.put(), 0);
        ASSERT_EQ(theirs.close(), 0);
    }
    s.record().set(U.LNAME, "CAJERA");
    // The save is refused with the other-station message, the form stays open, and its record now
    // holds CAJA instead of the typed CAJERA.
    s.ok();
    EXPECT_FALSE(s.closed());
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().text, "Este registro ha sido cambiado por otra estación.");
    EXPECT_EQ(s.record().getString(U.LNAME), "CAJA");
}

// ---- passwords --------------------------------------------------------------------------

TEST_F(UserForm, PasswordsAreStoredOnlyAsAHashAndNeverShown) {
    // Opens the change form for a user, types a password unless it is empty, sets the clear box,
    // accepts and expects the form to close.
    const auto save = [&](int user, const std::string& typed, bool clear) {
        handOver(user);
        Session s(glo::ChangeRecord);
        EXPECT_EQ(s.form.typedPassword(), "") << "the entry starts blank";
        if (!typed.empty()) s.form.typePassword(typed);
        s.form.clearPassword(clear);
        s.ok();
        EXPECT_TRUE(s.closed());
    };
    const std::string first = passwordOf(2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.find("caja22"), std::string::npos);
    EXPECT_TRUE(CheckPassword_("caja22", first));

    save(2, "", false);
    EXPECT_EQ(passwordOf(2), first) << "a blank entry keeps the stored hash";

    save(2, "nueva1", false);
    EXPECT_TRUE(CheckPassword_("nueva1", passwordOf(2)));
    EXPECT_FALSE(CheckPassword_("caja22", passwordOf(2)));
    // checkLogon finds the user by name whatever its case: cajero gives 2.
    EXPECT_EQ(glo::checkLogon({"cajero", "nueva1"}), std::optional<short>(2));

    // The form keeps the whole of a long password, not its first eight characters.
    save(2, "caja-central-2026-ok", false);
    EXPECT_EQ(glo::checkLogon({"cajero", "caja-central-2026-ok"}), std::optional<short>(2));
    EXPECT_EQ(glo::checkLogon({"cajero", "caja-cen"}), std::nullopt);

    // Clearing with a blank entry stores an empty value, and an empty password then logs on.
    save(2, "", true);
    EXPECT_EQ(passwordOf(2), "");
    EXPECT_EQ(glo::checkLogon({"CAJERO", ""}), std::optional<short>(2));
}

TEST_F(UserForm, OnlyAUserWithAPasswordOffersToClearIt) {
    handOver(2);
    {
        Session s(glo::ChangeRecord);
        EXPECT_TRUE(s.form.canClearPassword());
    }
    handOver(3);
    {
        Session s(glo::ChangeRecord);
        // MEDICO has no password and a new user has none yet, so neither offers the clear box.
        EXPECT_FALSE(s.form.canClearPassword());
    }
    st.file(U).rec().clear();
    Session s(glo::InsertRecord);
    EXPECT_FALSE(s.form.canClearPassword());
}

TEST_F(UserForm, ATypedPasswordAloneAsksNothingOnCancel) {
    handOver(2);
    const std::string before = passwordOf(2);
    Session s(glo::ChangeRecord);
    s.form.typePassword("otra99");
    s.form.press(MarkButton::InvertAll);
    // Neither the typed password nor the inverted marks count as a change that asks, and cancel
    // keeps both the hash and the rights.
    s.cancel();
    EXPECT_TRUE(s.closed());
    EXPECT_TRUE(st.messages().shown().empty());
    EXPECT_EQ(passwordOf(2), before);
    EXPECT_EQ(rights(), (Strings{"1:1", "1:4", "1:5", "1:6", "1:8", "2:4", "2:8", "3:5"}));
}

// ---- the marking buttons ----------------------------------------------------------------

TEST_F(UserForm, ASingleMarkMovesDownAndStaysOnTheLastRow) {
    handOver(3);  // holds door 5 only: stored order 1, 4, 8, 5, 6
    Session s(glo::ChangeRecord);
    // Row 4 is door 5, MEDICO's one mark: Invert clears it and moves to row 5; Mark on the last
    // row marks door 6 and stays, and a second Mark leaves it marked.
    s.form.rights()->rowChosen(4);
    s.form.press(MarkButton::Invert);
    EXPECT_EQ(s.selectedRow(), 5);
    s.form.press(MarkButton::Mark);
    EXPECT_EQ(s.selectedRow(), 5) << "the last row keeps the selection";
    s.form.press(MarkButton::Mark);
    EXPECT_EQ(s.shownMarks(), (Strings{"", "", "", "", "*"}));
    EXPECT_EQ(marked(), Strings{"6"});
}

TEST_F(UserForm, AllAtOnceAndTheSearchForMarks) {
    handOver(2);
    Session s(glo::ChangeRecord);
    s.form.rights()->rowChosen(4);
    // From CAJERO's marks on 4 and 8, InvertAll marks 1, 5 and 6 instead.
    s.form.press(MarkButton::InvertAll);
    EXPECT_EQ(s.shownMarks(), (Strings{"*", "", "", "*", "*"}));
    EXPECT_EQ(s.selectedRow(), 4) << "the selected row stays";
    s.form.press(MarkButton::InvertAll);
    EXPECT_EQ(marked(), (Strings{"4", "8"})) << "inverted twice: as before";

    s.form.press(MarkButton::Previous);  // from door 5: door 8 is marked
    EXPECT_EQ(s.selectedRow(), 3);
    // Previous then reaches row 2, door 4; a third press finds no mark above, keeps row 2 and
    // shows an exclamation with no title.
    s.form.press(MarkButton::Previous);
    EXPECT_EQ(s.selectedRow(), 2);
    s.form.press(MarkButton::Previous);
    EXPECT_EQ(s.selectedRow(), 2);
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().text, "There are no more tags above!");
    EXPECT_EQ(st.messages().last().title, "");
    EXPECT_EQ(st.messages().last().icon, rt::Icon::Exclamation);

    s.form.press(MarkButton::UnmarkAll);
    // With every mark cleared, Next finds none below and the selection stays at row 2; after
    // MarkAll it moves to row 3.
    s.form.press(MarkButton::Next);
    EXPECT_EQ(st.messages().last().text, "There are no more tags below!");
    EXPECT_EQ(s.selectedRow(), 2);
    s.form.press(MarkButton::MarkAll);
    EXPECT_EQ(s.shownMarks(), (Strings{"*", "*", "*", "*", "*"}));
    s.form.press(MarkButton::Next);
    EXPECT_EQ(s.selectedRow(), 3);
}

// ---- the users list ---------------------------------------------------------------------

class UsersList : public UserForm {
protected:
    void logOn(const std::string& name) {
        // The prompt answers with the name and an empty password, as the users added without one
        // hold; it is reset afterwards so no later logon reuses it.
        glo::setCredentialsPrompt([name](const std::string&) { return glo::Credentials{name, ""}; });
        Logon_();
        glo::setCredentialsPrompt({});
    }
    std::unique_ptr<sh::browse::BrowseLogic> open() {
        decl = sh::users::list();
        // The form is replaced by a counter that answers RequestCancelled, so a press that reaches
        // the form is only counted.
        decl.form = [this] {
            ++forms;
            GlobalResponse = glo::RequestCancelled;
        };
        auto b = std::make_unique<sh::browse::BrowseLogic>(decl);
        b->setPageSize(5);
        b->open();
        b->windowOpened();
        return b;
    }
    static Strings shownNumbers(const sh::browse::BrowseLogic& b) {
        Strings out;
        for (const auto& r : b.rows()) out.push_back(r.cells.at(0));
        return out;
    }

    sh::browse::BrowseDecl decl;
    int forms = 0;
};

TEST_F(UsersList, AUserWithoutTheRightToDoorOneIsRefusedAndTheListStaysAsItWas) {
    logOn("MEDICO");  // holds door 5 only
    auto b = open();
    b->rowChosen(2);
    const Strings before = shownNumbers(*b);
    // The rights are checked at each press: MEDICO lacks door 1, so no press reaches the form,
    // shows a message or moves the list.
    for (auto button : {sh::browse::Button::Insert, sh::browse::Button::Change, sh::browse::Button::Delete})
        b->press(button);
    EXPECT_EQ(forms, 0);
    EXPECT_EQ(shownNumbers(*b), before);
    EXPECT_EQ(b->current(), 2);
    EXPECT_TRUE(st.messages().shown().empty());
    EXPECT_EQ(users(), (Strings{"1|ADMINISTRADOR", "2|CAJERO", "3|MEDICO"}));

    logOn("ADMINISTRADOR");
    b->press(sh::browse::Button::Change);
    EXPECT_EQ(forms, 1);
}

TEST_F(UsersList, StoredOrderTextsAndThePopupWithItsEmptyItem) {
    addUser(0, "CERO");  // stored last, shown last
    auto b = open();
    EXPECT_EQ(shownNumbers(*b), (Strings{"   1", "   2", "   3", "   0"}));
    EXPECT_EQ(b->decl().caption, "Usuarios");
    EXPECT_FALSE(b->visible(sh::browse::Button::Select));
    // Items are separated by |, with - as a separator; with no rows, Cambiar and Borrrar gain a
    // leading ~, and the last item is ~ alone.
    EXPECT_EQ(b->popupText(), "Agregar|Cambiar|Borrrar|-|~");

    b.reset();
    for (int no : {0, 1, 2, 3}) {
        handOver(no);
        ASSERT_EQ(st.file(U).erase(), 0);
    }
    auto empty = open();
    EXPECT_EQ(empty->popupText(), "Agregar|~Cambiar|~Borrrar|-|~");
}

}  // namespace
}  // namespace users_test
