#include "matriz/masters/help_texts.h"

#include "companions/global/logon.h"
#include "records/ayuda.h"
#include "records/ayuda_cuerpo.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/browse_rows.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"
#include "shared/warnings/standard_warning.h"

namespace matriz {

namespace help_texts {

namespace {

using namespace sh::browse;

const rec::AyudaFile& AYU() { return rec::Ayuda(); }
const rec::AyudaCuerpoFile& AYU1() { return rec::AyudaCuerpo(); }

// An answer as the lists show it: its first 255 characters.
std::string listedText(const std::string& text) { return std::string(rt::cut(text, 255)); }

// The question with this number, read apart from Ayuda's record buffer.
std::optional<std::string> questionText(long number) {
    rt::FileCursor c(rt::fileOf(AYU()));
    c.rec().set(AYU().ORDEN, number);
    if (c.get(AYU().KeyOrden) != 0) return std::nullopt;
    return c.rec().getString(AYU().CABEZAL);
}

// "&Borrar" asks first, then deletes the question's first answer; the question itself
// goes through its form, whose link rule refuses it while other answers remain.
bool deleteFirstAnswer() {
    rt::beep();
    rt::setButtonCaptions(",SI,NO,,,,,");
    const int answer = rt::message("Realmente desea elminar el registro seleccionado ?", "ATENCIÓN !!!",
                                   rt::Icon::Exclamation, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    if (answer != rt::ButtonYes) return false;
    auto& answers = rt::fileOf(AYU1());
    rt::FileCursor first(answers);
    first.rec().set(AYU1().ORDEN, answers.rec().getLong(AYU1().ORDEN));
    if (first.get(AYU1().KeyOrden) != 0 || first.erase() != 0) {
        rt::message("Error al eliminar Cuerpo del registro de ayuda seleccionado...");
        throw rt::EndWindow{};
    }
    return true;
}

// The question form gets the highlighted row's question in Ayuda's record buffer.
void callQuestionForm(const std::function<void()>& questionForm) {
    auto& questions = rt::fileOf(AYU());
    questions.rec().clear();
    if (GlobalRequest != glo::InsertRecord) {
        questions.rec().set(AYU().ORDEN, rt::fileOf(AYU1()).rec().getLong(AYU1().ORDEN));
        questions.watch();
        if (questions.get(AYU().KeyOrden) != 0) {
            // Deleted meanwhile by another station: nothing left to show.
            GlobalRequest = 0;
            GlobalResponse = glo::RequestCancelled;
            return;
        }
    }
    if (questionForm) questionForm();
}

}  // namespace

BrowseDecl list(std::function<void()> questionForm, std::function<void(long)> print) {
    BrowseDecl d;
    d.file = &AYU1();
    d.caption = "PREGUNTAS FRECUENTES";
    d.hasSelectButton = false;
    d.otherFiles = {&AYU()};
    // The answers in their question's order; one row per question and answer, so a
    // question without answers is not listed (nor an answer without its question).
    d.orders = {Order{{}, AYU1().KeyOrden}};
    d.filter = [](const rt::Record& r) { return questionText(r.getLong(AYU1().ORDEN)).has_value(); };
    d.columns = {
        // Computed texts: the pictures give their columns the width of the field.
        Column{"Pregunta",
               {},
               [](const rt::Record& r) { return questionText(r.getLong(AYU1().ORDEN)).value_or(""); },
               "@s50"},
        Column{"", AYU1().ORDEN, {}, "@n7"},
        Column{"Descripcion",
               {},
               [](const rt::Record& r) { return listedText(r.getString(AYU1().DESCRIPCION)); },
               "@s60",
               0,
               Align::Default,
               "RESPUESTA - SUGERENCIA"},
        Column{"Orden", AYU1().ORDEN, {}, "@n7"},
    };
    d.offers = [](long request) { return ChkPass_(kHelpTextsDoor, std::uint8_t(request)) != 0; };
    d.rights = [](long request) { return request != glo::DeleteRecord || deleteFirstAnswer(); };
    d.form = [questionForm] { callQuestionForm(questionForm); };
    d.extraButtons = {ExtraButton{"Imprimir", [print](BrowseLogic& b) {
                                      if (print) print(b.file().rec().getLong(AYU1().ORDEN));
                                  }}};
    return d;
}

FormDecl form(std::function<void()> answerForm) {
    FormDecl f;
    f.file = &AYU();
    f.caption = "Ayuda";
    f.insertCaption = "Agregando Ayuda";
    f.changeCaption = "Ver Ayuda";
    FormField number{"Nro.", AYU().ORDEN, "@n7"};
    number.enabledIf = [](const FormLogic&) { return false; };  // the form numbers the question itself
    number.history = false;
    FormField answers;
    answers.control = Control::ChildList;
    answers.history = false;
    const BrowseDecl shape = answerList({}, {}, {});
    answers.childList = browseChild("", shape, [answerForm](FormLogic& question) {
        return answerList([&question] { return long(question.record().getLong(AYU().ORDEN)); },
                          [&question] { return question.request(); }, answerForm);
    });
    f.fields = {FormField{"Pregunta", AYU().CABEZAL, "@s50"}, number, answers};
    f.otherFiles = {&AYU1()};
    f.numbering = Numbering{AYU().KeyOrden, AYU().ORDEN};
    f.uniqueKeys = {AYU().KeyOrden, AYU().KeyCabezal};
    f.rules = sh::links::rulesOf(AYU());
    f.closeQuestion = CloseQuestion::None;
    // Looking at a question opens its first answer for editing.
    f.onOpen = [](FormLogic& question) {
        if (question.request() == glo::ChangeRecord) question.childButton(kAnswersField, int(Button::Change));
        return true;
    };
    return f;
}

sh::browse::BrowseLogic* answersOf(sh::browse::FormLogic& question) {
    auto* rows = dynamic_cast<BrowseRows*>(question.childRows(kAnswersField));
    return rows ? rows->browse() : nullptr;
}

BrowseDecl answerList(std::function<long()> question, std::function<long()> request, std::function<void()> answerForm) {
    BrowseDecl d;
    d.file = &AYU1();
    d.caption = "Respuestas";
    d.hasSelectButton = false;
    d.orders = {Order{{}, AYU1().KeyOrden}};
    d.filter = [question](const rt::Record& r) { return r.getLong(AYU1().ORDEN) == question(); };
    d.columns = {
        Column{"Respuesta (Suferencia) :",
               {},
               [](const rt::Record& r) { return listedText(r.getString(AYU1().DESCRIPCION)); }},
        Column{"Orden", AYU1().ORDEN, {}, "@n7"},
    };
    d.labels.insert = "Agregar Respueta";
    d.labels.change = "Modificar Respuesta";
    d.labels.erase = "Borrar Respuesta";
    // Looking at a question, only its answers' texts may be changed.
    d.offers = [request](long r) { return request() != glo::ChangeRecord || r == glo::ChangeRecord; };
    d.form = [question, answerForm] {
        if (GlobalRequest == glo::InsertRecord) rt::fileOf(AYU1()).rec().set(AYU1().ORDEN, question());
        if (answerForm) answerForm();
    };
    return d;
}

const FormDecl& answerForm() {
    static const FormDecl d = [] {
        FormDecl f;
        f.file = &AYU1();
        f.caption = "Respuesta / Sugerencia";
        FormField text{"Respuesta / Sugerencia:", AYU1().DESCRIPCION, "@s5000"};
        text.control = Control::Memo;
        text.lines = 8;
        f.fields = {FormField{"Orden:", AYU1().ORDEN, "@n7"}, text};
        f.rules = sh::links::rulesOf(AYU1());
        f.closeQuestion = CloseQuestion::None;
        return f;
    }();
    return d;
}

}  // namespace help_texts

void ABMAYUDAS() { sh::browse::runBrowse(help_texts::list(UPDATEAYUDA, IMPRIMEAYUDA)); }

void UPDATEAYUDA() {
    static const sh::browse::FormDecl question = help_texts::form(UPAYUDACUERPO);
    sh::browse::runForm(question);
}

void UPAYUDACUERPO() {
    if (GlobalRequest == glo::DeleteRecord) {
        // Answers go only with the browse's delete of their question.
        GlobalRequest = 0;
        sh::STANDARDWARNING(21);
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    sh::browse::runForm(help_texts::answerForm());
}

}  // namespace matriz
