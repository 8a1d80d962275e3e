/*
 * Keeps the four print choices of the billing window in globals and decides them without a
 * display. flag maps each Choice to its global; ChoiceReport's constructor sets the opening values
 * and hides boxes per coverage, and tick, imprimir and cancelar then act on the same globals. The
 * billing window reads them after the window closes. IMPRIMEDECJURPROFE is not reset at opening
 * unless hidden or forced to 1, so for other coverages it keeps an earlier call's value.
 */
#include "factura/reports/choice_report.h"

#include <initializer_list>

#include "records/globals.h"
#include "runtime/messages/message_service.h"

namespace factura::reports {

std::uint8_t IMPRIMEANEXOIV = 0;
std::uint8_t IMPRIMEANEXOV = 0;
std::uint8_t IMPRIMEANEXOIII = 0;
std::uint8_t IMPRIMEDECJURPROFE = 0;

namespace {

std::uint8_t& flag(Choice c) {
    switch (c) {
    case Choice::AnexoIV: return IMPRIMEANEXOIV;
    case Choice::AnexoV: return IMPRIMEANEXOV;
    case Choice::AnexoIII: return IMPRIMEANEXOIII;
    // Declaracion leaves the switch and reaches the final return, so every enumerator maps to a
    // flag.
    case Choice::Declaracion: break;
    }
    return IMPRIMEDECJURPROFE;
}

bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}

// Relies on the enumerators being 0 to 3 in kChoices order, matching the four entries of hidden_.
std::size_t index(Choice c) { return static_cast<std::size_t>(c); }

}  // namespace

const char* choiceText(Choice c) {
    switch (c) {
    case Choice::AnexoIV: return "Reporte de Facturación Anexo IV";
    case Choice::AnexoV: return "Reporte Declaración Jurada de Traslados Anexo V";
    case Choice::AnexoIII: return "Anexo III";
    case Choice::Declaracion: break;
    }
    return "Declaración Jurada de Kms. Pacientes facturados";
}

// Example: coverage 7308 leaves Annex IV at 1, clears Annex V and Annex III, and hides Annex V,
// Annex III and the declaration. The final loop then zeroes the declaration, so only Annex IV is
// visible and ticked.
ChoiceReport::ChoiceReport(long coverage) {
    IMPRIMEANEXOIV = 1;
    IMPRIMEANEXOV = 1;
    IMPRIMEANEXOIII = 0;
    auto hide = [this](std::initializer_list<Choice> boxes) {
        for (Choice c : boxes) hidden_[index(c)] = true;
    };
    if (coverage == 5502) {
        IMPRIMEANEXOIII = 1;
        hide({Choice::Declaracion});
    } else if (among(coverage, {5501, 27, 26, 5701, 5704, 5702, 5703, 7301, 7302, 7303, 7305, 7309, 7313, 7316})) {
        hide({Choice::AnexoIII, Choice::Declaracion});
    } else if (coverage == 25 || coverage == 2728) {
        hide({Choice::AnexoIII});
    } else if (among(coverage, {40, 41, 42, 48, 2801, 2802, 2803, 2804, 2805, 2807, 2809, 2811, 2813, 2814, 2817,
                                2818})) {
        IMPRIMEDECJURPROFE = 1;
        hide({Choice::AnexoIII});
    } else if (coverage == 7308 || coverage == 7315) {
        IMPRIMEANEXOV = 0;
        hide({Choice::AnexoV, Choice::AnexoIII, Choice::Declaracion});
    }
    // A hidden box prints nothing: what an earlier call left in it is dropped.
    for (Choice c : kChoices)
        if (hidden_[index(c)]) flag(c) = 0;
}

bool ChoiceReport::visible(Choice c) const { return !hidden_[index(c)]; }

bool ChoiceReport::ticked(Choice c) const { return flag(c) == 1; }

void ChoiceReport::tick(Choice c, bool on) {
    if (visible(c)) flag(c) = on ? 1 : 0;
}

// Hidden flags were zeroed at opening and tick cannot set them, so only a visible tick can make
// this true.
bool ChoiceReport::imprimir() {
    for (Choice c : kChoices)
        if (flag(c) == 1) return true;
    rt::message(kChooseOne);
    return false;
}

void ChoiceReport::cancelar() {
    // All four flags are cleared, the hidden ones included.
    for (Choice c : kChoices) flag(c) = 0;
}

}  // namespace factura::reports
