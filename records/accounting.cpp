#include "records/accounting.h"
#include "records/registry.h"

namespace rec {

const TercerosFile& Terceros() {
    static const TercerosFile file;
    return file;
}

const EjerciciosFile& Ejercicios() {
    static const EjerciciosFile file;
    return file;
}

const PlanCtaFile& PlanCta() {
    static const PlanCtaFile file;
    return file;
}

const ComprobantesFile& Comprobantes() {
    static const ComprobantesFile file;
    return file;
}

namespace {
const Registered registered[] = {
    Registered(Terceros),
    Registered(Ejercicios),
    Registered(PlanCta),
    Registered(Comprobantes),
};
}  // namespace

}  // namespace rec
