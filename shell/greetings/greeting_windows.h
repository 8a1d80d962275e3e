#pragma once
// The start-up's greeting windows: the three birthday windows and WINTIPS. Each is modal
// and returns when the user closes it.
#include <QDialog>

#include "shell/greetings/birthdays.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace sh {

class Tips;

// WINFELIZCUMPLE (today), WINPREFELIZCUMPLE (tomorrow), WINCUMPLEATRASADO (yesterday):
// no buttons and no timer; the user closes it.
class BirthdayWindow : public QDialog {
    Q_OBJECT
public:
    BirthdayWindow(Greeting group, const BirthdayGroup& people, QWidget* parent = nullptr);
};

// WINTIPS, "   Sabía Ud ?".
class TipsWindow : public QDialog {
    Q_OBJECT
public:
    TipsWindow(Tips& tips, QWidget* parent = nullptr);
    bool doNotShowAgain() const;

private:
    void display(const Tips& tips);

    QLineEdit* heading_;
    QPlainTextEdit* text_;
    QCheckBox* never_;
};

// Shows the group's window and waits for it.
void showBirthdayWindow(Greeting group, const BirthdayGroup& people, QWidget* parent);
// WINTIPS: the window over a random topic; leaving applies the check box.
void WINTIPS(QWidget* parent);

}  // namespace sh
