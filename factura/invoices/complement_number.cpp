/*
 * Asks for the number of the complement to generate, in a small prompt. complementNumberAccepted
 * allows 1 to 9 and shows the range message for anything else. WINNROCOMPLEMENTO prefills the
 * entry with the current number. While the check refuses, the prompt stays open with the text
 * selected. The number is written back only when exec returns 1.
 */
#include "factura/invoices/complement_number.h"

#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/picture.h"
// Qt after the storage headers.
#include "factura/run/billing_dialogs.h"

#include <QLineEdit>

namespace factura::invoices {

namespace {
constexpr const char* kPicture = "@n2b";
}  // namespace

bool complementNumberAccepted(long value) {
    if (value >= 1 && value <= 9) return true;
    rt::message(kComplementOutOfRange);
    return false;
}

void WINNROCOMPLEMENTO(int& number) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    PromptDialog d("COMPLEMENTO", {});
    QLineEdit* entry = d.addEntry(kComplementNumberPrompt, rt::format(long(number), kPicture));
    entry->setMaxLength(2);
    entry->setFocus();
    d.addButtons({"Continuar"});
    long typed = number;
    d.accepted = [&](int) {
        typed = long(rt::deformatNumber(entry->text().toStdString(), kPicture).toDouble());
        if (complementNumberAccepted(typed)) return true;
        entry->setFocus();
        entry->selectAll();
        return false;
    };
    if (d.exec() == 1) number = int(typed);
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace factura::invoices
