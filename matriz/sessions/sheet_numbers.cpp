/*
 * Hands out session-sheet numbers that stay above both the stored counter and every sheet on file.
 * takeSheetNumber starts its own unit of work on Numerador, compares the counter's next number
 * with highestSheet and the caller's floor, and commits.
 */
#include "matriz/sessions/sheet_numbers.h"

#include <algorithm>

#include "records/numerador.h"
#include "records/pac_sesiones.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"

namespace matriz::sessions {

namespace {

constexpr const char* kCounterName = "Numerador Planillas Sesiones";

}  // namespace

long highestSheet() {
    const auto& PAC5 = rec::PacSesiones();
    auto& sheets = rt::fileOf(PAC5);
    sh::OpenFiles held{&sheets};
    rt::FileCursor last(sheets);
    last.set(PAC5.KeyCodigo);
    // Reading backwards on KeyCodigo gives the highest code; a nonzero result, as on an empty
    // file, gives 0.
    return last.previous() == 0 ? long(last.rec().getLong(PAC5.CODIGO)) : 0;
}

std::optional<long> takeSheetNumber(long above) {
    const auto& N = rec::Numerador();
    auto& counter = rt::fileOf(N);
    sh::OpenFiles held{&counter};
    rt::UnitOfWork unit(counter.storage());
    if (unit.start(1.0, {&counter}) != 0) return std::nullopt;
    const long highest = std::max(highestSheet(), above);
    if (rec::numerador::takeNumber(counter, rec::numerador::kPlanillasSesiones, kCounterName, highest + 1, false).rc)
        return std::nullopt;
    long number = long(counter.rec().getLong(N.NUMERADOR));
    // Sheets that came before the counter (or from another program) stay ahead of it.
    if (number <= highest) {
        // Example: the counter gives 42 while sheet 57 exists, so 58 is used and written back.
        number = highest + 1;
        counter.rec().set(N.NUMERADOR, number);
        if (counter.put() != 0) return std::nullopt;
    }
    if (unit.commit() != 0) return std::nullopt;
    return number;
}

}  // namespace matriz::sessions
