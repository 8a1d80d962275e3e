#pragma once
// The entry of a form field: it shows the field through its picture and takes back only
// what the picture can hold. Nothing is refused in silence: a keystroke the picture can never
// take beeps and tells in the frame's status bar what the entry takes; a refused text beeps,
// keeps what was typed selected, takes the focus back and names the entry, and the field
// keeps its value.
// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/form_declaration.h"

#include <QLineEdit>

namespace sh::browse {

class PictureEntry : public QLineEdit {
    Q_OBJECT
public:
    PictureEntry(const rt::Record& record, const FormField& field, QWidget* parent = nullptr);

    // The field's value, as the entry shows it.
    void showValue(const rt::Record& record);
    // The typed text into the field; false (refused as above) when the picture cannot hold it.
    bool commit(rt::Record& record);

    // Wide enough for what its picture holds, up to a comfortable reading width.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    const FormField& field_;
};

// Beeps and tells, beside the entry and in the frame's status bar, what went wrong.
void tellRefusal(QLineEdit* entry, const std::string& text);

// The same for any line entry bound to a field.
bool commitEntry(QLineEdit* entry, rt::Record& record, const FormField& f);
// What a full entry says when one more character is typed.
std::string fullEntryText(int chars);
// The picture the entry reads and shows the field through: none for a field taken as typed.
std::string_view entryPicture(const FormField& f);

}  // namespace sh::browse
