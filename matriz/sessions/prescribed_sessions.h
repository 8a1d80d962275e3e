#pragma once
// The prescribed dialysis sessions of the month: the current centre's value in its
// parameters row, and the confirmation every sheet action asks first.
#include <optional>

namespace matriz::sessions {

inline constexpr const char* kNoPrescribed = "Ingrese la cantidad de sesiones prescriptas para el periodo";
inline constexpr const char* kPrescribedWriteFailed =
    "Error al grabar las sesiones prescriptas en los parámetros del centro: ";

// The current centre's value (0 when its row is missing).
int readPrescribed();
// Writes the value into the current centre's row (adding the row when missing) in a
// transaction of its own; a failure is reported (message with the error) and false.
bool writePrescribed(int prescribed);

// 0: the plain message and false. Otherwise "Las sesiones prescriptas ... ?" with Si/No:
// true on Si. The caller puts the focus on the entry when false.
bool confirmPrescribed(int prescribed);

}  // namespace matriz::sessions
