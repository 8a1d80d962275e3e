#pragma once
// The totals under an invoice's voucher numbers: the invoice's lines summed by kind as the
// coverage's billing type and code split them, the lines of the panel that show them, and
// which voucher numbers the header form asks for. Display-free; built once as the form opens.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace factura::invoices {

// What the panel reads of one invoice line.
struct PanelLine {
    double amount = 0;      // FAC1:IMPORTE
    int kind = 0;           // FAC1:FACTURA
    std::string code{};     // FAC1:CLAVE, the practice code
    long service = 0;       // FAC1:OTRONUMAUX1
    long patient = 0;       // FAC1:OTRONUMAUX2
    std::string category{}; // FAC1:OTROTEXTO1
    int vat = 0;            // the line's VAT mark
    int acute = 0;          // the line's acute mark
};

// The totals the acceptance checks compare with the numbers typed.
struct PanelTotals {
    double dialisis = 0;
    double traslados = 0;
    double trasladosVol = 0;
    double obligatorios = 0;
    double voluntarios = 0;
    double ambulancia = 0;
    double nuevasAltas = 0;
    double trasladosNuevasAltas = 0;
    // Coverage 43: normal and extra dialysis of each side, for the lines its acceptance rewrites.
    double normalesObl = 0;
    double extrasObl = 0;
    double normalesVol = 0;
    double extrasVol = 0;
};

inline constexpr int kPanelLines = 14;  // L1 to L10, then R1 to R4

struct BodyPanel {
    PanelTotals totals;
    // The text of each shown line (label and amount); nullopt: hidden.
    std::array<std::optional<std::string>, kPanelLines> lines{};
    std::string firstPrompt = "Nro.Comprobante:";
    // Numbers 2 to 5: nullopt hidden; otherwise the prompt (empty: its default label).
    std::array<std::optional<std::string>, 4> numbers{};
    bool hintShown = true;
    std::optional<std::string> hint;  // replaces the form's hint
};

// The panel of an invoice of `billingType` and `coverage` over its lines;
// `unfavourableZone`: the centre's zone flag that coverage 5501 reads.
BodyPanel buildPanel(int billingType, long coverage, const std::vector<PanelLine>& lines,
                     bool unfavourableZone = false);

// Lines L1 to L8 rewritten with the obligatory and voluntary totals, as the acceptance of
// coverages 43 and 60 shows them.
void rewriteSides(BodyPanel& panel);

// The lines of invoice `code` from FacCue, in their key order.
std::vector<PanelLine> invoiceLines(long code);

// The default labels of numbers 2 to 5.
extern const std::array<const char*, 4> kNumberLabels;

}  // namespace factura::invoices
