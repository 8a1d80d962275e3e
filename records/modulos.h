#pragma once
// Modulos (MOD): the price of each module of a coverage, by module code and type.
// AliasModulos (ALI29) serves a second lookup while Modulos holds the first.
#include "runtime/storage/decl.h"

namespace rec {

struct ModulosFile : rt::FileDef {
    explicit ModulosFile(const char* name = "Modulos", const char* prefix = "MOD")
        : FileDef(name, prefix, "Modulos.tps") {}
    rt::Fld COBERTURA = shortField("COBERTURA");
    rt::Fld RESERVADO1 = byteField("RESERVADO1");
    rt::Fld TIPO = byteField("TIPO");  // matched with the patient's module type
    rt::Fld MODULO = stringField("MODULO", 2);
    rt::Fld CODIGOFACTURACION = longField("CODIGOFACTURACION");
    rt::Fld CODIGOFACTURACION2 = longField("CODIGOFACTURACION2");  // transport lines
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 300);
    rt::Fld IMPORTE = decimalField("IMPORTE", 19, 2);
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 20);
    rt::Fld VALORKM = decimalField("VALORKM", 19, 2);
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 25);
    rt::Fld KMSDESCUENTO = decimalField("KMSDESCUENTO", 7, 2);

    rt::Fld CODIGOMUTUAL = alias("CODIGOMUTUAL", COBERTURA);
    rt::Fld PRACTICAMODULO = alias("PRACTICAMODULO", CODIGOFACTURACION);
    rt::Fld PRACTICATRASLADO = alias("PRACTICATRASLADO", CODIGOFACTURACION2);
    rt::Fld IMPORTEMODULO = alias("IMPORTEMODULO", IMPORTE);
    rt::Fld VALORTRASLADO = alias("VALORTRASLADO", VALORKM);

    rt::Key KeyCobModTipo = key("KeyCobModTipo", {COBERTURA, MODULO, TIPO}, rt::Primary);
    rt::Key KeyCobertura = key("KeyCobertura", {COBERTURA}, rt::Dup);
};

const ModulosFile& Modulos();
const ModulosFile& AliasModulos();

}  // namespace rec
