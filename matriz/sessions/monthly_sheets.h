#pragma once
// The monthly sheets window "Planilla de Sesiones" without its display: the session days
// of the current centre's sheets, the values of the window (generation range, prescribed
// sessions, patient-name filter, coverage), and what its buttons do: generation, single
// days through the session-day form, the calendar, the period range to print, the print
// options and the signer checks.
#include <memory>
#include <string>

#include "matriz/sessions/generation.h"
#include "shared/browse/declaration.h"

namespace sh::browse {
class BrowseLogic;
}

namespace matriz {

void MOVPLANILLASES();

namespace sessions {

inline constexpr const char* kPeriodRangeLogFailed =
    "Error al loguear tabla para recuperar rango de periodos...Re-intente este proceso en algunos segundos... "
    "muchas gracias";
inline constexpr const char* kNoComplementary = "NO se hallaron registros para imprimir planillas complementarias";

// The values behind the window's entries.
struct MonthlyValues {
    long desde = 0;
    long hasta = 0;
    int prescribed = 0;
    std::string nombrePaciente;  // Loc:NombrePaciente
    bool byCoverage = false;
    int coverage = 0;
    int progress = 0;  // 0 to 100
};

// The entry the window puts the focus on after an action.
enum class Focus { None, Desde, Hasta, Prescribed, Coverage, NombrePaciente, List };

struct PeriodRange {
    long from = 0;
    long to = 0;
};

class MonthlySheets {
public:
    MonthlySheets();

    // The list's declaration, its hooks bound to this window.
    sh::browse::BrowseDecl declaration();
    // The list the window shows (set as the list opens).
    sh::browse::BrowseLogic* list() const { return list_; }

    MonthlyValues values;
    // Taken by the view after each action.
    Focus takeFocus() {
        const Focus f = focus_;
        focus_ = Focus::None;
        return f;
    }

    // The buttons and entries.
    void generate();
    void prescribedAccepted();
    void nameAccepted(bool changed);
    void namePicker();
    void filter();
    void showAll();
    void coverageTicked(bool ticked);
    void coverageAccepted(bool changed);
    void coveragePicker();
    void calendar();
    void printSheets();
    void signers();
    void printHaemodialysis();

    // The earliest two periods of the centre's session days (one when there is one).
    PeriodRange periodRange();
    // The name of the coverage shown beside its entry (blank when none).
    std::string coverageName() const { return coverageName_; }
    // The filter's name; empty: no filter.
    const std::string& filterName() const { return filterName_; }

private:
    bool rowOfCentre(const rt::Record& day) const;
    void takeCurrentPair();
    bool pickName(bool lookUpFirst);
    bool pickCoverage(bool lookUpFirst);
    bool beforeForm(long request);
    void afterForm();
    struct Signers {
        int doctors = 0;
        int technicians = 0;
    };
    Signers countSigners();
    bool anyComplementary(long sheet);
    void refresh();

    sh::browse::BrowseLogic* list_ = nullptr;
    Focus focus_ = Focus::None;
    std::string filterName_;
    std::string coverageName_;
};

}  // namespace sessions

}  // namespace matriz
