#pragma once
// The help texts: numbered questions (Ayuda) with their answers (AyudaCuerpo). Everyone
// reads and prints them in "PREGUNTAS FRECUENTES"; adding, changing and deleting is
// offered only to users who hold the help-texts door.
//
// Each procedure opens its window as the browse machinery does (inside the frame, or
// modal over its caller) and answers through GlobalRequest/GlobalResponse and the files'
// record buffers. The declarations behind them are here for the tests, built around the
// procedures they call so that a test can put its own in their place.
#include <functional>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace sh::browse {
class BrowseLogic;
class FormLogic;
}  // namespace sh::browse

namespace matriz {

// The door whose holders may edit the help texts ("Preguntas Frecuentes" in Door_).
inline constexpr short kHelpTextsDoor = 9;

void ABMAYUDAS();
// The question form with the list of its answers; request in GlobalRequest, the question
// in Ayuda's record buffer.
void UPDATEAYUDA();
// The answer form; request in GlobalRequest, the answer in AyudaCuerpo's record buffer.
// Answers are never deleted here.
void UPAYUDACUERPO();
// Prints question ORDEN with its answers.
void IMPRIMEAYUDA(long ORDEN);

namespace help_texts {

// The list: one row per question and answer, in question order.
sh::browse::BrowseDecl list(std::function<void()> questionForm, std::function<void(long)> print);
// The question form with the list of its answers (answerList()), whose buttons call
// `answerForm`; a change opens the first answer at once.
sh::browse::FormDecl form(std::function<void()> answerForm);
// The fields of the question form, in order.
enum QuestionField { kQuestionField, kNumberField, kAnswersField };
// The answer list inside an open question form.
sh::browse::BrowseLogic* answersOf(sh::browse::FormLogic& question);
// The answers of the question now in Ayuda's record buffer. `request` is the question
// form's: a change offers only "Modificar Respuesta".
sh::browse::BrowseDecl answerList(std::function<long()> question, std::function<long()> request,
                                  std::function<void()> answerForm);
const sh::browse::FormDecl& answerForm();

}  // namespace help_texts

}  // namespace matriz
