#pragma once
// PractIndicadasOP (PRA): the practices of a patient's authorisation orders (OPs), one row
// per order. Kept by the patient form's order set-up; billing and the exchange file only
// read it. Each of the thirty dialysis dates is followed by four bytes nobody reads
// (CAMPODIALISISn). AliasPracIndic (ALI38) is a second declaration with its own buffer, so a
// patient's orders can be scanned again while a scan of the first keeps its place.
#include <array>
#include <string>

#include "runtime/storage/decl.h"

namespace rec {

struct PractIndicadasOPFile : rt::FileDef {
    // Layout 2: the one-order key.
    explicit PractIndicadasOPFile(const char* name = "PractIndicadasOP", const char* prefix = "PRA")
        : FileDef(name, prefix, "PractIndicadasOP.tps", 2) {}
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
    rt::Fld CAMPO286 = byteField("CAMPO286");  // the order's sessions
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

    // The exchange file's names for the same bytes.
    rt::Fld FECHAVENCIMIENTO = alias("FECHAVENCIMIENTO", VENCIMIENTOTRANSITO);  // 0: none
    std::array<rt::Fld, 30> FECHAATENCION = attentionDates();
    rt::Fld MODULOTIPO1 = alias("MODULOTIPO1", MODULOCOMUN);
    rt::Fld MODULOTIPO2 = alias("MODULOTIPO2", MODULOVULNERABLE);
    rt::Fld MODULOTIPO4 = alias("MODULOTIPO4", MODULOHDFCOMUN);
    rt::Fld MODULOTIPO5 = alias("MODULOTIPO5", MODULOHDFVULNERABLE);
    rt::Fld AGUDO = alias("AGUDO", AGUDOAMBULATORIO);
    rt::Fld PRACTICAINGRESO1 = alias("PRACTICAINGRESO1", PRACTICA270210);
    rt::Fld PRACTICAINGRESO2 = alias("PRACTICAINGRESO2", PRACTICA270211);
    rt::Fld PRACTICAINGRESO3 = alias("PRACTICAINGRESO3", PRACTICA270212);
    rt::Fld MODULOTIPO8 = alias("MODULOTIPO8", MODULODPCA);
    rt::Fld MODULOTIPO9 = alias("MODULOTIPO9", MODULODPA);
    rt::Fld MODULOTIPO10 = alias("MODULOTIPO10", MODULODPBIOCOMPATIBLE);
    rt::Fld MODULOTIPO11 = alias("MODULOTIPO11", MODULODPPEDIATRICO);
    rt::Fld SESIONES = alias("SESIONES", CAMPO286);

    rt::Key KeyPaciente = key("KeyPaciente", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Dup);
    rt::Key KeyOP = key("KeyOP", {NROOP}, rt::Dup);
    rt::Key KeyUnica = key("KeyUnica", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO, NROOP}, rt::Dup);

private:
    std::array<rt::Fld, 30> dialysisDates() {
        std::array<rt::Fld, 30> dates{};
        for (int n = 1; n <= 30; ++n) {
            dates[n - 1] = dateField("FECHADIALISIS" + std::to_string(n));
            longField("CAMPODIALISIS" + std::to_string(n));
        }
        return dates;
    }
    std::array<rt::Fld, 30> attentionDates() {
        std::array<rt::Fld, 30> dates{};
        for (int n = 1; n <= 30; ++n) dates[n - 1] = alias("FECHAATENCION" + std::to_string(n), FECHADIALISIS[n - 1]);
        return dates;
    }
};

const PractIndicadasOPFile& PractIndicadasOP();
const PractIndicadasOPFile& AliasPracIndic();

}  // namespace rec
