#include "matriz/masters/help_texts_form.h"

#include "matriz/masters/help_texts.h"
#include "records/ayuda.h"
#include "records/globals.h"

namespace matriz::help_texts {

QuestionForm::QuestionForm(const sh::browse::FormDecl& form, std::function<void()> answerForm)
    : form_(form),
      answerDecl_(
          answerList([this] { return question(); }, [this] { return form_.request(); }, std::move(answerForm))) {}

long QuestionForm::question() { return long(form_.record().getLong(rec::Ayuda().ORDEN)); }

bool QuestionForm::open() {
    if (!form_.open()) return false;
    // The list's own request is 0: it browses and edits the question's answers.
    GlobalRequest = 0;
    answers_.emplace(answerDecl_);
    answers_->open();
    return true;
}

void QuestionForm::windowOpened(int answerRows) {
    form_.windowOpened();
    if (form_.wantsClose()) return;
    answers_->setPageSize(answerRows);
    answers_->windowOpened();
    // Looking at a question opens its first answer for editing.
    if (form_.request() == glo::ChangeRecord) answers_->press(sh::browse::Button::Change);
}

}  // namespace matriz::help_texts
