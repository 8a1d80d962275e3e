#pragma once
// The Qt window of a form: an entry per declared field (with its lookup button and
// description), "Aceptar" and "Cancelar". The entries edit the file's record buffer
// through the form logic, which decides what is saved and when the window closes.
#include <functional>
#include <memory>
#include <vector>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/form_logic.h"
#include "shared/browse/picture_entry.h"
#include "runtime/window/procedure_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sh::browse {

class FormView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (FormLogic::open returned true) by the caller.
    explicit FormView(std::unique_ptr<FormLogic> logic, QWidget* parent = nullptr);
    ~FormView() override;

    FormLogic& logic() { return *logic_; }
    PictureEntry* entry(int field) const { return fields_.at(field).entry; }
    QLabel* description(int field) const { return fields_.at(field).description; }
    QPushButton* lookupButton(int field) const { return fields_.at(field).lookup; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void windowOpened() override;
    void windowActivated() override;
    bool mayClose() override;
    void windowClosed() override;
    void moveEvent(QMoveEvent* e) override;

private:
    struct FieldControls {
        QLabel* prompt = nullptr;
        PictureEntry* entry = nullptr;
        QPushButton* lookup = nullptr;
        QLabel* description = nullptr;
        QLabel* note = nullptr;
    };
    // An entry's text into the record; false (after a beep, the entry shown again and
    // focused) when the picture refuses it.
    bool commit(int field);
    bool commitAll();
    void act(const std::function<void()>& step);
    void showState();
    void focusAsked();
    void okPressed();

    std::unique_ptr<FormLogic> logic_;
    std::vector<FieldControls> fields_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool busy_ = false;
    bool opened_ = false;
};

// Closes the window once the present event is over, unless it has closed by then.
void closeSoon(rt::ProcedureWindow* window);

}  // namespace sh::browse
