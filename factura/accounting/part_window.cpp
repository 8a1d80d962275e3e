// The per-part posting window on the screen.
#include "factura/accounting/part_window.h"

#include "factura/accounting/posting_files.h"
#include "factura/run/billing_dialogs.h"
#include "matriz/insurers/accounting_files.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace factura::accounting {

namespace {

void run(Family family, long code, short coverage) {
    // run clears the request and response first. The local Answer's destructor then sets
    // GlobalResponse to cancelled on every return, so the caller reads "cancelled" however run
    // ends: an early return after a message, or the window closing.
    GlobalRequest = 0;
    GlobalResponse = 0;
    struct Answer {
        ~Answer() { GlobalResponse = glo::RequestCancelled; }
    } answer;
    if (rt::clip(GLO::PathSCont).empty()) {
        rt::message(kNoAccountingFolder);
        return;
    }
    const long today = rt::today();
    using namespace matriz::insurers;
    // Only the fiscal-year and third-party files are named here; a naming that does not finish
    // returns before any window.
    if (nameAccountingFiles(EjercisName | TercerosName, today) != Naming::Done) return;
    const long year = fiscalYearOfToday(today);
    // Both 0 (no fiscal year, already reported) and -1 (the file could not be read) end here,
    // before the window.
    if (year <= 0) return;
    namePostingFiles(year);

    const ChoiceTexts& texts = choiceTexts(family);
    PromptDialog d("CONTABILIZAR ...", {});
    d.addRadios(texts.prompt, {texts.separate, texts.single}, 0);
    d.addButtons({"Aceptar", "Cancelar"});
    // Any button other than 1 closes the window at once. Button 1 closes it only when acceptChoice
    // returns true, so a refused choice keeps the window open for another try.
    d.accepted = [&](int button) {
        return button != 1 || acceptChoice(family, code, coverage, d.radio(), year, postingDialogs());
    };
    d.exec();
}

}  // namespace

void WINIPAM(long code, short coverage) { run(Family::Apross, code, coverage); }
void WINPROFE(long code, short coverage) { run(Family::Profe, code, coverage); }
void WINRESTO(long code, short coverage) { run(Family::Resto, code, coverage); }

}  // namespace factura::accounting
