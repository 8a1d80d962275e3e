#include "factura/run/centre_flags.h"

#include "records/centros.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace factura {

long centreFlag(long centre, rt::Fld flag) {
    const auto& CEN = rec::Centros();
    auto& centres = rt::fileOf(CEN);
    sh::OpenFiles open{&centres};
    rt::FileCursor c(centres);
    c.rec().clear();
    c.rec().set(CEN.CODIGOCENTRO, centre);
    const bool found = c.get(CEN.KeyCodigo) == 0;
    rt::clearError();
    return found ? long(c.rec().getLong(flag)) : 0;
}

}  // namespace factura
