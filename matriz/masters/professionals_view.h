#pragma once
// Controls that stand in for a form's entry: the entry stays, hidden, as the field's value,
// so that the form stores it as it stores every entry.
// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/form_view.h"

class QLineEdit;
class QString;
class QWidget;

namespace matriz {

// Puts `w` where the field's entry was and hides the entry.
void replaceEntry(sh::browse::FormView& view, int field, QWidget* w);
// The entry takes the control's value and hands it to the form at once.
void setValue(QLineEdit* entry, const QString& value);

}  // namespace matriz
