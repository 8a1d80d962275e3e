#pragma once
// FactCab (FAC), disk "FacCabC.tps": one invoice header: one centre, coverage, period and
// presentation. AliasFactCab (ACF) is a second declaration with its own buffer and position.
// FactCabOLD (FAC3), disk "FacCabOL.tps", has the same record in a file of its own, which
// the coverage corrector only holds in its transaction.
// Fields stand at their byte offsets in record order; the names other subsystems give the
// same bytes are aliases.
#include "runtime/storage/decl.h"

namespace rec {

struct FactCabFile : rt::FileDef {
    explicit FactCabFile(const char* name = "FactCab", const char* prefix = "FAC", const char* diskName = "FacCabC.tps")
        : FileDef(name, prefix, diskName) {}
    rt::Fld CENTRO = shortField("CENTRO");
    rt::Fld CODIGO = longField("CODIGO");  // the centre's digits followed by NUMERO's
    rt::Fld NUMERO = longField("NUMERO");
    rt::Fld NROCOMPROBANTE = stringField("NROCOMPROBANTE", 20);
    rt::Fld NROCOMPVOLUNTARIOS = stringField("NROCOMPVOLUNTARIOS", 20);
    rt::Fld NROCOMPTRASLADOS = stringField("NROCOMPTRASLADOS", 20);
    rt::Fld NROCOMPTRASLADOSVOL = stringField("NROCOMPTRASLADOSVOL", 20);
    rt::Fld NROCOMPAMBULANCIA = stringField("NROCOMPAMBULANCIA", 20);
    rt::Fld RESERVADO = stringField("RESERVADO", 60);  // kept cleared
    rt::Fld FECHA = dateField("FECHA");
    rt::Fld PERIODO = dateField("PERIODO");
    rt::Fld COBERTURA = shortField("COBERTURA");
    rt::Fld TIPOCOMPROBANTE = byteField("TIPOCOMPROBANTE");
    rt::Fld GENERADA = byteField("GENERADA");
    rt::Fld ESTADO = byteField("ESTADO");
    rt::Fld ENVIADO = byteField("ENVIADO");
    rt::Fld PRESENTACION = byteField("PRESENTACION");
    rt::Fld VALORCAPITA = decimalField("VALORCAPITA", 21, 2);
    rt::Fld TOTALCAPITAS = decimalField("TOTALCAPITAS", 7, 2);
    rt::Fld TOTAL = realField("TOTAL");
    rt::Fld CONCEPTO = stringField("CONCEPTO", 150);
    rt::Fld ACTUALIZACION = realField("ACTUALIZACION");
    rt::Fld OPCIONFACTURACION = byteField("OPCIONFACTURACION");
    rt::Fld TIPOAUX = byteField("TIPOAUX");
    rt::Fld CODIGOAUX = stringField("CODIGOAUX", 10);
    rt::Fld TEXTOAUX1 = stringField("TEXTOAUX1", 60);
    rt::Fld TEXTOAUX2 = stringField("TEXTOAUX2", 60);
    rt::Fld TIPOFACTURACION = longField("TIPOFACTURACION");
    rt::Fld LONG1 = longField("LONG1");
    rt::Fld REAL1 = realField("REAL1");
    rt::Fld REAL2 = realField("REAL2");
    rt::Fld REAL3 = realField("REAL3");
    rt::Fld TEXTO1 = stringField("TEXTO1", 100);
    rt::Fld TEXTO2 = stringField("TEXTO2", 100);
    rt::Fld BY1 = byteField("BY1");  // 1: a line was changed by hand
    rt::Fld BY2 = byteField("BY2");  // 1: posted to the accounting system
    rt::Fld BY3 = byteField("BY3");

    // The same bytes under the names the other billing procedures use.
    rt::Fld NROCOMPROBANTE2 = alias("NROCOMPROBANTE2", NROCOMPVOLUNTARIOS);
    rt::Fld NROCOMPROBANTE3 = alias("NROCOMPROBANTE3", NROCOMPTRASLADOS);
    rt::Fld NROCOMPROBANTE4 = alias("NROCOMPROBANTE4", NROCOMPTRASLADOSVOL);
    rt::Fld TIPOFACTURA = alias("TIPOFACTURA", TIPOCOMPROBANTE);
    rt::Fld TIPO = alias("TIPO", TIPOCOMPROBANTE);
    rt::Fld MARCAGENERACION = alias("MARCAGENERACION", GENERADA);
    rt::Fld IMPORTEMODULO = alias("IMPORTEMODULO", VALORCAPITA);
    rt::Fld IMPORTECAPITA = alias("IMPORTECAPITA", VALORCAPITA);
    rt::Fld NROACTUALIZACION = alias("NROACTUALIZACION", ACTUALIZACION);
    rt::Fld OPCION = alias("OPCION", OPCIONFACTURACION);

    rt::Key KeyCodigoRelation = key("KeyCodigoRelation", {CODIGO}, rt::Primary);
    rt::Key KeyCodigoCentro = key("KeyCodigoCentro", {CENTRO, CODIGO});
    rt::Key KeyMutual = key("KeyMutual", {COBERTURA, CENTRO, PERIODO}, rt::Dup);
    // A centre holds one header per voucher; a new header's is type 0 and blank, so a
    // second unnumbered header of the centre is refused.
    rt::Key KeyCentroComprobante = key("KeyCentroComprobante", {CENTRO, TIPOCOMPROBANTE, NROCOMPROBANTE});
};

const FactCabFile& FactCab();
const FactCabFile& AliasFactCab();
const FactCabFile& FactCabOLD();

}  // namespace rec
