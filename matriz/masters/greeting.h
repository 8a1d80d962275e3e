#pragma once
// The greeting picture: "Fondo.jpg" of the data folder shown for a minute in a window
// without a caption, closed earlier by any click. No procedure of the system calls it.
#include <filesystem>

#include "runtime/window/procedure_window.h"

class QLabel;
class QTimer;

namespace matriz {

// Leaves GlobalResponse at 2.
void WINNAVIDAD();

namespace greeting {

inline constexpr int kShownHundredths = 6000;

// The picture's file: the data folder, trailing blanks removed, and "Fondo.jpg".
std::filesystem::path picturePath();

class GreetingWindow : public rt::ProcedureWindow {
    Q_OBJECT
public:
    // `hundredths`: how long the picture stays, in hundredths of a second.
    explicit GreetingWindow(int hundredths = kShownHundredths, QWidget* parent = nullptr);

    QLabel* picture() const { return picture_; }
    QTimer* timer() const { return timer_; }

protected:
    void windowOpened() override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QLabel* picture_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace greeting

}  // namespace matriz
