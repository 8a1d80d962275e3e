// The help texts: editing offered only to holders of their door, one list row per question
// and answer, question numbering, a change opening the first answer, the delete that
// removes the first answer before the question, answers never deleted through their form,
// and the printout of one question.
#include <gtest/gtest.h>

#include <fstream>

#include "help_texts_support.h"
#include "masters_support.h"
#include "matriz/masters/help_texts.h"
#include "matriz/masters/help_texts_report.h"
#include "records/ayuda.h"
#include "records/ayuda_cuerpo.h"
#include "records/centros.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/text_dump.h"
#include "shared/files/checkopen.h"
// Qt after the storage headers.
#include "masters_qt.h"

#include <QLabel>
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QLineEdit>
#include <QPushButton>

namespace helptexts_test {
namespace {

using masters_test::FormScript;
using masters_test::FormSession;
using masters_test::Strings;
using sh::browse::BrowseLogic;
using sh::browse::Button;
using sh::browse::ListKey;
namespace ht = matriz::help_texts;
namespace fs = std::filesystem;

using QuestionScript = std::function<void(QuestionSession&)>;

// Wires the three declarations to scripted sessions. The list opens questions through questionForm
// and records printed numbers in `printed`. The question form opens answers through answerForm.
class HelpTexts : public masters_test::MasterWindows {
protected:
    HelpTexts() {
        // The question form calls back here whenever one of its answers is to be opened.
        question = ht::form([this] { answerForm(); });
        answer = ht::answerForm();
        answer.memory = {};
        // Printing only records the question number, so no report runs from the list tests.
        browse = ht::list([this] { questionForm(); }, [this](long n) { printed.push_back(n); });
    }

    // The question window, running the next queued script (none: the user cancels).
    void questionForm() {
        // Counts every call, so a test can tell whether a key or button reached the question
        // window at all.
        ++questionCalls;
        // Scripts are taken first in, first out. When none is queued, the user cancels.
        QuestionScript script = [](QuestionSession& s) { s.cancel(); };
        if (!questionScripts.empty()) {
            script = questionScripts.front();
            questionScripts.erase(questionScripts.begin());
        }
        QuestionSession s(question);
        // The script runs only if the window opened and was not closed right away.
        if (s.windowOpened() && !s.windowClosed()) script(s);
    }
    // The answer form as its procedure runs it: a delete is refused before any window.
    void answerForm() {
        // Each request is recorded, in order, before anything else, so tests can see which request
        // reached the answer form.
        answerRequests.push_back(GlobalRequest);
        // A delete goes straight to UPAYUDACUERPO and never opens a window.
        if (GlobalRequest == glo::DeleteRecord) {
            matriz::UPAYUDACUERPO();
            return;
        }
        FormScript script = [](FormSession& s) { s.cancel(); };
        if (!answerScripts.empty()) {
            script = answerScripts.front();
            answerScripts.erase(answerScripts.begin());
        }
        FormSession s(answer);
        if (s.windowOpened() && !s.windowClosed()) script(s);
    }

    void addQuestion(long n, const std::string& text) {
        add(rec::Ayuda(), [&](rt::Record& r) {
            r.set(A.ORDEN, n);
            r.set(A.CABEZAL, text);
        });
    }
    void addAnswer(long n, const std::string& text) {
        add(rec::AyudaCuerpo(), [&](rt::Record& r) {
            r.set(A1.ORDEN, n);
            r.set(A1.DESCRIPCION, text);
        });
    }
    // Both columns are read from the files themselves in key order, not from the list.
    Strings questions() { return column(rec::Ayuda(), A.KeyOrden, A.CABEZAL); }
    Strings answers() { return column(rec::AyudaCuerpo(), A1.KeyOrden, A1.DESCRIPCION); }
    static Strings cells(const BrowseLogic& b, std::size_t col) {
        Strings out;
        for (const auto& r : b.rows()) out.push_back(r.cells.at(col));
        return out;
    }
    static Strings cellsOf(const BrowseLogic& answerList) { return cells(answerList, 0); }
    // Each case of a table starts from files without help texts.
    void emptyHelpTexts() {
        // Empties both help-text files; empty() must return 0 for each. Users and access are left
        // as they are.
        for (const rt::FileDef* f : {static_cast<const rt::FileDef*>(&A), static_cast<const rt::FileDef*>(&A1)}) {
            rt::DataFile& file = st.file(*f);
            sh::OpenFiles held{&file};
            ASSERT_EQ(file.empty(), 0);
        }
    }
    // The messages shown since `from`.
    std::vector<rt::RecordedMessage> since(std::size_t from) {
        // Copies the recorded messages from index `from` to the end.
        const auto& all = st.messages().shown();
        return {all.begin() + std::ptrdiff_t(from), all.end()};
    }

