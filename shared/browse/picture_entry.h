#pragma once
// The entry of a form field: it shows the field through its picture and takes back only
// what the picture can hold. A refused text is never changed in silence: the entry beeps,
// keeps what was typed selected and takes the focus back, and the field keeps its value.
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

private:
    const FormField& field_;
};

// The same for any line entry bound to a field.
bool commitEntry(QLineEdit* entry, rt::Record& record, const FormField& f);
// The picture the entry reads and shows the field through: none for a field taken as typed.
std::string_view entryPicture(const FormField& f);

}  // namespace sh::browse
