#pragma once
// The patient's first-dialysis date on the line being built, checked against the billed
// period, and DERIRUDFECHADIALISIS: abort the run or correct the date in PacModul.
#include <functional>
#include <string>

namespace factura {

// CAMBIAFECHAS: asks for a date in the billed period's month and returns it (NUEVAFECHA).
using AskDate = std::function<long(long period, long date, const std::string& caption)>;

// The "Ud Desea:" question with "Abortar" (its default, rt::ButtonAbort) and "Corregir"
// (rt::ButtonRetry); the button pressed, 0 when the box was closed without one.
int askAbortOrCorrect();

enum class DateFix {
    Kept,       // the question was closed without an answer: nothing changed
    Corrected,  // PacModul and the line carry the new date
    Abort,      // "Abortar", or the new date could not be written (its message shown)
};

// PacModul's and FacCue's records hold the patient's row and line.
DateFix DERIRUDFECHADIALISIS(long period, const AskDate& cambiaFechas);

// The first-dialysis check on FAC1:FECHAPRIMERADIALISIS: a missing date, then a date of
// another month (the year is not compared), each told and put to DERIRUDFECHADIALISIS.
DateFix checkFirstDialysis(long period, const AskDate& cambiaFechas);

}  // namespace factura
