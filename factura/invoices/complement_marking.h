#pragma once
// CARGACOMPLEMENTOS without its display: before a complement the billing window loads the
// centre's patients of the coverage who may be complemented into PacComplementos (this
// station's rows only), the clerk ticks those to bill, and the choice goes back in the
// run variables (PRESENTACIONCOMPLEMENTO, COMPLEMENTOELEGIDO, MISMASESIONESORIGINAL,
// PACIENTESMARCADOS). The Qt window (complement_marking_view.h) shows this state.
#include <memory>
#include <string>
#include <vector>

#include "factura/run/run_frame.h"
#include "shared/browse/declaration.h"
#include "shared/files/checkopen.h"

namespace sh::browse {
class BrowseLogic;
}

namespace factura::invoices {

inline constexpr const char* kMarkingCaption = "COMPLEMENTOS ";
inline constexpr const char* kMarkingHint = "Doble Click sobre el registro del Paciente/s  que desea complementar";
inline constexpr const char* kSameSessions = "  Facturar misma cantidad de sesiones que en facturación Original";

// The buttons beside the list, in the declaration's extra buttons.
enum MarkingButton { BMarcarTodos, BFacturarComplemento, BMarcarOriginal, BDesmarcarTodos, kMarkingButtons };
const char* markingButtonText(MarkingButton b);

// Messages of the entries and the marking actions.
inline constexpr const char* kEnterPeriod = "Ingrese Periodo a complementar...";
inline constexpr const char* kEnterNumber = "Ingrese Nro. de Complemento";
inline constexpr const char* kRowWithoutPeriod = "Ingrese el Periodo a complementar...";
inline constexpr const char* kRowWithoutNumber = "Ingrese el Nro. de Complemento...";
inline constexpr const char* kNumberAbove20 = "El Nro. de complemento máximo es 20";
inline constexpr const char* kOtherPeriod = "El Periodo a complementar debe ser el Periodo de facturación: ";

// The last day of the period's month, as the calendar has it (29 February in a leap
// year); 0 for no period.
long lastDayOfMonth(long period);

class ComplementMarking {
public:
    // The billing window's run variables receive the decision.
    ComplementMarking(RunVariables& vars, long period, int coverage, int number);
    ~ComplementMarking();

    // Rebuilds this station's rows for the coverage and centre (GLO:Cuenta), in two short
    // transactions, and removes the rows no station claims (ticked_patients.h) or ticked
    // for a period before this one. False when it failed: its messages were shown, COMPLEMENTOELEGIDO is 0
    // and the window must not open.
    bool load();

    // The list's declaration, its hooks bound to this window.
    sh::browse::BrowseDecl declaration();
    sh::browse::BrowseLogic* list() const { return list_; }

    // The window's values.
    long period() const { return period_; }
    int number() const { return number_; }
    bool sameSessions() const { return sameSessions_; }
    int progress() const { return progress_; }
    const std::string& coverageName() const { return coverageName_; }

    enum class Focus { None, Period, Number };
    Focus takeFocus() {
        const Focus f = focus_;
        focus_ = Focus::None;
        return f;
    }

    // The entries: a blank period is refused (the focus stays), as is one of another month
    // than the billing window's (which it then shows again); another becomes the 1st of its
    // month; a number above 20 is refused and becomes 0.
    void periodAccepted(long date);
    void numberAccepted(int number);
    void sameSessionsTicked(bool ticked) { sameSessions_ = ticked; }

    // The marking actions (each row is written at once, outside a transaction).
    void rowDoubleClicked();
    void markAll();
    void unmarkAll();
    void markBilledInOriginal();
    // "Facturar Complemento": hands the choice over and ends the window.
    void bill();

private:
    bool enteredForMarking(const char* noPeriod, const char* noNumber);
    void rowKey(const rt::Record& from, const rt::FileDef& def);
    void setTick(rt::Record& row, bool ticked) const;
    bool startMarking(bool needsEntries);
    bool setEveryRow(bool ticked, bool needsEntries);
    bool ofCentre(const rt::Record& row) const;
    bool holdsTick(const rt::Record& row, bool ticked) const;
    void finished();
    template <class F>
    void walkRows(F&& visit);
    std::vector<rt::Record> rowsOfCoverage();
    template <class F>
    void tickRows(F&& wanted);
    void refresh();
    void count();

    RunVariables& vars_;
    long period_;
    long billingPeriod_;  // the 1st of the billing window's month: the one the complement bills
    long lastDay_;
    int coverage_;
    int number_;
    bool sameSessions_ = false;
    int progress_ = 0;
    std::string coverageName_;
    std::string station_;
    Focus focus_ = Focus::None;
    sh::OpenFiles files_;
    sh::browse::BrowseLogic* list_ = nullptr;
};

// The window itself (on the screen): CARGACOMPLEMENTOS(period, coverage, complement number).
void CARGACOMPLEMENTOS(RunVariables& vars, long period, int coverage, int number);

}  // namespace factura::invoices
