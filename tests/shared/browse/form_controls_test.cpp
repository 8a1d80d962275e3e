// The control kinds of a form declaration through the form logic, without a display: what
// each control shows of the record and what the user's choice writes back, the state
// rules, tabs, child lists and fields named by their handle.
#include <gtest/gtest.h>

#include "form_controls.h"
#include "runtime/errors.h"

namespace browse_test {
namespace {

using namespace sh::browse;

// The three codes give TIPO's drop list three choices: LE, DNI and CI.
class Controls : public FormControls {
protected:
    Controls() {
        add(1, "LE");
        add(2, "DNI");
        add(3, "CI");
    }
    // Turns a field handle into its index in the declaration, the form the FormLogic calls take.
    int at(rt::Fld f) const { return cardForm.indexOf(f); }
};

TEST_F(Controls, EachKindShowsTheRecordAndWritesTheUsersChoiceBack) {
    // An insert request, so ok stores a new card that storedCard(7) can read back.
    GlobalRequest = glo::InsertRecord;
    cardFile.rec().clear();
    cardFile.rec().set(K.CODIGO, 7);
    cardFile.rec().set(K.SEXO, 2);
    cardFile.rec().set(K.MARCA, "S");
    cardFile.rec().set(K.TIPO, "DNI");
    cardFile.rec().set(K.CLASE, "B");
    cardFile.rec().set(K.NOTA, "dos\nlineas");
    cardFile.rec().set(K.FOTO, "retrato.png");
    FormSession s(cardForm);
    FormLogic& f = s.logic();
    // Record -> control.
    EXPECT_EQ(f.radioChosen(at(K.SEXO)), 1);
    EXPECT_TRUE(f.checked(at(K.MARCA)));
    ASSERT_EQ(f.choices(at(K.TIPO)).size(), 3u);  // read from the file, sorted by text
    EXPECT_EQ(f.choices(at(K.TIPO))[0].text, "CI");
    EXPECT_EQ(f.dropChosen(at(K.TIPO)), 1);
    EXPECT_EQ(f.dropChosen(at(K.CLASE)), 1);
    EXPECT_EQ(f.memoText(at(K.NOTA)), "dos\nlineas");
    EXPECT_EQ(f.pictureName(at(K.FOTO)), "retrato.png");
    EXPECT_EQ(f.shownText(7), "7 - DNI");

    // Control -> record.
    f.radioClicked(at(K.SEXO), 0);
    f.checkClicked(at(K.MARCA), false);
    EXPECT_TRUE(f.dropAccepted(at(K.TIPO), "LE"));
    EXPECT_TRUE(f.dropAccepted(at(K.CLASE), "Alta"));  // the text shown, the value stored
    EXPECT_TRUE(f.memoEdited(at(K.NOTA), "tres\nlineas"));
    EXPECT_EQ(f.radioChosen(at(K.SEXO)), 0);
    EXPECT_FALSE(f.checked(at(K.MARCA)));
    EXPECT_EQ(f.shownText(7), "7 - LE");
    // A button runs its step: here, a field relabelled.
    EXPECT_EQ(f.prompt(at(K.CODIGO)), "Codigo:");
    // Index 8 is the relabel button, whose accepted step changes CODIGO's prompt.
    f.fieldAccepted(8);
    EXPECT_EQ(f.prompt(at(K.CODIGO)), "Número:");
    s.ok();
    ASSERT_TRUE(s.windowClosed());
    const rt::Record r = storedCard(7);
    EXPECT_EQ(r.getLong(K.SEXO), 1);
    EXPECT_EQ(r.getString(K.MARCA), "N");
    EXPECT_EQ(r.getString(K.TIPO), "LE");
    EXPECT_EQ(r.getString(K.CLASE), "A");
    EXPECT_EQ(r.getString(K.NOTA), "tres\nlineas");
}

// SEXO 7 and TIPO "PAS" match no choice, so their controls show -1.
TEST_F(Controls, ValuesOutsideTheChoicesShowNoneAndAreNeverWritten) {
    GlobalRequest = glo::InsertRecord;
    cardFile.rec().clear();
    cardFile.rec().set(K.SEXO, 7);
    cardFile.rec().set(K.TIPO, "PAS");
    FormSession s(cardForm);
    FormLogic& f = s.logic();
    EXPECT_EQ(f.radioChosen(at(K.SEXO)), -1);
    EXPECT_FALSE(f.checked(at(K.MARCA)));  // blank is neither "S" ...
    EXPECT_EQ(f.dropChosen(at(K.TIPO)), -1);
    f.takeFocus();
    // A drop text naming no choice is refused. The record keeps "PAS", and, as the next takeFocus
    // shows, the focus goes to the list.
    EXPECT_FALSE(f.dropAccepted(at(K.TIPO), "PASAPORTE"));
    EXPECT_EQ(f.takeFocus(), at(K.TIPO));  // the focus stays on the list
    EXPECT_EQ(s.record().getString(K.TIPO), "PAS");
    // A memo takes no more than its picture holds.
    EXPECT_FALSE(f.memoEdited(at(K.NOTA), "trece letras!"));
    EXPECT_EQ(s.record().getString(K.NOTA), "trece letras");
}

TEST_F(Controls, StateRulesAndTabsDecideWhatIsEnabledAndShown) {
    // The rules are set on the shared declaration before any session, so each case's session reads
    // them. Only the request, SEXO and CLASE change between cases.
    cardForm[K.CODIGO].enabledIf = [](const FormLogic& f) { return f.request() == glo::InsertRecord; };
    cardForm[K.MARCA].visibleIf = [this](const FormLogic& f) { return f.record().getLong(K.SEXO) == 2; };
    cardForm.tabs[1].visibleIf = [this](const FormLogic& f) { return f.record().getString(K.CLASE) != "B"; };
    struct Case {
        long request;
        int sex;
        const char* kind;
        bool codeEnabled, markShown, otherTab;
    } cases[] = {
        {glo::InsertRecord, 1, "A", true, false, true},
        {glo::ChangeRecord, 2, "A", false, true, true},
        {glo::ChangeRecord, 2, "B", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.request) + c.kind);
        GlobalRequest = c.request;
        cardFile.rec().clear();
        cardFile.rec().set(K.SEXO, c.sex);
        cardFile.rec().set(K.CLASE, c.kind);
        FormSession s(cardForm);
        EXPECT_EQ(s.logic().fieldEnabled(at(K.CODIGO)), c.codeEnabled);
        EXPECT_EQ(s.logic().fieldVisible(at(K.MARCA)), c.markShown);
        EXPECT_EQ(s.logic().tabVisible(1), c.otherTab);
        // NOTA has no rule of its own; it sits in tab "Otros", index 1.
        EXPECT_EQ(s.logic().fieldVisible(at(K.NOTA)), c.otherTab);  // with its tab
        EXPECT_TRUE(s.logic().fieldVisible(at(K.TIPO)));
        // Each session is closed before the next case opens a new one.
        s.cancel();
    }
}

TEST_F(Controls, ChildListFollowsTheRecordAndItsButtonsReachItsRows) {
    bool accepted = false;
    cardForm[K.CODIGO].accepted = [&](FormLogic&) { accepted = true; };
    GlobalRequest = glo::InsertRecord;
    cardFile.rec().clear();
    cardFile.rec().set(K.CODIGO, 4);
    FormSession s(cardForm);
    // The child list is the declaration's last field.
    const int list = int(cardForm.fields.size()) - 1;
    ASSERT_NE(s.logic().childRows(list), nullptr);
    EXPECT_EQ(child.followed, std::vector<std::string>{"4"});  // as the window opened
    s.record().set(K.CODIGO, 5);
    // Accepting the changed code runs its own accepted step and makes the list follow the new code
    // "5".
    s.logic().fieldAccepted(at(K.CODIGO));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(child.followed.back(), "5");
    s.logic().childButton(list, 2);
    child.addShown = false;
    // With addShown false, ScriptedRows reports button 0 hidden, so only the press on button 2 is
    // recorded.
    s.logic().childButton(list, 0);  // hidden: does nothing
    EXPECT_EQ(child.pressed, std::vector<int>{2});
    s.cancel();
}

TEST_F(Controls, FieldsAreNamedByTheirHandle) {
    // The heading, the button and the list all leave their handle at its default, yet indexOf
    // finds none of them for Fld{}.
    EXPECT_EQ(cardForm.indexOf(K.NOTA), 5);
    EXPECT_EQ(&cardForm[K.NOTA], &cardForm.fields[5]);
    // The child list has no field: no handle names it.
    EXPECT_EQ(cardForm.indexOf(rt::Fld{}), -1);
    EXPECT_THROW(cardForm[rt::Fld{}], std::out_of_range);
}

TEST_F(Controls, AnEntryOfATextLongerThanALineIsAMemo) {
    struct Case {
        rt::Fld field;
        const char* picture;
        Control declared, drawn;
    };
    const Case cases[] = {
        {K.NOTA, "@s256", Control::Entry, Control::Memo},
        {K.NOTA, "@s255", Control::Entry, Control::Entry},
        {K.CODIGO, "@n_300", Control::Entry, Control::Entry},  // a number stays on its line
        {K.TIPO, "@s300", Control::DropList, Control::DropList},
    };
    // A string Entry wider than 255 is drawn as a Memo. A number of any width, and any declared
    // kind other than Entry, stays as declared.
    for (const Case& c : cases) {
        FormDecl d;
        d.file = &K;
        FormField f{"", c.field, c.picture};
        f.control = c.declared;
        d.fields = {f};
        // control() is read from an unopened FormLogic, so drawing a kind needs no session or
        // record.
        const FormLogic form(d);
        EXPECT_EQ(form.control(0), c.drawn) << c.picture;
    }
}

// Check boxes, radios and drop lists over numbers: the record holds a number, the control
// names it as a text ("1"), and a decimal shows as "1.00" - one value all the same.
TEST_F(Controls, ChoicesOverNumberFieldsShowTheStoredValue) {
    struct Flags : rt::FileDef {
        Flags() : FileDef("Banderas", "BAN") {}
        rt::Fld CODIGO = shortField("CODIGO");
        rt::Fld DECIMAL = decimalField("DECIMAL", 7, 2);
        rt::Fld BYTE = byteField("BYTE");
        rt::Fld REAL = realField("REAL");
        rt::Fld LONG = longField("LONG");
        rt::Key KeyCodigo = key("KeyCodigo", {CODIGO});
    };
    static const Flags F;
    rt::DataFile& file = st.file(F);
    sh::OpenFiles held{&file};
    struct Case {
        rt::Fld field;
        Control control;
        const char* picture;
    };
    const Case cases[] = {
        {F.DECIMAL, Control::Check, ""},        {F.DECIMAL, Control::Check, "@n7.2"},
        {F.BYTE, Control::Check, ""},           {F.REAL, Control::Check, ""},
        {F.LONG, Control::Check, "@n3"},        {F.DECIMAL, Control::Radios, ""},
        {F.DECIMAL, Control::DropList, "@n7.2"}, {F.REAL, Control::Radios, "@n4.1"},
    };
    // Each case starts from a cleared record, which shows as choice "0". Choosing "1" must store
    // the number 1 for every field kind. Setting 2 matches no choice: a check shows unchecked (0),
    // and radios and drops show -1, so shown() + 1 is 0.
    for (const Case& c : cases) {
        // &c - cases is the case's index, named in any failure.
        SCOPED_TRACE("case " + std::to_string(&c - cases) + " \"" + c.picture + "\"");
        FormDecl d;
        d.file = &F;
        FormField x{"", c.field, c.picture};
        x.control = c.control;
        x.choices = {{"No", "0"}, {"Si", "1"}};
        d.fields = {x};
        GlobalRequest = glo::InsertRecord;
        file.rec().clear();
        FormSession s(d);
        FormLogic& f = s.logic();
        const auto shown = [&] { return c.control == Control::Check ? int(f.checked(0))
                                        : c.control == Control::Radios ? f.radioChosen(0)
                                                                      : f.dropChosen(0); };
        EXPECT_EQ(shown(), 0);
        if (c.control == Control::Check)
            f.checkClicked(0, true);
        else if (c.control == Control::Radios)
            f.radioClicked(0, 1);
        else
            ASSERT_TRUE(f.dropAccepted(0, "Si"));
        EXPECT_EQ(f.record().getDecimal(c.field), rt::Decimal(1));
        EXPECT_EQ(shown(), 1) << "the value just stored shows";
        f.record().set(c.field, 2);
        EXPECT_EQ(c.control == Control::Check ? shown() : shown() + 1, 0) << "a value of no choice shows none";
        s.cancel();
    }
}

// Before the checks the session has run the open step, during which the failing loadChoices made
// the form close cancelled on its own.
TEST_F(Controls, AChoiceListThatCannotBeReadClosesTheForm) {
    // The form's own reading of the list warned and gave up: the form closes cancelled.
    cardForm[K.TIPO].loadChoices = [](std::vector<std::string>&) { return false; };
    GlobalRequest = glo::InsertRecord;
    cardFile.rec().clear();
    FormSession s(cardForm);
    EXPECT_TRUE(s.windowClosed());
    EXPECT_EQ(s.logic().response(), glo::RequestCancelled);
}

}  // namespace
}  // namespace browse_test
