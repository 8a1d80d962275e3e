/*
 * Each accessor returns one function-local static declaration, built on its first call and shared
 * by every later caller.
 */
#include "records/accounting.h"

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

}  // namespace rec
