#pragma once
// FacCue (FAC1), disk "FacCD13.tps": one invoice line, bound to its header by CODIGO and to
// a patient identity. AliasFacCue (AFC) is a second declaration with its own buffer and
// position. Fields stand at their byte offsets in record order; the names other subsystems
// give the same bytes are aliases.
#include "runtime/storage/decl.h"

namespace rec {

struct FacCueFile : rt::FileDef {
    explicit FacCueFile(const char* name = "FacCue", const char* prefix = "FAC1")
        : FileDef(name, prefix, "FacCD13.tps") {}
    rt::Fld CODIGO = longField("CODIGO");
    rt::Fld CENTRO = shortField("CENTRO");
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld CODIGOAFILIADO = decimalField("CODIGOAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld TIPODOC = shortField("TIPODOC");
    rt::Fld NRODOC = stringField("NRODOC", 20);
    rt::Fld CUIT = stringField("CUIT", 20);
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld ESTADOPACIENTE = byteField("ESTADOPACIENTE");
    rt::Fld PRESENTACION = byteField("PRESENTACION");
    rt::Fld PERIODO = dateField("PERIODO");
    rt::Fld ESPACIENTE = byteField("ESPACIENTE");
    rt::Fld SESIONES = shortField("SESIONES");
    rt::Fld TIPODIALISIS = byteField("TIPODIALISIS");
    rt::Fld TIPOPACIENTE = byteField("TIPOPACIENTE");
    rt::Fld CONTROLADO = byteField("CONTROLADO");
    rt::Fld TRATAMIENTOMENSUAL = byteField("TRATAMIENTOMENSUAL");
    rt::Fld IMPORTE = realField("IMPORTE");
    rt::Fld FACTURA = byteField("FACTURA");  // line kind
    rt::Fld CLAVE = stringField("CLAVE", 10);
    rt::Fld FECHAPRIMERADIALISIS = dateField("FECHAPRIMERADIALISIS");
    rt::Fld OTRONUMAUX1 = longField("OTRONUMAUX1");
    rt::Fld OTRONUMAUX2 = longField("OTRONUMAUX2");
    rt::Fld OTRONUMAUX3 = longField("OTRONUMAUX3");
    rt::Fld OTROTEXTO1 = stringField("OTROTEXTO1", 100);
    rt::Fld OTROTEXTO2 = stringField("OTROTEXTO2", 100);
    rt::Fld OTROTEXTO3 = stringField("OTROTEXTO3", 100);
    rt::Fld TIPOTRASLADO = byteField("TIPOTRASLADO");
    rt::Fld TEXTOMODULO = stringField("TEXTOMODULO", 500);
    rt::Fld VALORMODULO = decimalField("VALORMODULO", 9, 2);
    rt::Fld OTROBYTEAUX1 = byteField("OTROBYTEAUX1");
    rt::Fld OTROBYTEAUX2 = byteField("OTROBYTEAUX2");
    rt::Fld ESAGUDO = byteField("ESAGUDO");
    rt::Fld DEPARTAMENTO = byteField("DEPARTAMENTO");
    rt::Fld CRONICOINTERNADO = byteField("CRONICOINTERNADO");
    rt::Fld NOFACTURAMODULO = byteField("NOFACTURAMODULO");
    rt::Fld OBSTRUCCIONTESIO = longField("OBSTRUCCIONTESIO");
    rt::Fld MARCAADICIONAL = longField("MARCAADICIONAL");
    rt::Fld AUX8 = longField("AUX8");            // day number of the discharge in the period
    rt::Fld AUX9 = decimalField("AUX9", 11, 2);  // kilometres
    rt::Fld AUX10 = decimalField("AUX10", 11, 2);
    rt::Fld AUX11 = decimalField("AUX11", 11, 2);

    // The same bytes under the names the other billing procedures use.
    rt::Fld TIPODOCUMENTO = alias("TIPODOCUMENTO", TIPODOC);
    rt::Fld NRODOCUMENTO = alias("NRODOCUMENTO", NRODOC);
    rt::Fld CUIL = alias("CUIL", CUIT);
    rt::Fld ESTADO = alias("ESTADO", ESPACIENTE);
    rt::Fld ACTIVO = alias("ACTIVO", ESPACIENTE);
    rt::Fld FECHAAUTORIZACION = alias("FECHAAUTORIZACION", FECHAPRIMERADIALISIS);
    rt::Fld IMPORTEENTERO = alias("IMPORTEENTERO", OTRONUMAUX3);
    rt::Fld POSEEIVA = alias("POSEEIVA", OTROTEXTO3);
    rt::Fld OTROTEXTOLARGO = alias("OTROTEXTOLARGO", TEXTOMODULO);
    rt::Fld VALORFACTURACION = alias("VALORFACTURACION", VALORMODULO);
    // The per-coverage meanings of the two auxiliary bytes: the APROSS runs' billing form
    // (never on an acute invoice, the first byte's other use) and the reports' two marks.
    rt::Fld FORMAFACTURACION = alias("FORMAFACTURACION", OTROBYTEAUX1);
    rt::Fld ESTADOSINTRA = alias("ESTADOSINTRA", OTROBYTEAUX1);
    rt::Fld ADICIONALAMB = alias("ADICIONALAMB", OTROBYTEAUX2);
    rt::Fld IVA = alias("IVA", OTROBYTEAUX2);
    rt::Fld SESIONESEMULACION = alias("SESIONESEMULACION", OTROBYTEAUX2);
    rt::Fld INTERRUMPIO = alias("INTERRUMPIO", CRONICOINTERNADO);
    rt::Fld VULNERABLE = alias("VULNERABLE", NOFACTURAMODULO);
    rt::Fld FECHADESDE = alias("FECHADESDE", OBSTRUCCIONTESIO);
    rt::Fld FECHAHASTA = alias("FECHAHASTA", MARCAADICIONAL);
    rt::Fld FECHAULTIMADIALISIS = alias("FECHAULTIMADIALISIS", AUX8);
    rt::Fld SESIONESAMBULANCIA = alias("SESIONESAMBULANCIA", AUX10);
    rt::Fld MPEFECTOR = alias("MPEFECTOR", AUX11);
    rt::Fld SITUACIONOP = alias("SITUACIONOP", AUX11);

    rt::Key KeyCodigoRelacion = key("KeyCodigoRelacion", {CODIGO}, rt::Dup);
    rt::Key KeyMutual = key("KeyMutual", {CODIGOMUTUAL}, rt::Dup);
    rt::Key KeyMutualAfiliado = key("KeyMutualAfiliado", {CODIGOMUTUAL, CODIGOAFILIADO, LETRA, CENTRO}, rt::Dup);
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::Dup);
};

const FacCueFile& FacCue();
const FacCueFile& AliasFacCue();

}  // namespace rec
