#pragma once
// The small windows over codes on the screen (code_window.h holds what they do): the
// texts, one entry per code with its lookup button and name, the option box, the action
// buttons and the progress line.
#include <string>
#include <vector>

// The storage headers come before Qt's.
#include "factura/admin/code_window.h"
#include "runtime/window/procedure_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace factura::admin {

class CodeWindowView : public rt::ProcedureWindow {
public:
    explicit CodeWindowView(CodeWindowDecl decl, QWidget* parent = nullptr);
    CodeWindow& logic() { return logic_; }

    std::vector<QLineEdit*> entries;
    std::vector<QPushButton*> lookups;  // null for an entry without a lookup
    std::vector<QLabel*> names;
    std::vector<QPushButton*> actions;
    QLabel* progress = nullptr;

private:
    void act(const std::function<void()>& step);
    void showState();

    CodeWindow logic_;
    std::vector<QRadioButton*> radios_;
    bool showing_ = false;
};

void runCodeWindow(CodeWindowDecl decl);

// The word the administrator types to a question; empty when cancelled.
std::string typedAnswer(const std::string& question);

}  // namespace factura::admin
