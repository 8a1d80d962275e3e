#pragma once
// SVITRADITUM (SVI): the SVI validation codes the insurer's validation network issued for
// one patient and month, loaded by the validation import; billing only reads it.
#include "runtime/storage/decl.h"

namespace rec {

inline constexpr int kSviCodes = 20;

struct SviTraditumFile : rt::FileDef {
    SviTraditumFile() : FileDef("SVITRADITUM", "SVI") {}
    rt::Fld MUTUAL = shortField("MUTUAL");
    rt::Fld AFILIADO = decimalField("AFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld CENTRO = shortField("CENTRO");
    rt::Fld PERIODO = dateField("PERIODO");  // the first day of the month
    rt::Fld RESERVADO = stringField("RESERVADO", 18);
    rt::Fld DIALISIS = stringField("DIALISIS", 20, kSviCodes);   // one code per session
    rt::Fld TRASLADOS = stringField("TRASLADOS", 20, kSviCodes);  // one code per transport
    rt::Fld FECHAS = dateField("FECHAS", 15);

    // The names the invoice export gives the same bytes; it copies the first fourteen codes.
    rt::Fld CODIGOMUTUAL = alias("CODIGOMUTUAL", MUTUAL);
    rt::Fld NROAFILIADO = alias("NROAFILIADO", AFILIADO);
    rt::Fld CODIGOCENTRO = alias("CODIGOCENTRO", CENTRO);
    rt::Fld TEXTOA = alias("TEXTOA", DIALISIS);
    rt::Fld TEXTOB = alias("TEXTOB", TRASLADOS);

    // One row per patient and month: the import replaces a month it loads again.
    rt::Key KeyMutualAfiCentro = key("KeyMutualAfiCentro", {MUTUAL, AFILIADO, LETRA, CENTRO, PERIODO}, rt::Primary);
    rt::Key KeyPeriodo = key("KeyPeriodo", {PERIODO}, rt::Dup);
};

const SviTraditumFile& SviTraditum();

}  // namespace rec
