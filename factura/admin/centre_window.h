#pragma once
// The small windows that act on centre codes (the purge and the copy of a centre): fixed
// texts, one entry per centre code, the action buttons and a line of progress. What the
// buttons do lives in the display-free routines they call.
#include <functional>
#include <string>
#include <vector>

// The storage headers come before Qt's.
#include "runtime/window/procedure_window.h"

class QLabel;
class QLineEdit;

namespace factura::admin {

struct CentreWindowDecl {
    std::string caption;
    std::vector<std::string> texts;
    std::vector<std::string> codePrompts;  // one entry per centre code
    std::string progressPrompt;
    // An option box under the entries: its prompt, its radios (text and value) and the value
    // chosen as it opens; the value goes after the codes.
    std::string choicePrompt;
    std::vector<std::pair<std::string, short>> choices;
    short chosen = 0;
    struct Action {
        std::string text;
        // The codes typed, in the entries' order; `progress` shows a count.
        std::function<void(const std::vector<short>& codes, const std::function<void(long)>& progress)> run;
    };
    std::vector<Action> actions;
};

class CentreWindow : public rt::ProcedureWindow {
public:
    explicit CentreWindow(CentreWindowDecl decl, QWidget* parent = nullptr);
    std::vector<QLineEdit*> entries;
    QLabel* progress = nullptr;

private:
    CentreWindowDecl decl_;
};

void runCentreWindow(CentreWindowDecl decl);

// The word the administrator types to a question; empty when cancelled.
std::string typedAnswer(const std::string& question);

}  // namespace factura::admin
