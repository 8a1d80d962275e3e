#pragma once
// What every window of a program of the system shows around its own contents: the system's
// icon in place of the toolkit's, and no borrowed title. A window or message the system
// leaves without a caption shows none, instead of the program file's name.
#include <QIcon>
#include <QObject>

namespace rt {

// The system's own icon, drawn here: no icon file of the platform is shipped.
QIcon programIcon();

// For the program's lifetime: sets the icon and blanks the caption of every top-level
// window shown without one.
class ProgramLook : public QObject {
public:
    ProgramLook();
    ~ProgramLook() override;
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace rt
