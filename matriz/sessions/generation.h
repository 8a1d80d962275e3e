#pragma once
// The generation of a month's session days from the sheets' weekdays: every sheet of the
// current centre (of one coverage, when asked) gets one row per day of the range whose
// weekday it ticks, numbered into the original and the complementary sheet. The rows it
// replaces are the same sheets' rows of that period: other centres, periods and coverages
// keep theirs. Deleting and adding run in one transaction.
#include <functional>

namespace matriz::sessions {

struct GenerationRequest {
    long desde = 0;  // day numbers; 0 blank
    long hasta = 0;
    int prescribed = 0;
    bool byCoverage = false;
    int coverage = 0;
};

// What refuses a run, in the order checked; the window shows the text and puts the focus
// on the entry named.
enum class RangeField { None, Desde, Hasta, Coverage };
struct RangeCheck {
    const char* text = nullptr;  // null: the range can be generated
    RangeField focus = RangeField::None;
};
RangeCheck checkRange(const GenerationRequest& r);

inline constexpr const char* kGenerationLogFailed = "Error al loguear Tabla";
inline constexpr const char* kGenerationDeleteFailed = "Error al intentar borrar registro: ";
inline constexpr const char* kGenerationAddFailed = "Error al agregar registro en tabla de movimientos";
inline constexpr const char* kNothingGenerated = "SIN REGISTROS DE PACIENTES PARA PROCESAR...";

// Runs a checked range; `step` is called after every record read (the progress bar).
// Returns the rows added. A transaction that cannot start or a failed write shows its
// message, rolls everything back and ends the window (throws rt::EndWindow).
long GENERARPLANILLA(const GenerationRequest& r, const std::function<void()>& step = {});

}  // namespace matriz::sessions
