#pragma once
// The laboratory ranges: thirteen fixed studies whose name, range and requirement are
// edited (never added or deleted), and the static window of the ranges considered.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void ABMRANGOSLAB();
void UPRANGOSLAB();
void WINRANGOLABORATORIO();

namespace lab_ranges {

inline constexpr const char* kZeroMinimumQuestion = "Ha ingresado como valor mínimo 0 (Cero)||Está Ud. de Acuerdo ?";
inline constexpr int kStaticWindowMs = 30000;  // 3000 hundredths of a second

const sh::browse::BrowseDecl& list();
const sh::browse::FormDecl& form();

// The unit the form writes for a study's code; nullopt keeps the row's own.
std::optional<std::string> unitOf(long code);

// The form procedure with the window run by `run`: insert and delete are refused with
// warnings 19 and 21 before any window opens.
using FormRunner = std::function<void(const sh::browse::FormDecl&)>;
void rangeForm(const FormRunner& run);

// The rows of the static window: study, minimum, maximum, unit.
struct StaticRow {
    const char* study;
    const char* minimum;
    const char* maximum;
    const char* unit;
};
const std::array<StaticRow, 13>& staticRows();

}  // namespace lab_ranges
}  // namespace matriz
