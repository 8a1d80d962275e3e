#pragma once
// PractIndicadasOP (PRA): the practices of a patient's authorisation orders (OPs), one row
// per order. Kept by the PAMI order control; type-7 billing only reads it. Each of the
// thirty dialysis dates is followed by four bytes billing does not read (CAMPODIALISISn).
#include <array>
#include <string>

#include "runtime/storage/decl.h"

namespace rec {

struct PractIndicadasOPFile : rt::FileDef {
    PractIndicadasOPFile() : FileDef("PractIndicadasOP", "PRA") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NROOP = realField("NROOP");  // 0: not entered
    rt::Fld FECHAOP = dateField("FECHAOP");
    rt::Fld VENCIMIENTOTRANSITO = dateField("VENCIMIENTOTRANSITO");
    // FECHADIALISIS[0] is FECHADIALISIS1; 0 is an empty slot.
    std::array<rt::Fld, 30> FECHADIALISIS = dialysisDates();
    rt::Fld MODULOCOMUN = byteField("MODULOCOMUN");                    // 960188 / 960194
    rt::Fld MODULOVULNERABLE = byteField("MODULOVULNERABLE");          // 960189 / 960195
    rt::Fld MODULOHDFCOMUN = byteField("MODULOHDFCOMUN");              // 960190
    rt::Fld MODULOHDFVULNERABLE = byteField("MODULOHDFVULNERABLE");    // 960191
    rt::Fld AGUDOAMBULATORIO = byteField("AGUDOAMBULATORIO");          // 270230
    rt::Fld PRACTICA270210 = byteField("PRACTICA270210");
    rt::Fld PRACTICA270211 = byteField("PRACTICA270211");
    rt::Fld PRACTICA270212 = byteField("PRACTICA270212");
    rt::Fld TRANSITO = byteField("TRANSITO");
    rt::Fld AGUDOINTERNADO = byteField("AGUDOINTERNADO");              // 270231
    rt::Fld CRONICOINTERNADO = byteField("CRONICOINTERNADO");          // 270232
    rt::Fld MODULODPCA = byteField("MODULODPCA");                      // 960192
    rt::Fld MODULODPA = byteField("MODULODPA");                        // 960193
    rt::Fld MODULODPBIOCOMPATIBLE = byteField("MODULODPBIOCOMPATIBLE");  // 270213
    rt::Fld MODULODPPEDIATRICO = byteField("MODULODPPEDIATRICO");      // 270214
    rt::Fld CAMPO286 = byteField("CAMPO286");
    rt::Fld INTERNADOAREACRITICA = byteField("INTERNADOAREACRITICA");


    // The type-7 transport complement's names for the same bytes: the order's validity runs
    // from its date to its expiry (0 = open-ended); its nine flags are the record's first nine
    // practice flags, in record order.
    rt::Fld FECHADESDE = alias("FECHADESDE", FECHAOP);
    rt::Fld FECHAHASTA = alias("FECHAHASTA", VENCIMIENTOTRANSITO);
    rt::Fld TIPO1 = alias("TIPO1", MODULOCOMUN);
    rt::Fld TIPO2 = alias("TIPO2", MODULOVULNERABLE);
    rt::Fld TIPO3 = alias("TIPO3", MODULOHDFCOMUN);
    rt::Fld TIPO4 = alias("TIPO4", MODULOHDFVULNERABLE);
    rt::Fld AMBULANCIA = alias("AMBULANCIA", AGUDOAMBULATORIO);
    rt::Fld MES1 = alias("MES1", PRACTICA270210);
    rt::Fld MES2 = alias("MES2", PRACTICA270211);
    rt::Fld MES3 = alias("MES3", PRACTICA270212);
    rt::Fld TIPO5 = alias("TIPO5", TRANSITO);

    rt::Key KeyPaciente = key("KeyPaciente", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyOP = key("KeyOP", {NROOP}, rt::Dup);

private:
    std::array<rt::Fld, 30> dialysisDates() {
        std::array<rt::Fld, 30> dates{};
        for (int n = 1; n <= 30; ++n) {
            dates[n - 1] = dateField("FECHADIALISIS" + std::to_string(n));
            longField("CAMPODIALISIS" + std::to_string(n));
        }
        return dates;
    }
};

const PractIndicadasOPFile& PractIndicadasOP();

}  // namespace rec
