#pragma once
// The user form on screen: the heading, number and name, the password group, the rights
// list with its eight marking buttons, "&Aceptar" and "&Cancelar". Every event goes to
// the form's logic (user_form.h); the window only shows its state.
//
// Hand-written, not a form declaration: the password entry must never reach the record
// buffer (every control of the form view stands for a record field, and the form keeps
// copies of its record), and the marking buttons work on door marks beside the record.
#include <array>
#include <functional>
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "runtime/window/procedure_window.h"
#include "shell/users/user_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sh::users {

class UserFormView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (UserForm::open returned true) by the caller.
    explicit UserFormView(std::unique_ptr<UserForm> logic, QWidget* parent = nullptr);
    ~UserFormView() override;

    UserForm& logic() { return *logic_; }
    QLineEdit* entry(int field) const { return entries_.at(field); }
    QLineEdit* passwordEntry() const { return password_; }
    QCheckBox* clearPasswordBox() const { return clear_; }
    QTableWidget* rightsList() const { return list_; }
    QPushButton* markButton(MarkButton b) const { return marks_.at(static_cast<int>(b)); }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The rows the rights list shows at its present height.
    int visibleRows() const;

protected:
    void windowOpened() override;
    void windowActivated() override;
    void windowResized() override;
    bool mayClose() override;
    void windowClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool commit(int field);
    bool commitAll();
    void act(const std::function<void()>& step);
    void showState();
    void focusAsked();

    std::unique_ptr<UserForm> logic_;
    std::array<QLineEdit*, 2> entries_{};
    QLineEdit* password_ = nullptr;
    QCheckBox* clear_ = nullptr;
    QTableWidget* list_ = nullptr;
    std::array<QPushButton*, 8> marks_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool busy_ = false;
    bool opened_ = false;
};

}  // namespace sh::users
