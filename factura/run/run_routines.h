#pragma once
// The shared routines of a billing run that also serve the drivers' clean-up outside the
// frame: the way out of a failed run and the scratch list of counted patients.
#include <string_view>

namespace factura {

// When the runtime's error is set: rolls the open work back, beeps and leaves through the
// exit point (rt::RunFailure, an rt::EndWindow). Otherwise nothing.
void ERRORTRANSACCION(std::string_view file = {}, std::string_view operation = {});
// Rolls the open work back and leaves through the exit point, no message, no beep.
[[noreturn]] void ABORTATRANSACCION();
// Rolls back, beeps and leaves through the exit point with the error `rc` (none when 0):
// a failed step whose message was shown, or a refusal the run cannot go past.
[[noreturn]] void endRun(int rc, std::string_view file = {}, std::string_view operation = {});
// Shows `text` followed by the error number (when there is one), then endRun.
[[noreturn]] void failedStep(std::string_view text, int rc, std::string_view file = {},
                             std::string_view operation = {});
// Deletes every PacUnicos record (ERRORTRANSACCION after each delete).
void BORRAPACUNICOS();
// The update number of the last Actual record in file order; 0 when there is none.
long ULTIMAACTUALIZACION();

}  // namespace factura
