#pragma once
// Alerted keys: the keys a procedure takes over from a control. An alerted key goes to
// the procedure's handler instead of the control.
#include <functional>
#include <set>

#include <QKeyCombination>
#include <QObject>
#include <QString>

class QWidget;

namespace rt {

class KeyAlerts : public QObject {
    Q_OBJECT
public:
    // `text` is what the key types (empty for keys that type nothing).
    using Handler = std::function<void(QKeyCombination key, const QString& text)>;

    KeyAlerts(QWidget* control, Handler handler);

    void alert(QKeyCombination key) { keys_.insert(key.toCombined()); }
    // Every key that types a character (no Ctrl or Alt held) is alerted too.
    void alertTyping(bool on = true) { typing_ = on; }
    bool isAlerted(QKeyCombination key, const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
    std::set<int> keys_;
    bool typing_ = false;
};

}  // namespace rt
