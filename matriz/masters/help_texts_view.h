#pragma once
// The question window in Qt: the question's entries, the list of its answers with its
// three buttons, "Aceptar" and "Cancelar". Every event goes to the question logic.
#include <functional>
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "matriz/masters/help_texts_form.h"
#include "runtime/window/procedure_window.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace matriz::help_texts {

class QuestionView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (QuestionForm::open returned true) by the caller.
    explicit QuestionView(std::unique_ptr<QuestionForm> logic, QWidget* parent = nullptr);
    ~QuestionView() override;

    QuestionForm& logic() { return *logic_; }
    QLineEdit* questionEntry() const { return question_; }
    QLineEdit* numberEntry() const { return number_; }
    QTableWidget* answerList() const { return list_; }
    QPushButton* answerButton(sh::browse::Button b) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void windowOpened() override;
    void windowActivated() override;
    bool mayClose() override;
    void windowClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool commit();
    void act(const std::function<void()>& step);
    void showState();
    void listKey(QKeyCombination key);
    int visibleRows() const;

    std::unique_ptr<QuestionForm> logic_;
    QLineEdit* question_ = nullptr;
    QLineEdit* number_ = nullptr;
    QTableWidget* list_ = nullptr;
    QPushButton* buttons_[3] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool busy_ = false;
    bool opened_ = false;
};

}  // namespace matriz::help_texts
