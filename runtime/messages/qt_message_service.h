#pragma once
// The message service of the programs: a modal QMessageBox on the GUI thread.
#include <map>
#include <memory>

#include "runtime/messages/message_service.h"

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace rt {

// The box a message is shown in, not yet shown, and the value of each of its buttons.
struct MessageBox {
    std::unique_ptr<QMessageBox> box;
    std::map<QAbstractButton*, int> values;
};
MessageBox makeMessageBox(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton,
                          QWidget* parent);

class QtMessageService : public MessageService {
public:
    // The buttons appear in button order with the captions in force. Escape presses
    // Cancel when it is offered, or the only button; otherwise the user has to choose.
    int message(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton) override;
    void beep() override;
    void yieldOnce() override;
};

// What each program installs at its start: this service for its messages, and a halt
// that shows its text in a message box before the program ends. Undone when it goes.
class ProgramMessages {
public:
    ProgramMessages();
    ~ProgramMessages();
    ProgramMessages(const ProgramMessages&) = delete;
    ProgramMessages& operator=(const ProgramMessages&) = delete;

private:
    QtMessageService service_;
    MessageService* previous_ = nullptr;
};

}  // namespace rt
