/*
 * Supplies the prompt texts for choosing how an invoice's parts are posted, with one text set per
 * coverage family. It accepts the user's choice and hands it to postParts.
 */
#include "factura/accounting/part_window.h"

#include "runtime/messages/message_service.h"

namespace factura::accounting {

// The three text sets are built once as function statics and handed out by reference.
const ChoiceTexts& choiceTexts(Family family) {
    static const ChoiceTexts apross{"Ud. desea:", " Contabilizar Diálisis y Traslados en Facturas Separadas",
                                    " Contabilizar Diálisis y Traslados en una ÚNICA Factura",
                                    "Especifique una opción ...."};
    static const ChoiceTexts profe{"Ud. Desea:", " Contabilizar Módulos/Status Sintra/ Traslados en Facturas Separadas",
                                   " Contabilizar Módulos/Status Sintra/ Traslados en una ÚNICA Factura",
                                   "Especifique una opción ..."};
    static const ChoiceTexts resto{"Ud. desea:", " Contabilizar Diálisis y Traslados en Facturas Separadas.",
                                   " Contabilizar Diálisis y Traslados en una ÚNICA Factura.",
                                   "Especifique una opción ..."};
    // Any family other than Apross or Profe gets the general texts.
    return family == Family::Apross ? apross : family == Family::Profe ? profe : resto;
}

// A choice other than 1 or 2 gets the family's "choose an option" message and is not accepted.
// Once it passes, only a missing coverage counts as refused. Ended and Done both count as
// accepted, because postParts has already shown its own message.
bool acceptChoice(Family family, long code, short coverage, int choice, long fiscalYear, PostingWindows& windows) {
    if (choice != 1 && choice != 2) {
        rt::message(choiceTexts(family).noChoice);
        return false;
    }
    return postParts(family, code, coverage, choice, fiscalYear, windows) != PartsEnd::CoverageMissing;
}

}  // namespace factura::accounting