    const rec::AyudaFile& A = rec::Ayuda();
    const rec::AyudaCuerpoFile& A1 = rec::AyudaCuerpo();
    sh::browse::FormDecl question{};
    sh::browse::FormDecl answer{};
    sh::browse::BrowseDecl browse;
    std::vector<QuestionScript> questionScripts;
    std::vector<FormScript> answerScripts;
    std::vector<long> answerRequests;
    std::vector<long> printed;
    int questionCalls = 0;
};

// ---- who may edit ---------------------------------------------------------------------

TEST_F(HelpTexts, OnlyHoldersOfTheDoorMayAddChangeOrDelete) {
    struct Case {
        const char* user;
        bool edits;
    };
    // "editor" in lower case edits just as "EDITOR" does.
    for (const Case c : {Case{"EDITOR", true}, Case{"LECTOR", false}, Case{"editor", true}}) {
        SCOPED_TRACE(c.user);
        emptyHelpTexts();
        // The door is stored only on the first call, while the user file is still empty. All three
        // cases therefore test the same EDITOR access.
        logOn(c.user, matriz::kHelpTextsDoor);
        addQuestion(1, "¿Cómo facturo?");
        addAnswer(1, "Desde el menú Facturación.");
        questionCalls = 0;
        printed.clear();

        auto b = open(browse);
        EXPECT_EQ(b->enabled(Button::Insert), c.edits);
        EXPECT_EQ(b->enabled(Button::Change), c.edits);
        EXPECT_EQ(b->enabled(Button::Delete), c.edits);
        EXPECT_FALSE(b->visible(Button::Select));
        // When editing is refused, each popup entry is prefixed with "~".
        EXPECT_EQ(b->popupText(), c.edits ? "&Agregar|&Cambiar|&Borrar" : "~&Agregar|~&Cambiar|~&Borrar");
        // The keys and the popup go through the same buttons.
        b->key(ListKey::Insert);
        b->key(ListKey::DoubleClick);
        b->popupChosen(2);
        EXPECT_EQ(questionCalls, c.edits ? 3 : 0);

        // Everyone reads, prints and leaves.
        b->pressExtra(0);
        // Printing is open to every user and passes the current row's question number.
        EXPECT_EQ(printed, std::vector<long>{1});
        b->press(Button::Exit);
        EXPECT_TRUE(b->closing());
        b.reset();
        // Closing the list leaves GlobalResponse at RequestCancelled.
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    }
}

TEST_F(HelpTexts, TheDoorComesWithTheBaseTables) {
    std::ifstream doors(fs::path(TARVIO_SOURCE_DIR) / "shell/basetables/Door_.csv");
    ASSERT_TRUE(doors);
    std::string line;
    bool found = false;
    while (std::getline(doors, line)) found = found || line.rfind(std::to_string(matriz::kHelpTextsDoor) + ",", 0) == 0;
    EXPECT_TRUE(found);
}

// ---- the list -------------------------------------------------------------------------

TEST_F(HelpTexts, ListsOneRowPerQuestionAndAnswer) {
    // Question 2 has no answers and answer 7 has no question, so neither is listed. The
    // 300-character answer is cut to 255 characters. Answers keep the order they were added within
    // their question.
    addQuestion(1, "Primera");
    addQuestion(2, "Sin respuestas");
    addQuestion(3, "Tercera");
    addAnswer(3, "c");
    addAnswer(1, "a");
    addAnswer(7, "sin pregunta");
    addAnswer(1, std::string(300, 'x'));

    auto b = open(browse, 0, 10);
    EXPECT_EQ(cells(*b, 0), (Strings{"Primera", "Primera", "Tercera"}));
    EXPECT_EQ(cells(*b, 2), (Strings{"a", std::string(255, 'x'), "c"}));
    EXPECT_EQ(shown(*b, A1.ORDEN), (Strings{"1", "1", "3"}));
    EXPECT_EQ(browse.columns[2].group, "RESPUESTA - SUGERENCIA");
}

// ---- the question form ----------------------------------------------------------------

TEST_F(HelpTexts, ANewQuestionIsListedOnceItHasAnAnswer) {
    logOn("EDITOR", matriz::kHelpTextsDoor);
    auto b = open(browse);

    // Saved without an answer: stored, not listed.
    questionScripts.push_back([&](QuestionSession& s) {
        EXPECT_EQ(s.form().caption(), "Agregando Ayuda");
        EXPECT_EQ(s.question(), 1);
        s.form().record().set(A.CABEZAL, "Sin respuesta todavía");
        s.ok();
    });
    b->press(Button::Insert);
    EXPECT_EQ(questions(), Strings{"Sin respuesta todavía"});
    EXPECT_TRUE(b->rows().empty());

    // With an answer added in the question window it is listed and highlighted.
    questionScripts.push_back([&](QuestionSession& s) {
        EXPECT_EQ(s.question(), 2);
        s.form().record().set(A.CABEZAL, "¿Cómo cambio de centro?");
        // Queued inside the question script and taken when the answers list's Insert is pressed.
        answerScripts.push_back([&](FormSession& f) {
            EXPECT_EQ(f.logic().caption(), "Agregando Registro");
            EXPECT_EQ(f.record().getLong(A1.ORDEN), 2) << "the answer points at its question";
            f.record().set(A1.DESCRIPCION, "Menú Archivo, 5. Cambio de Centro.");
            f.ok();
        });
        s.answers().press(Button::Insert);
        EXPECT_EQ(cellsOf(s.answers()), Strings{"Menú Archivo, 5. Cambio de Centro."});
        s.ok();
    });
    b->press(Button::Insert);
    EXPECT_EQ(cells(*b, 0), Strings{"¿Cómo cambio de centro?"});
    EXPECT_EQ(b->current(), 1);
}

TEST_F(HelpTexts, QuestionsAreNumberedAfterTheHighestInUse) {
    struct Case {
        std::vector<long> stored;
        long expected;
    };
    // Numbers follow the highest stored question and gaps are not reused. {} gives 1, {1,2,4,5}
    // gives 6 and {1,2,3,4} gives 5.
    for (const Case& c : {Case{{}, 1}, Case{{1, 2, 4, 5}, 6}, Case{{1, 2, 3, 4}, 5}}) {
        emptyHelpTexts();
        for (long n : c.stored) addQuestion(n, "Pregunta " + std::to_string(n));
        // Opened as an insert on a cleared record, the way UPDATEAYUDA is opened in the window
        // test.
        GlobalRequest = glo::InsertRecord;
        rt::fileOf(A).rec().clear();
        QuestionSession s(question);
        ASSERT_TRUE(s.windowOpened());
        EXPECT_EQ(s.question(), c.expected);
        // The question is stored from the start, so that answers can point at it; a
        // cancelled window takes it away again.
        EXPECT_EQ(questions().size(), c.stored.size() + 1);
        s.cancel();
        EXPECT_EQ(questions().size(), c.stored.size());
    }
}

TEST_F(HelpTexts, ChangingAQuestionOpensItsFirstAnswer) {
    logOn("EDITOR", matriz::kHelpTextsDoor);
    addQuestion(1, "Otra");
    addAnswer(1, "otra respuesta");
    addQuestion(2, "¿Cómo imprimo?");
    addAnswer(2, "primera");
    addAnswer(2, "segunda");
    auto b = open(browse);
    // Row 0 is question 1's only answer, so one line down reaches question 2's first answer.
    b->scroll(sh::browse::Scroll::LineDown);  // the first answer of question 2

    answerScripts.push_back([&](FormSession& f) {
        EXPECT_EQ(f.logic().caption(), "Modificando Registro");
        EXPECT_EQ(f.record().getString(A1.DESCRIPCION), "primera");
        f.record().set(A1.DESCRIPCION, "primera, corregida");
        f.ok();
    });
    questionScripts.push_back([&](QuestionSession& s) {
        EXPECT_EQ(s.form().caption(), "Ver Ayuda");
        // By the time the question script runs, one ChangeRecord is already recorded, so the first
        // answer was opened before the question window was handed over.
        EXPECT_EQ(answerRequests, std::vector<long>{glo::ChangeRecord}) << "opened at once";
        EXPECT_FALSE(s.answers().enabled(Button::Insert));
        EXPECT_TRUE(s.answers().enabled(Button::Change));
        EXPECT_FALSE(s.answers().enabled(Button::Delete));
        EXPECT_EQ(s.answers().popupText(), "~Agregar Respueta|Modificar Respuesta|~Borrar Respuesta");
        // The question window lists only the answers of its own question, with the corrected first
        // answer in place.
        EXPECT_EQ(cellsOf(s.answers()), (Strings{"primera, corregida", "segunda"})) << "only its own answers";
        s.form().record().set(A.CABEZAL, "¿Cómo imprimo un reporte?");
        s.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(questions(), (Strings{"Otra", "¿Cómo imprimo un reporte?"}));
    EXPECT_EQ(answers(), (Strings{"otra respuesta", "primera, corregida", "segunda"}));
}

TEST_F(HelpTexts, AnswersAreNeverDeletedThroughTheirForm) {
    addQuestion(1, "P");
    addAnswer(1, "R");
    // Question 1 already exists, so the new question is numbered 2, and the answer inserted here
    // points at it.
    GlobalRequest = glo::InsertRecord;
    rt::fileOf(A).rec().clear();
    QuestionSession s(question);
    ASSERT_TRUE(s.windowOpened());
    answerScripts.push_back([&](FormSession& f) {
        f.record().set(A1.DESCRIPCION, "nueva");
        f.ok();
    });
    s.answers().press(Button::Insert);
    s.answers().press(Button::Delete);

    // The delete reaches answerForm as a request but is refused by UPAYUDACUERPO.
    EXPECT_EQ(answerRequests, (std::vector<long>{glo::InsertRecord, glo::DeleteRecord}));
    EXPECT_EQ(st.messages().last().title, "Requerimiento inválido") << "warning 21";
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    // The file keeps both answers, while the question window lists only "nueva", the only answer
    // of question 2.
    EXPECT_EQ(answers(), (Strings{"R", "nueva"}));
    EXPECT_EQ(cellsOf(s.answers()), Strings{"nueva"});
    s.ok();
}

// ---- deleting from the list -----------------------------------------------------------

TEST_F(HelpTexts, DeleteAsksThenTakesTheFirstAnswerAndThenTheQuestion) {
    struct Case {
        const char* name;
        std::vector<std::string> storedAnswers;
        // The answers are queued in the order the messages appear.
        std::vector<int> answersToMessages;  // the question, then warning 32
        Strings questionsLeft, answersLeft;
    };
    // No keeps everything. Yes removes the first answer, and then removes the question only if no
    // answer is left. Cancelling warning 32 keeps the question, but the answer is already gone.
    const Case cases[] = {
        {"No keeps everything", {"única"}, {rt::ButtonNo}, {"Borrable"}, {"única"}},
        {"one answer: both go", {"única"}, {rt::ButtonYes, rt::ButtonOk}, {}, {}},
        {"two answers: the question stays",
         {"primera", "segunda"},
         {rt::ButtonYes, rt::ButtonOk},
         {"Borrable"},
         {"segunda"}},
        {"warning 32 cancelled: the answer is gone already",
         {"única"},
         {rt::ButtonYes, rt::ButtonCancel},
         {"Borrable"},
         {}},
    };
    logOn("EDITOR", matriz::kHelpTextsDoor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyHelpTexts();
        addQuestion(4, "Borrable");
        for (const auto& a : c.storedAnswers) addAnswer(4, a);
        auto b = open(browse);
        const std::size_t from = st.messages().shown().size();
        // All answers are queued before the press. The pendingAnswers check then proves each case
        // showed exactly as many answered messages as were queued; the No case never reaches
        // warning 32.
        for (int a : c.answersToMessages) st.messages().answer(a);

        b->press(Button::Delete);

        const auto shownNow = since(from);
        ASSERT_FALSE(shownNow.empty());
        const auto& asked = shownNow.front();
        EXPECT_EQ(asked.text, "Realmente desea elminar el registro seleccionado ?");
        EXPECT_EQ(asked.title, "ATENCIÓN !!!");
        EXPECT_EQ(asked.icon, rt::Icon::Exclamation);
        EXPECT_EQ(asked.buttons, rt::ButtonYes | rt::ButtonNo);
        EXPECT_EQ(asked.defaultButton, rt::ButtonYes);
        // The captions from the first comma onward must begin ",SI,NO,". For example,
        // "OK,SI,NO,..." gives ",SI,NO,..." and its first 7 characters are ",SI,NO,".
        EXPECT_EQ(asked.captions.substr(asked.captions.find(',')).substr(0, 7), ",SI,NO,") << asked.captions;
        EXPECT_TRUE(asked.beeped);
        EXPECT_EQ(st.messages().pendingAnswers(), 0u);
        EXPECT_EQ(questions(), c.questionsLeft);
        EXPECT_EQ(answers(), c.answersLeft);
        EXPECT_EQ(cells(*b, 2), c.answersLeft) << "the list shows what is left";
        // The list stays open in every case.
        EXPECT_FALSE(b->closing());
    }
}

TEST_F(HelpTexts, AFailedDeleteOfTheAnswerClosesTheList) {
    logOn("EDITOR", matriz::kHelpTextsDoor);
    addQuestion(1, "P");
    addAnswer(1, "R");
    auto b = open(browse);
    // The write to AyudaCuerpo is made to fail with FileSystemError.
    st.storage().failWrite("AyudaCuerpo", 1, rt::FileSystemError);
    st.messages().answer(rt::ButtonYes);

    b->press(Button::Delete);

    EXPECT_EQ(st.messages().last().text, "Error al eliminar Cuerpo del registro de ayuda seleccionado...");
    // After the failed answer delete, the list closes, the question is kept and the question
    // window is never opened.
    EXPECT_TRUE(b->closing());
    EXPECT_EQ(questionCalls, 0);
    EXPECT_EQ(questions(), Strings{"P"});
}

// ---- the printout ---------------------------------------------------------------------

class HelpPrintoutTest : public HelpTexts {
protected:
    // GLO::Cuenta 12 matches the stored centre's code, so the header can show its name. Answers of
    // questions 1 and 2 are interleaved, so the printout must pick out only those of its own
    // question.
    void SetUp() override {
        masters_test::application();
        GLO::Cuenta = 12;
        add(rec::Centros(), [](rt::Record& r) {
            r.set(rec::Centros().CODIGOCENTRO, 12);
            r.set(rec::Centros().NOMBREEST, "Centro de Diálisis del Sur");
        });
        addQuestion(1, "Otra pregunta");
        addAnswer(1, "No se imprime.");
        addQuestion(2, "¿Cómo genero la factura?");
        addAnswer(2, "Elija la cobertura y el período.");
        addAnswer(2, "Presione GENERA FACTURA.");
        addAnswer(1, "Tampoco se imprime.");
        addAnswer(2, "Revise el reporte antes de exportar.");
    }
    // Cuenta is reset so that later tests start without a centre.
    void TearDown() override { GLO::Cuenta = 0; }
};

TEST_F(HelpPrintoutTest, AQuestionWithThreeAnswersPrintsThreeDetails) {
    ht::HelpPrintout report(2);
    const rt::report::Document pages = previewed(report, report.layout(), st.messages());
    ASSERT_EQ(pages.pageCount(), 1);
    int details = 0;
    for (const auto& item : pages.pages()[0].items())
        if (const auto* t = std::get_if<rt::report::TextItem>(&item); t && t->wrap) ++details;
    EXPECT_EQ(details, 3);
    expectGolden("help_texts_printout.txt", rt::report::textDump(pages));

    const std::string text = pdfText(pages, st.folder() / "ayuda.pdf");
    for (const char* expected :
         {"Centro de Diálisis del Sur", "AYUDA OPERATIVA SISTEMA TARVIO", "TEMA:", "¿Cómo genero la factura?",
          "Elija la cobertura y el período.", "Presione GENERA FACTURA.", "Revise el reporte antes de exportar."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("No se imprime."), std::string::npos);
}

TEST_F(HelpPrintoutTest, WithoutTheCentreTheHeaderIsBlankAndAMissingQuestionPrintsNothing) {
    // No centre has code 99, so the header has no name. Question 5 does not exist, so its printout
    // is empty and leaves "Nothing to Preview.".
    GLO::Cuenta = 99;
    {
        ht::HelpPrintout report(2);
        const auto pages = previewed(report, report.layout(), st.messages());
        ASSERT_EQ(pages.pageCount(), 1);
        const auto dump = rt::report::textDump(pages);
        EXPECT_EQ(dump.find("Centro de Diálisis del Sur"), std::string::npos);
    }
    ht::HelpPrintout none(5);
    EXPECT_TRUE(previewed(none, none.layout(), st.messages()).empty());
    EXPECT_EQ(st.messages().last().text, "Nothing to Preview.");
}

TEST_F(HelpPrintoutTest, ALongAnswerRunsOnInFurtherDetails) {
    std::string longText;
    for (int i = 0; i < 120; ++i) longText += "Línea " + std::to_string(i) + " de una respuesta larga.\n";
    // The answer is stored before its question. The printout still finds the answer for question
    // 3.
    addAnswer(3, longText);
    addQuestion(3, "Larga");
    ht::HelpPrintout report(3);
    const auto pages = previewed(report, report.layout(), st.messages());
    EXPECT_EQ(pages.pageCount(), 3);
    const std::string text = pdfText(pages, st.folder() / "larga.pdf");
    // Checks the first line, the last line and two neighbouring lines in the middle. Text must not
    // be lost where the long answer runs on into further details and pages.
    for (const char* expected : {"Línea 0 de", "Línea 49 de", "Línea 50 de", "Línea 119 de"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(HelpTextLines, BreakAtBlanksAndAtTheirOwnLineBreaks) {
    struct Case {
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    // Cases: empty text gives no lines. A line breaks at the last blank that fits. A word longer
    // than the width is cut at the width, so "palabrademasiadolarga" becomes "palabradem". "\r\n"
    // and "\n" both break a line, an empty line between them is kept, and trailing breaks add
    // nothing. Width counts characters, not bytes, so "ñandú ñandú" fits in 11.
    const Case cases[] = {
        {"", 10, {}},
        {"corta", 10, {"corta"}},
        {"una linea que no entra", 10, {"una linea", "que no", "entra"}},
        {"palabrademasiadolarga ok", 10, {"palabradem", "asiadolarg", "a ok"}},
        {"uno\r\n\r\ndos\n\n", 10, {"uno", "", "dos"}},
        {"ñandú ñandú ñandú", 11, {"ñandú ñandú", "ñandú"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ht::wrapLines(c.text, c.width), c.lines) << c.text;
}

// ---- the windows ----------------------------------------------------------------------

TEST_F(HelpTexts, WindowsOpenWithTheirCaptions) {
    masters_test::application();
    // LECTOR holds no door, so the real window's Insert button must be disabled.
    logOn("LECTOR", matriz::kHelpTextsDoor);
    addQuestion(1, "P");
    addAnswer(1, "R");
    QString listCaption, printText;
    QStringList headings;
    bool insertEnabled = true;
    // Only the texts of visible labels are gathered as headings.
    masters_test::whenOpen<sh::browse::BrowseView>([&](sh::browse::BrowseView& w) {
        listCaption = w.windowTitle();
        for (auto* l : w.findChildren<QLabel*>())
            if (l->isVisible()) headings << l->text();
        printText = w.extraButton(0)->text();
        insertEnabled = w.button(Button::Insert)->isEnabled();
        w.button(Button::Exit)->click();
    });
    matriz::ABMAYUDAS();
    EXPECT_EQ(listCaption, "PREGUNTAS FRECUENTES");
    EXPECT_EQ(printText, "Imprimir");
    EXPECT_TRUE(headings.contains("RESPUESTA - SUGERENCIA")) << headings.join("|").toStdString();
    EXPECT_FALSE(insertEnabled);

    QString formCaption;
    QStringList answerButtons;
    masters_test::whenOpen<sh::browse::FormView>([&](sh::browse::FormView& w) {
        formCaption = w.windowTitle();
        for (auto* b : w.controls(ht::kAnswersField).childButtons) answerButtons << b->text();
        w.cancelButton()->click();
    });
    // Opened as an insert on a cleared record, then cancelled. The question stored on opening is
    // removed again, leaving only "P".
    GlobalRequest = glo::InsertRecord;
    rt::fileOf(A).rec().clear();
    matriz::UPDATEAYUDA();
    EXPECT_EQ(formCaption, "Agregando Ayuda");
    EXPECT_EQ(answerButtons, (QStringList{"Agregar Respueta", "Modificar Respuesta", "Borrar Respuesta"}));
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    EXPECT_EQ(questions(), Strings{"P"}) << "the cancelled question was taken away";
}

// IMPRIMEAYUDA asks its own preview question, worded differently from the DRI one. After Cancel,
// only that one message is shown.
TEST_F(HelpTexts, ThePrintoutAsksItsOwnPreviewQuestion) {
    st.messages().answer(rt::ButtonCancel);
    matriz::IMPRIMEAYUDA(1);
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().text, "Desea efectuar una vista Previa del reporte ?");
    EXPECT_EQ(st.messages().last().title, "Vista Previa");
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

}  // namespace
}  // namespace helptexts_test
