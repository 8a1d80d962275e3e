#pragma once
// The patient's first-dialysis date on the line being built, checked against the billed
// period, and DERIRUDFECHADIALISIS: abort the run or correct the date in PacModul.
// PacModul's and FacCue's records hold the patient's row and line.
#include "factura/run/run_frame.h"

namespace factura {

// The "Ud Desea:" question with "Abortar" (its default, rt::ButtonAbort) and "Corregir"
// (rt::ButtonRetry); the button pressed, 0 when the box was closed without one.
int askAbortOrCorrect();

// "Abortar" ends the run; "Corregir" asks for the date (CAMBIAFECHAS) and writes it into
// PacModul and the line; a box closed without an answer changes nothing.
void DERIRUDFECHADIALISIS(RunFrame& frame);

// The spec of an engine that may call DERIRUDFECHADIALISIS: PacModul joins its files, so
// that a corrected date is written inside its run.
EngineSpec correctsFirstDialysis(EngineSpec spec);

// A missing date, then a date of another month than the period's (the year is not
// compared): each is told and put to DERIRUDFECHADIALISIS.
void checkFirstDialysis(RunFrame& frame);

}  // namespace factura
