/*
 * Shows each message in a modal QMessageBox. makeMessageBox builds the box and maps each of its
 * buttons to a button value. QtMessageService::message runs the box and turns the pressed button
 * back into that value. ProgramMessages installs the service and a halt handler for a program's
 * lifetime, and undoes both in reverse order.
 */
#include "runtime/messages/qt_message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "runtime/process/halt.h"

namespace rt {

namespace {

// The view need not end in a null, so its length is passed explicitly.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageBox makeMessageBox(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton,
                          QWidget* parent) {
    MessageBox made{std::make_unique<QMessageBox>(parent), {}};
    QMessageBox& box = *made.box;
    box.setWindowTitle(q(title));
    // Plain text, so characters in the message are never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(q(displayText(text)));
    box.setIcon(qtIcon(icon));

    // One role for all keeps the buttons in button order instead of the platform's order.
    const auto offered = offeredButtons(buttons);
    const int chosenDefault = effectiveDefaultButton(buttons, defaultButton);
    for (int b : offered) {
        QPushButton* button = box.addButton(q(shownCaption(b)), QMessageBox::ActionRole);
        made.values[button] = b;
        if (b == chosenDefault) box.setDefaultButton(button);
        if (b == ButtonCancel || offered.size() == 1) box.setEscapeButton(button);
    }
    return made;
}

int QtMessageService::message(std::string_view text, std::string_view title, Icon icon, int buttons,
                              int defaultButton) {
    MessageBox made = makeMessageBox(text, title, icon, buttons, defaultButton, QApplication::activeWindow());
    made.box->exec();
    // A null clickedButton, when the box closed without a button, has no entry in the map, so the
    // answer is 0.
    auto it = made.values.find(made.box->clickedButton());
    return it == made.values.end() ? 0 : it->second;
}

void QtMessageService::beep() { QApplication::beep(); }

void QtMessageService::yieldOnce() { QCoreApplication::processEvents(); }

// service_ is declared before previous_, so it is already built when its address is installed.
ProgramMessages::ProgramMessages() : previous_(setMessageService(&service_)) {
    setHaltHandler([](int, std::string_view text) {
        if (!text.empty()) message(text, {}, Icon::Exclamation);
    });
}

ProgramMessages::~ProgramMessages() {
    // The halt handler goes first, so no halt can reach this service while it is being taken away.
    setHaltHandler({});
    setMessageService(previous_);
}

}  // namespace rt
