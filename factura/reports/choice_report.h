#pragma once
// "Reportes de Facturación": which of an invoice's reports the billing window prints. The
// four choices outlive the window, as the billing window reads them after it closes; a
// box the coverage hides is never printed, whatever an earlier call left in it.
#include <array>
#include <cstdint>

namespace factura::reports {

extern std::uint8_t IMPRIMEANEXOIV;
extern std::uint8_t IMPRIMEANEXOV;
extern std::uint8_t IMPRIMEANEXOIII;
extern std::uint8_t IMPRIMEDECJURPROFE;

enum class Choice { AnexoIV, AnexoV, AnexoIII, Declaracion };
inline constexpr std::array<Choice, 4> kChoices = {Choice::AnexoIV, Choice::AnexoV, Choice::AnexoIII,
                                                   Choice::Declaracion};
const char* choiceText(Choice c);

inline constexpr const char* kChooseOne = "Especifique que reporte desea imprimir...";

// The window's decisions, without a display.
class ChoiceReport {
public:
    // Opening: Annex IV and V ticked, then the coverage's own defaults and hidden boxes.
    explicit ChoiceReport(long coverage);

    bool visible(Choice c) const;
    bool ticked(Choice c) const;
    // A visible box ticked or cleared by the user; a hidden one cannot change.
    void tick(Choice c, bool on);
    // "Imprimir": true when the window may close; otherwise the message was shown.
    bool imprimir();
    // "Cancelar": nothing is printed.
    void cancelar();

private:
    std::array<bool, 4> hidden_{};
};

// The window, modal; GlobalResponse as any window leaves it (2).
void WINCHOICEREPORT(long coverage);

}  // namespace factura::reports
