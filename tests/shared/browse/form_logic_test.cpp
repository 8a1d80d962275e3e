// The form window's logic: saving, the close questions, the numbering's retries, the
// read-only forms, the history key and lookups.
#include <gtest/gtest.h>

#include "code_table.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"

namespace browse_test {
namespace {

using sh::browse::CloseQuestion;
using Strings = std::vector<std::string>;

// This fixture runs the form under a given request and loads a stored record into the file's
// buffer. `opened` and `closedByItself` keep what the last call saw.
class Form : public CodeTable {
protected:
    // Calls the form as a browse does: the record in the buffer, the request set.
    void call(long request, const std::function<void(FormSession&)>& user = {}) {
        // The request goes into GlobalRequest before the session is built. VCRRequest is reset to
        // 0 so a value left by an earlier call does not carry into this one.
        GlobalRequest = request;
        VCRRequest = 0;
        // The session lives only within this call, so anything to be checked on the open window
        // has to be done inside `user`.
        FormSession s(form);
        opened = s.windowOpened();
        // The callback runs only on a window that opened and has not already closed itself. The
        // read-only form closes itself on requests 1 to 3, and then `user` is skipped.
        if (opened && !s.windowClosed() && user) user(s);
        // This is read after the callback, so it is true both when the form closed itself and when
        // the callback closed it.
        closedByItself = s.windowClosed();
    }
    // The record with this code is put in the buffer by reading it by KeyCodigo, then rereading it
    // at its position after watch. If either read does not return 0, the ASSERT reports it and the
    // rest of load is skipped.
    void load(int code) {
        f.rec().set(C.CODIGO, code);
        ASSERT_EQ(f.get(C.KeyCodigo), 0);
        f.watch();
        ASSERT_EQ(f.reget(f.position()), 0);
    }
    bool opened = false;
    bool closedByItself = false;
};

TEST_F(Form, CloseQuestionFollowsTheDeclaration) {
    // Each case pairs the declared close question with the answers queued for the boxes it raises,
    // whether the window ends up closed, and the boxes' titles.
    struct Case {
        CloseQuestion question;
        std::vector<int> answers;
        bool closes;
        std::string text;  // stored afterwards
        Strings titles;
    } cases[] = {
        {CloseQuestion::None, {}, true, "DNI", {}},
        {CloseQuestion::ConfirmCancel, {rt::ButtonNo}, false, "DNI", {"Cancelando actualización"}},
        {CloseQuestion::ConfirmCancel, {rt::ButtonYes}, true, "DNI", {"Cancelando actualización"}},
        {CloseQuestion::OfferSave, {rt::ButtonCancel}, false, "DNI", {"Actualización cancelada"}},
        {CloseQuestion::OfferSave, {rt::ButtonNo}, true, "DNI", {"Actualización cancelada"}},
        {CloseQuestion::OfferSave, {rt::ButtonYes}, true, "LE", {"Actualización cancelada"}},
    };
    // There is one stored record, code 1 with text DNI, and each case edits it to LE and then
    // closes with the box. Only OfferSave answered Yes saves, so that case alone stores LE and
    // answers 1. Every other case answers 2 and leaves DNI.
    add(1, "DNI");
    for (const auto& c : cases) {
        // The trace label is the question's value times 100 plus the first queued answer, or 0
        // when none is queued, so a failing case can be told apart.
        SCOPED_TRACE(int(c.question) * 100 + (c.answers.empty() ? 0 : c.answers[0]));
        form.closeQuestion = c.question;
        // Counting the boxes already shown lets the titles check below look only at the boxes this
        // case raised.
        const auto before = st.messages().shown().size();
        // The answers are queued before the call and are taken by the boxes shown during it.
        for (int a : c.answers) st.messages().answer(a);
        load(1);
        bool closed = false;
        call(glo::ChangeRecord, [&](FormSession& s) {
            s.record().set(C.TEXTO, "LE");
            s.closeBox();
            closed = s.windowClosed();
            if (!closed) s.logic().restoreHistory(0);  // leave it untouched again ...
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(stored(), Strings{c.text});
        Strings titles;
        // The titles are collected from the boxes this case added, in the order they were shown.
        for (auto i = before; i < st.messages().shown().size(); ++i) titles.push_back(st.messages().shown()[i].title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(GlobalResponse, c.text == "LE" ? 1 : 2);
        // When a case saved LE, the record is put back to DNI directly through the file, so the
        // next case starts from the same stored text.
        if (c.text == "LE") {
            load(1);
            f.rec().set(C.TEXTO, "DNI");
            ASSERT_EQ(f.put(), 0);
        }
    }
}

TEST_F(Form, CancelAnsweredNoKeepsTheFormOpenAsTyped) {
    add(1, "DNI");
    form.closeQuestion = CloseQuestion::ConfirmCancel;
    load(1);
    const auto before = st.messages().shown().size();
    // Only one answer is queued before the call. The Yes for the second cancel is queued inside
    // the callback, just before the box that takes it.
    st.messages().answer(rt::ButtonNo);
    bool closed = true;
    call(glo::ChangeRecord, [&](FormSession& s) {
        s.record().set(C.TEXTO, "LE");
        s.cancel();
        closed = s.windowClosed();
        EXPECT_EQ(st.messages().shown().size(), before + 1);  // asked once
        // The refused cancel leaves the typed LE in the buffer, and the logic no longer wants to
        // close.
        EXPECT_EQ(s.record().getString(C.TEXTO), "LE");
        EXPECT_FALSE(s.logic().wantsClose());
        st.messages().answer(rt::ButtonYes);
        s.cancel();
        EXPECT_TRUE(s.windowClosed());
    });
    // `closed` was sampled after the first cancel, so it stays false even though the second cancel
    // closed the window.
    EXPECT_FALSE(closed);
    EXPECT_EQ(st.messages().shown().size(), before + 2);
    // Neither cancel saved anything, so the file still holds DNI.
    EXPECT_EQ(stored(), Strings{"DNI"});
}

TEST_F(Form, FailedChangeOffersToRetryLeaveOrStay) {
    add(1, "DNI");
    int failures = 0;
    // While `failures` is above zero, this update rule counts it down and reports 1 without
    // writing. Otherwise it writes the buffer with put. With `failures` set to 1, the first ok of
    // each case fails and raises the error box once.
    form.rules.update = [&](int) {
        if (failures > 0) {
            --failures;
            return 1;
        }
        return f.put() == 0 ? 0 : 1;
    };
    struct Case {
        int answer;
        bool closes;
        long response;
        std::string stored;
    } cases[] = {{rt::ButtonYes, true, 1, "LE"}, {rt::ButtonNo, true, 2, "DNI"}, {rt::ButtonCancel, false, 2, "DNI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case first puts DNI back and reloads, so the LE saved by the Yes case does not
        // carry into the next one.
        load(1);
        f.rec().set(C.TEXTO, "DNI");
        ASSERT_EQ(f.put(), 0);
        load(1);
        failures = 1;
        const auto before = st.messages().shown().size();
        st.messages().answer(c.answer);
        bool closed = false;
        call(glo::ChangeRecord, [&](FormSession& s) {
            s.record().set(C.TEXTO, "LE");
            s.ok();
            closed = s.windowClosed();
            // The error box is the first box this case raised.
            EXPECT_EQ(titles().at(before), "Error Actualizando registro");
            if (!closed) {
                // A form that stays open hands the focus to field 0.
                EXPECT_EQ(s.logic().takeFocus(), 0);
                st.messages().answer(rt::ButtonNo);  // warning 33 on the way out
                s.cancel();
            }
        });
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(GlobalResponse, c.response);
        EXPECT_EQ(stored(), Strings{c.stored});
    }
}

TEST_F(Form, NumberingRetriesThreeTimesThenAsksWarning25) {
    add(1, "DNI");
    // Retry gives three more tries, the fourth add succeeds.
    for (int i = 0; i < 3; ++i) st.storage().failWrite("Codigos", 1, rt::FileSystemError);
    st.storage().failWrite("Codigos", 4, rt::FileSystemError);  // counted from the same start
    // A single Retry is queued, and after it only one error box appears in the titles below.
    st.messages().answer(rt::ButtonRetry);
    f.rec().clear();
    call(glo::InsertRecord, [&](FormSession& s) {
        // The numbering gave code 2, one past the stored code 1.
        EXPECT_EQ(s.record().getLong(C.CODIGO), 2);
        s.record().set(C.TEXTO, "LE");
        s.ok();
    });
    EXPECT_EQ(titles(), Strings{"Error de Auto Incremento"});
    EXPECT_EQ(stored(), (Strings{"DNI", "LE"}));

    // Cancel: the form returns without its window and adds nothing.
    st.storage().clearFaults();
    for (int i = 0; i < 3; ++i) st.storage().failWrite("Codigos", 1, rt::FileSystemError);
    st.messages().answer(rt::ButtonCancel);
    f.rec().clear();
    call(glo::InsertRecord);
    // Answered Cancel, the numbering failure stops the form before its window opens, and the
    // request ends cancelled.
    EXPECT_FALSE(opened);
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    // Codes 1 and 2 remain from the first part, and no third code was added.
    EXPECT_EQ(storedCodes(), (std::vector<int>{1, 2}));
}

TEST_F(Form, PlainInsertNamesTheFirstDuplicatedKeyInItsOrder) {
    add(1, "DNI");
    // Without numbering, the code is typed by hand, so duplicates of either key can be made.
    form.numbering.reset();
    struct Case {
        int code;
        std::string text;
        std::string named;
    } cases[] = {{1, "DNI", "COD:KeyCodigo"}, {2, "dni", "COD:KeyTexto"}, {1, "LE", "COD:KeyCodigo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        f.rec().clear();
        call(glo::InsertRecord, [&](FormSession& s) {
            s.record().set(C.CODIGO, c.code);
            s.record().set(C.TEXTO, c.text);
            s.ok();
            EXPECT_FALSE(s.windowClosed());
            EXPECT_EQ(st.messages().last().text,
                      "Agregando este registro se produce una duplicación para la clave: " + c.named);
            // A free code and a new text let the second ok succeed, which closes the window.
            s.record().set(C.CODIGO, 9);
            s.record().set(C.TEXTO, "OK" + std::to_string(c.code));
            s.ok();
            EXPECT_TRUE(s.windowClosed());
        });
        EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
        ASSERT_EQ(stored().size(), 2u);
        // Record 9 is erased so the next case again starts from the single stored record.
        f.rec().set(C.CODIGO, 9);
        ASSERT_EQ(f.get(C.KeyCodigo), 0);
        ASSERT_EQ(f.erase(), 0);
    }
    // Any other failure: warning 14, the form stays.
    st.storage().failWrite("Codigos", 1, rt::FileSystemError);
    f.rec().clear();
    call(glo::InsertRecord, [&](FormSession& s) {
        s.record().set(C.CODIGO, 5);
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().title, "Error Agregando registro");
        s.cancel();
    });
}

TEST_F(Form, ReadOnlyFormRefusesEditsAndOnlyKeepsHistory) {
    add(1, "DNI");
    form.readOnly = true;
    form.numbering.reset();
    // Requests 1, 2 and 3 each open and close at once with a box naming the refused edit: adding,
    // changing or deleting.
    for (long request : {1L, 2L, 3L}) {
        SCOPED_TRACE(request);
        load(1);
        call(request);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(closedByItself);
        EXPECT_EQ(st.messages().last().title, "Requerimiento inválido");
        EXPECT_NE(st.messages().last().text.find(request == 1   ? "agregar"
                                                 : request == 2 ? "cambiar"
                                                                : "borrar"),
                  std::string::npos);
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    }
    EXPECT_EQ(stored(), Strings{"DNI"});
    load(1);
    // Request 0 opens the form with no edit. Its ok does not close the window, and only cancel
    // does.
    call(0, [&](FormSession& s) {
        EXPECT_EQ(s.logic().caption(), "Update Records...");
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        s.cancel();
    });
    // The record shown is still kept as the form's history, with its text DNI.
    EXPECT_EQ(form.memory.history->getString(C.TEXTO), "DNI");
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

TEST_F(Form, CaptionLockedCodeAndBlankHistoryBeforeTheFirstSave) {
    add(1, "DNI");
    // Field 1 is locked on change, so it is disabled while changing and enabled while adding.
    form.fields[1].lockedOnChange = true;
    load(1);
    call(glo::ChangeRecord, [&](FormSession& s) {
        EXPECT_EQ(s.logic().caption(), "Modificando Registro");
        EXPECT_FALSE(s.logic().fieldEnabled(1));
        EXPECT_TRUE(s.logic().fieldEnabled(0));
        // No record has been saved by the form yet, so the history keys bring back blank values:
        // empty text for field 0 and code 0 for field 1.
        s.historyKey(0);
        EXPECT_EQ(s.record().getString(C.TEXTO), "");
        s.historyKey(1);
        EXPECT_EQ(s.record().getLong(C.CODIGO), 0);
        st.messages().answer(rt::ButtonNo);
        s.cancel();
    });
    f.rec().clear();
    call(glo::InsertRecord, [&](FormSession& s) {
        EXPECT_EQ(s.logic().caption(), "Agregando Registro");
        EXPECT_TRUE(s.logic().fieldEnabled(1));
        s.cancel();
    });
}

TEST_F(Form, OpensWhereItFirstOpenedInTheRun) {
    f.rec().clear();
    call(glo::InsertRecord, [&](FormSession& s) {
        int x = 0, y = 0;
        // On the first open in the run, placement reports false and leaves x and y as they were.
        EXPECT_FALSE(s.logic().placement(x, y));
        s.logic().placed(40, 50);
        s.logic().moved(90, 90);  // not recorded: the form does not track moves
        s.cancel();
    });
    f.rec().clear();
    call(glo::InsertRecord, [&](FormSession& s) {
        int x = 0, y = 0;
        // The second open is placed at 40,50 from placed, not at 90,90 from moved.
        ASSERT_TRUE(s.logic().placement(x, y));
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 50);
        s.cancel();
    });
}

// A form with a looked-up field: the code of another code table.
struct Refs : rt::FileDef {
    Refs() : FileDef("Refs", "REF") {}
    rt::Fld NUMERO = shortField("NUMERO");
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Key KeyNumero = key("KeyNumero", {NUMERO});
};
// One static instance, so the DataFile and the form's field all use the same declaration.
const Refs& refs() {
    static const Refs r;
    return r;
}

TEST_F(Form, LookupFieldReadsTheRelatedRecordOrCallsThePicker) {
    add(1, "DNI");
    add(2, "LE");
    rt::DataFile& rf = st.file(refs());
    // heldRefs keeps the Refs file open while the form works on it.
    sh::OpenFiles heldRefs{&rf};
    sh::browse::FormDecl refForm;
    refForm.file = &refs();
    refForm.numbering = sh::browse::Numbering{refs().KeyNumero, refs().NUMERO};
    refForm.fields = {sh::browse::FormField{"Codigo:", refs().CODIGO, "@n2b"}};
    std::vector<long> pickerRequests;
    Strings taken;
    int pick = 0;  // what the picker picks (0: cancelled)
    refForm.fields[0].lookup =
        sh::browse::Lookup{&C, C.KeyCodigo, C.CODIGO, C.TEXTO, [&] {
                               pickerRequests.push_back(GlobalRequest);
                               GlobalRequest = 0;
                               if (pick) {
                                   f.rec().set(C.CODIGO, pick);
                                   (void)f.get(C.KeyCodigo);  // a pick not on file leaves the buffer as typed
                               }
                               GlobalResponse = pick ? 1 : 2;
                           }};
    // This is called each time the form takes a related record, and it records that record's text
    // from the code table's buffer.
    refForm.fields[0].lookup->taken = [&](sh::browse::FormLogic&) { taken.push_back(f.rec().getString(C.TEXTO)); };
    rf.rec().clear();
    GlobalRequest = glo::InsertRecord;
    FormSession s(refForm);
    auto& logic = s.logic();
    // Before any code is typed, the field has no description.
    EXPECT_FALSE(logic.description(0));

    // A known code is read, the picker is not called.
    s.record().set(refs().CODIGO, 2);
    logic.lookupAccepted(0);
    EXPECT_TRUE(pickerRequests.empty());
    EXPECT_EQ(logic.description(0).value_or("-"), "LE");

    // An unknown one calls the picker with request 4; a cancelled pick puts the focus back.
    s.record().set(refs().CODIGO, 7);
    logic.lookupAccepted(0);
    EXPECT_EQ(pickerRequests, std::vector<long>{4});
    EXPECT_EQ(logic.takeFocus(), 0);
    pick = 1;
    // With pick 1, accepting the still unknown 7 calls the picker a second time, and the picked
    // code 1 replaces 7 in the field.
    logic.lookupAccepted(0);
    EXPECT_EQ(s.record().getLong(refs().CODIGO), 1);
    EXPECT_EQ(logic.description(0).value_or("-"), "DNI");

    // The lookup button calls the picker at once; cancelled, it clears the field.
    logic.lookupButton(0);
    // The button calls the picker without reading the field first, making the third call.
    EXPECT_EQ(pickerRequests.size(), 3u);
    pick = 0;
    logic.lookupButton(0);
    // A cancelled pick from the button sets the code to 0 and removes the description.
    EXPECT_EQ(s.record().getLong(refs().CODIGO), 0);
    EXPECT_FALSE(logic.description(0));
    s.cancel();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    // The form heard of each record the value came from: read, picked, picked by button.
    EXPECT_EQ(taken, (Strings{"LE", "DNI", "DNI"}));
}

}  // namespace
}  // namespace browse_test
