/*
 * Filters the key presses of one control. A press that isAlerted accepts goes to the handler and
 * is consumed, so the control never gets it; any other press passes on. Keypad Enter becomes
 * Return and the keypad flag is dropped, so an alerted Return also catches keypad Enter.
 */
#include "runtime/window/key_alerts.h"

#include <QKeyEvent>
#include <QWidget>

namespace rt {

KeyAlerts::KeyAlerts(QWidget* control, Handler handler) : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
}

bool KeyAlerts::isAlerted(QKeyCombination key, const QString& text) const {
    // The keypad's Enter counts as Enter.
    if (key.key() == Qt::Key_Enter)
        key = QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, Qt::Key_Return);
    const auto mods = key.keyboardModifiers() & ~Qt::KeypadModifier;
    if (keys_.count(QKeyCombination(mods, key.key()).toCombined())) return true;
    // Typing counts only for a press that types something with neither Ctrl nor Alt held, and its
    // first character must be printable.
    if (!typing_ || text.isEmpty() || (mods & (Qt::ControlModifier | Qt::AltModifier))) return false;
    return text.at(0).isPrint();
}

bool KeyAlerts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (isAlerted(k->keyCombination(), k->text())) {
            QKeyCombination key = k->keyCombination();
            if (key.key() == Qt::Key_Enter)
                key = QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, Qt::Key_Return);
            // The handler gets the same normalised key that was matched.
            handler_(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()), k->text());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rt
