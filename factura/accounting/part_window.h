#pragma once
// WINIPAM, WINPROFE and WINRESTO: the window in which the clerk chooses between separate
// sales and one sale before an invoice is posted by parts. The choice's "Aceptar" is
// display-free (acceptChoice); the window only shows the family's texts.
#include <string>

#include "factura/accounting/part_posting.h"

namespace factura::accounting {

struct ChoiceTexts {
    const char* prompt;
    const char* separate;  // choice 1
    const char* single;    // choice 2
    const char* noChoice;  // "Aceptar" with none chosen
};
const ChoiceTexts& choiceTexts(Family family);

// "Aceptar" with `choice` (0 none): true when the window closes.
bool acceptChoice(Family family, long code, short coverage, int choice, long fiscalYear, PostingWindows& windows);

// The procedures: the fiscal year in force today (none: its message and no window), the
// accounting files named, then the window.
void WINIPAM(long code, short coverage);
void WINPROFE(long code, short coverage);
void WINRESTO(long code, short coverage);

}  // namespace factura::accounting
