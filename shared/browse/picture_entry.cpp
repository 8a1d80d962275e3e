/*
 * A line entry bound to a form field: the constructor bounds its length by both the field's
 * storage and the picture's width, right-aligns numeric fields and masks secret ones. Each
 * keystroke is checked against the picture before Qt's own handling, and commit goes through
 * commitEntry, which stores the text only when it changed. Refusals on both paths go through
 * tellRefusal. The FormField is held by reference, so it must outlive the entry.
 */
#include "shared/browse/picture_entry.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolTip>

#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/status_line.h"
#include "shared/browse/field_text.h"

namespace sh::browse {

PictureEntry::PictureEntry(const rt::Record& record, const FormField& field, QWidget* parent)
    : QLineEdit(parent), field_(field) {
    // Bounded by the field as well: a longer text would be cut when stored.
    int limit = entryLimit(record, field.field, entryPicture(field));
    // When both limits are set the smaller wins: a storage limit of 30 and a picture 10 wide give
    // 10. A storage limit of 0 with that picture also gives 10.
    if (const int width = entryWidth(field.picture); width > 0) limit = limit > 0 ? std::min(limit, width) : width;
    // With no limit at all, QLineEdit keeps its own default maximum length.
    if (limit > 0) setMaxLength(limit);
    if (isNumeric(record, field.field)) setAlignment(Qt::AlignRight);
    if (field.masked) setEchoMode(QLineEdit::Password);
    setToolTip(QString::fromStdString(field.tip));
    setStatusTip(QString::fromStdString(field.tip));
}

QSize PictureEntry::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    const int chars = entryWidth(entryPicture(field_));
    // A field with no picture width, or one taken as typed, keeps Qt's default hint.
    if (chars <= 0) return hint;
    // The default hint is seventeen x's wide; a name of fifty letters needs more than that.
    constexpr int kDefaultChars = 17;
    constexpr int kReadingChars = 40;
    // The padding is the frame and margins: the default width less seventeen 'x's. The width then
    // grows to hold up to forty average characters, so a picture of 50 counts as 40.
    const int padding = hint.width() - kDefaultChars * fontMetrics().horizontalAdvance(QLatin1Char('x'));
    hint.setWidth(std::max(hint.width(), padding + std::min(chars, kReadingChars) * fontMetrics().averageCharWidth()));
    return hint;
}

void PictureEntry::showValue(const rt::Record& record) {
    const QString text = QString::fromStdString(entryText(record, field_.field, entryPicture(field_)));
    setText(text);
}

bool PictureEntry::commit(rt::Record& record) { return commitEntry(this, record, field_); }

void PictureEntry::keyPressEvent(QKeyEvent* e) {
    const QString typed = e->text();
    // Keys with Control, Alt or Meta go straight to QLineEdit, so its shortcuts still work.
    const bool control = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!control && !typed.isEmpty() && !isReadOnly()) {
        // A key that removes or moves (Backspace, Delete: 0x7F on X11) types nothing.
        const auto typesNothing = [](char32_t c) { return c < 0x20 || c == 0x7F; };
        // One character the picture never takes refuses the whole keystroke, and accepting the
        // event stops it from going any further.
        for (const char32_t c : typed.toUcs4()) {
            if (typesNothing(c) || mayType(entryPicture(field_), c)) continue;
            tellRefusal(this, pictureInWords(entryPicture(field_)));
            e->accept();
            return;
        }
        // A full entry takes no more: said, not swallowed.
        if (!typesNothing(typed.front().unicode()) && !hasSelectedText() && text().size() >= maxLength()) {
            tellRefusal(this, fullEntryText(maxLength()));
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// It always beeps. An empty text only beeps, and a text is also shown as a tooltip just below the
// entry's left edge.
void tellRefusal(QLineEdit* entry, const std::string& text) {
    rt::beep();
    if (text.empty()) return;
    const QString shown = QString::fromStdString(text);
    rt::showStatus(entry, shown);
    QToolTip::showText(entry->mapToGlobal(QPoint(0, entry->height())), shown, entry);
}

std::string fullEntryText(int chars) { return "Este dato admite hasta " + std::to_string(chars) + " caracteres"; }

// The view points into the field's own picture, so it lives as long as the FormField.
std::string_view entryPicture(const FormField& f) { return f.typedAsIs ? std::string_view() : f.picture; }

bool commitEntry(QLineEdit* entry, rt::Record& record, const FormField& f) {
    const std::string text = entry->text().toStdString();
    // An unchanged text returns true without storing, so a value the picture shows differently is
    // not written back.
    if (text == entryText(record, f.field, entryPicture(f))) return true;
    if (storeText(record, f.field, entryPicture(f), text)) return true;
    // The subject is the prompt with its '&' marks removed and trailing colons and blanks dropped:
    // "&Nombre: " gives "Nombre" in quotes. An empty prompt falls back to a generic subject.
    std::string said = std::string(rt::clip(f.prompt));
    std::erase(said, '&');
    while (!said.empty() && (said.back() == ':' || said.back() == ' ')) said.pop_back();
    said = (said.empty() ? std::string("Este dato") : "\"" + said + "\"") + " no admite \"" + text + "\"";
    if (const std::string words = pictureInWords(entryPicture(f)); !words.empty()) said += ": " + words;
    tellRefusal(entry, said);
    // The focus and the selection go back to the entry so the person can retype, and the caller
    // gets false.
    entry->setFocus();
    entry->selectAll();
    return false;
}

}  // namespace sh::browse
