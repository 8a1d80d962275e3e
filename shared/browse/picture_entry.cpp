#include "shared/browse/picture_entry.h"

#include "runtime/messages/message_service.h"
#include "shared/browse/field_text.h"

namespace sh::browse {

PictureEntry::PictureEntry(const rt::Record& record, const FormField& field, QWidget* parent)
    : QLineEdit(parent), field_(field) {
    const int width = entryWidth(field.picture);
    if (width > 0) setMaxLength(width);
    if (isNumeric(record, field.field)) setAlignment(Qt::AlignRight);
    setToolTip(QString::fromStdString(field.tip));
    setStatusTip(QString::fromStdString(field.tip));
}

void PictureEntry::showValue(const rt::Record& record) {
    const QString text = QString::fromStdString(entryText(record, field_.field, entryPicture(field_)));
    setText(text);
}

bool PictureEntry::commit(rt::Record& record) { return commitEntry(this, record, field_); }

std::string_view entryPicture(const FormField& f) { return f.typedAsIs ? std::string_view() : f.picture; }

bool commitEntry(QLineEdit* entry, rt::Record& record, const FormField& f) {
    const std::string text = entry->text().toStdString();
    if (text == entryText(record, f.field, entryPicture(f))) return true;
    if (storeText(record, f.field, entryPicture(f), text)) return true;
    rt::beep();
    entry->setFocus();
    entry->selectAll();
    return false;
}

}  // namespace sh::browse
