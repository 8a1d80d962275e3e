#pragma once
#include <optional>
#include <string>
// The Qt window of a form: a control per declared field (entries by picture, radios,
// check boxes, drop lists, memos, pictures and child lists), in group boxes and tabs as
// declared, with "Aceptar" and "Cancelar". The controls edit the file's record buffer
// through the form logic, which decides what is saved and when the window closes.
#include <functional>
#include <memory>
#include <vector>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "runtime/window/procedure_window.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/picture_entry.h"
#include "shared/widgets/window_resizer.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace sh::browse {

// The widgets standing for one field; only those of its control kind are made.
struct FieldControls {
    QLabel* prompt = nullptr;
    QWidget* control = nullptr;  // the kind's own widget, whatever it is
    PictureEntry* entry = nullptr;
    QGroupBox* box = nullptr;            // the group box the field stands in
    std::optional<std::string> shown{};  // the field's value the entry last showed
    QButtonGroup* radios = nullptr;
    QCheckBox* check = nullptr;
    QComboBox* drop = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLabel* picture = nullptr;
    QPushButton* button = nullptr;
    QLabel* text = nullptr;
    QTableWidget* child = nullptr;
    std::vector<QPushButton*> childButtons{};
    QPushButton* lookup = nullptr;
    QLabel* description = nullptr;
    QLabel* note = nullptr;
};

class FormView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // The logic has been opened (FormLogic::open returned true) by the caller.
    explicit FormView(std::unique_ptr<FormLogic> logic, QWidget* parent = nullptr);
    ~FormView() override;

    FormLogic& logic() { return *logic_; }
    const FieldControls& controls(int field) const { return fields_.at(field); }
    const FieldControls& controls(rt::Fld f) const { return fields_.at(logic_->index(f)); }
    PictureEntry* entry(int field) const { return fields_.at(field).entry; }
    QLabel* description(int field) const { return fields_.at(field).description; }
    QPushButton* lookupButton(int field) const { return fields_.at(field).lookup; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QTabWidget* tabs() const { return tabs_; }

protected:
    void windowOpened() override;
    void windowActivated() override;
    void windowResized() override;
    bool mayClose() override;
    void windowClosed() override;
    void moveEvent(QMoveEvent* e) override;

private:
    // The widgets of field i, connected to the logic; the one place a control is made.
    void makeControl(int i, QWidget* parent);
    void makeEntry(int i, QWidget* parent);
    // A child list's right-click menu and, for rows that come a page at a time, its paging.
    void makeChildPaging(int i);
    // The paged child lists learn how many rows they show.
    void pageChildren();
    // An entry's text into the record; false (after a beep, the entry shown again and
    // focused) when the picture refuses it.
    bool commit(int field);
    bool commitAll();
    void act(const std::function<void()>& step);
    void showState();
    void showField(int i);
    void focusAsked();
    // Shows the tab page holding `control`, if one does.
    void showPageOf(QWidget* control);
    void okPressed();

    std::unique_ptr<FormLogic> logic_;
    std::vector<FieldControls> fields_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool busy_ = false;
    bool opened_ = false;
    bool showing_ = false;
    ResizerState resizer_;
};

// Closes the window once the present event is over, unless it has closed by then.
void closeSoon(rt::ProcedureWindow* window);

}  // namespace sh::browse
