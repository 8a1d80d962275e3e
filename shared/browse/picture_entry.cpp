#include "shared/browse/picture_entry.h"

#include <QEvent>
#include <QPlainTextEdit>

#include "runtime/messages/message_service.h"
#include "shared/browse/field_text.h"

namespace sh::browse {

namespace {
// Wider than this a text is no longer typed on one line.
constexpr int kLineChars = 255;
}  // namespace

PictureEntry::PictureEntry(const rt::Record& record, const FormField& field, QWidget* parent)
    : QLineEdit(parent), field_(field) {
    const int width = entryWidth(field.picture);
    if (width > 0) setMaxLength(width);
    if (isNumeric(record, field.field)) setAlignment(Qt::AlignRight);
    setToolTip(QString::fromStdString(field.tip));
    setStatusTip(QString::fromStdString(field.tip));
    if (width > kLineChars && !isNumeric(record, field.field)) {
        memo_ = new QPlainTextEdit(parent);
        memo_->setTabChangesFocus(true);
        memo_->setToolTip(toolTip());
        memo_->setStatusTip(statusTip());
        const QFontMetrics m(memo_->font());
        memo_->setMinimumSize(60 * m.averageCharWidth(), 8 * m.lineSpacing());
        setFocusProxy(memo_);
        hide();
    }
}

QWidget* PictureEntry::control() { return memo_ ? static_cast<QWidget*>(memo_) : this; }

void PictureEntry::showValue(const rt::Record& record) {
    const QString text = QString::fromStdString(entryText(record, field_.field, entryPicture(field_)));
    setText(text);
    if (memo_ && memo_->toPlainText() != text) memo_->setPlainText(text);
}

bool PictureEntry::commit(rt::Record& record) {
    if (memo_) setText(memo_->toPlainText().left(maxLength()));
    return commitEntry(this, record, field_);
}

void PictureEntry::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (memo_ && e->type() == QEvent::EnabledChange) memo_->setEnabled(isEnabled());
}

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
