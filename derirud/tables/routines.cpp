/*
 * Builds the run's list of coverage routines in the order they are applied, and holds the fixed
 * list of update log rows this update records.
 */
#include "derirud/tables/routines.h"

namespace dr {

std::vector<Routine> correctionRoutines() {
    // Calls each routine factory afresh on every call. The four Santa Fe routines sit together
    // between PROFEPNC and CORDOBA, so SANTAFE2 to SANTAFE4 always run right after SANTAFE.
    return {MUTUALESGRALES(), PROFEPNC(), SANTAFE(),  SANTAFE2(), SANTAFE3(),   SANTAFE4(),
            CORDOBA(),        SANJUAN(),  SANJUAN2(), SALTA(),    CORRIENTES(), STGODELESTERO()};
}

const std::vector<LogRow>& updateLogRows() {
    // A function-local static, built once on the first call and returned by reference, so every
    // caller shares one list. A new row must keep the numbers ascending: here 1494 to 1504, eleven
    // rows.
    static const std::vector<LogRow> rows = {
        {1494, "COBERTURA OSECAC (26) CAMBIOS EN MODULOS"},
        {1495, "CONTROL SESIONES FACTURADAS COBERTURA PAMI-PNC"},
        {1496, "CORRECCIÓN ACCESO"},
        {1497, "ACTUALIZACIÓN MÓDULOS FACTURACIÓN IOSCOR(6002)- VIGENCIA 01-08-2026"},
        {1498, "ACTUALIZACIÓN COBERTURA OSECAC (26) - VIGENCIA 01-08-2026"},
        {1499, "ACTUALIZACIÓN COBERTURA OSPRERA (25) - VIGENCIA 01-08-2026"},
        {1500, "ACTUALIZACIÓN COBERTURAS VARIAS SANTA FÉ - VIG. 08/26"},
        {1501, "ACTUALIZACIÓN MÓDULOS FACTURACIÓN IOSCOR(6002) -  VIG. 08/26"},
        {1502, "CORRECCIÓN SANCOR SALUD (7315) -  VIG. 08/26"},
        {1503, "ACTUALIZACIÓN COBERTURAS 5701/5702/5704 - VIG. 08/26 (SALTA)"},
        {1504, "ACTUALIZACIÓN COBERTURA OSMATA (7325) - VIG. 08/26 (SANTA FÉ)"},
    };
    return rows;
}

}  // namespace dr
