#pragma once
// The question window's logic without a display: the question form with the list of its
// answers inside it. The answer list is a browse of its own over AyudaCuerpo, kept to the
// question's number, whose buttons call the answer form.
#include <functional>
#include <optional>

#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"

namespace matriz::help_texts {

class QuestionForm {
public:
    // `answerForm` is the answer form procedure the list calls.
    QuestionForm(const sh::browse::FormDecl& form, std::function<void()> answerForm);
    QuestionForm(const QuestionForm&) = delete;
    QuestionForm& operator=(const QuestionForm&) = delete;

    // Takes the request and opens the files; numbers a new question, runs a delete. False
    // when the form returns without opening its window.
    bool open();
    // The window is open: the form's opening steps and the list's first display; a change
    // opens the first answer for editing at once.
    void windowOpened(int answerRows);

    sh::browse::FormLogic& form() { return form_; }
    sh::browse::BrowseLogic& answers() { return *answers_; }
    // The question's number, as its record now holds it.
    long question();

private:
    sh::browse::FormLogic form_;
    sh::browse::BrowseDecl answerDecl_;
    // After the form: it goes first, so that the form's answer is the last one set.
    std::optional<sh::browse::BrowseLogic> answers_;
};

}  // namespace matriz::help_texts
