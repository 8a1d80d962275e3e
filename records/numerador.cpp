#include "records/numerador.h"
#include "records/registry.h"

#include "runtime/errors.h"
#include "runtime/storage/data_file.h"

namespace rec {

const NumeradorFile& Numerador() {
    static const NumeradorFile file;
    return file;
}

namespace numerador {

Taken takeNumber(rt::DataFile& counter, long row, const std::string& description, long first,
                 bool rewriteDescription) {
    const auto& N = Numerador();
    counter.rec().clear();
    counter.rec().set(N.CODIGO, row);
    int rc = counter.get(N.KeyNumerador);
    if (rc == rt::RecordNotFound) {
        counter.rec().clear();
        counter.rec().set(N.CODIGO, row);
        counter.rec().set(N.DESCRIPCION, description);
        counter.rec().set(N.NUMERADOR, first);
        return {counter.add(), true};
    }
    if (rc != 0) return {rc, false};
    if (rewriteDescription) counter.rec().set(N.DESCRIPCION, description);
    counter.rec().set(N.NUMERADOR, counter.rec().getLong(N.NUMERADOR) + 1);
    return {counter.put(), false};
}

}  // namespace numerador

namespace {
const Registered registered[] = {Registered(Numerador)};
}  // namespace

}  // namespace rec
