/*
 * Declares the PacModul layout; members are initialised in declaration order, so the field helpers
 * append fields in the order written and that order is the byte order of the record. The RESERVADO
 * string fields fill unused ranges so that the named fields keep their offsets, and changing any
 * width or order moves every later field. After the stored fields, alias members put further names
 * on bytes already declared and add none of their own, so a value written under one name reads
 * back under every other name of that field. The key comes last because it names stored fields.
 */
#pragma once
// PacModul (PAC3): a patient's billing module per coverage and centre, kept by the patient
// maintenance; billing reads it and rewrites a few fields. Fields stand at their byte
// offsets in record order (unused ranges are kept as reserved fields); the names other
// billing procedures give the same bytes are aliases.
#include "runtime/storage/decl.h"

namespace rec {

struct PacModulFile : rt::FileDef {
    PacModulFile() : FileDef("PacModul", "PAC3", {}, 2) {}  // 2: the whole record
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    // CODIGOCENTRO comes before LETRA here, the reverse of PacLab and OPTMov, so a byte copy
    // between these records would not line the two fields up.
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Fld MODULO = stringField("MODULO", 2);
    rt::Fld TIPOMODULO = byteField("TIPOMODULO");
    // Seven unused bytes that keep MEDIOMODULO and everything after it at their offsets.
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 7);
    // Also read as CONIVA; one byte under both names.
    rt::Fld MEDIOMODULO = byteField("MEDIOMODULO");
    rt::Fld SESIONESAGUDAS = shortField("SESIONESAGUDAS");
    rt::Fld MODULOTRASLADO = stringField("MODULOTRASLADO", 2);
    // Also named KMSCENTRO below.
    rt::Fld DISTANCIA = decimalField("DISTANCIA", 7, 2);
    rt::Fld CONMODULOADICIONAL = byteField("CONMODULOADICIONAL");
    rt::Fld MODULOADICIONAL = stringField("MODULOADICIONAL", 2);
    // Also named SESIONESCI.
    rt::Fld SESIONESADICIONALES = shortField("SESIONESADICIONALES");
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 4);
    // A long field although named as a date; FECHAAUTORIZACION is the same bytes.
    rt::Fld FECHAPRIMERADIALISIS = longField("FECHAPRIMERADIALISIS");
    // Carries two aliases, DISTANCIATOPE and KMSCENTROPROXIMO, so both names always hold the same
    // value.
    rt::Fld OTRONUMAUX2 = longField("OTRONUMAUX2");
    // Also named MPEFECTOR.
    rt::Fld OTRONUMAUX3 = longField("OTRONUMAUX3");
    // Shared by HABILITACIONTRASLADOS and SESIONESINGRESO; a write under either name overwrites
    // the other.
    rt::Fld OTROTEXTO1 = stringField("OTROTEXTO1", 60);
    // Shared by SESIONESTRASLADO and OTRODATO2.
    rt::Fld OTROTEXTO2 = stringField("OTROTEXTO2", 60);
    rt::Fld OTROTEXTO3 = stringField("OTROTEXTO3", 60);
    // These four one-byte marks are also PRESTACION1 to PRESTACION4, in this order.
    rt::Fld TRATAMIENTOMENSUAL = byteField("TRATAMIENTOMENSUAL");
    rt::Fld COLOCACATETER = byteField("COLOCACATETER");
    rt::Fld EXTRECATETER = byteField("EXTRECATETER");
    rt::Fld RECOLOCACATETER = byteField("RECOLOCACATETER");
    // Also named SOLOKMS.
    rt::Fld SINEXTRAS = byteField("SINEXTRAS");
    // Five unused bytes; keep the width so the amounts after it keep their offsets.
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 5);
    // Also CANTSESIONESCOVID, so that count is stored in this decimal with two places.
    rt::Fld IMPORTEAMBULANCIA = decimalField("IMPORTEAMBULANCIA", 9, 2);
    // Also named PEDIATRICO.
    rt::Fld CATETERHEMODIALISIS = decimalField("CATETERHEMODIALISIS", 9, 2);
    // Also named PORSESION.
    rt::Fld MODALIDAD = decimalField("MODALIDAD", 9, 2);
    // Type 4, coverage 5702: the transitory vascular access (AVT) is billed.
    rt::Fld MARCAAVT = byteField("MARCAAVT");
    // Type 4: the quantity of the icodextrin line of a DPCA patient.
    rt::Fld CANTIDADICODEXTRINA = shortField("CANTIDADICODEXTRINA");
    // Type 4, coverage 5702: the COVID-19 sessions, a two-digit numeric text.
    rt::Fld SESIONESCOVIDTEXTO = stringField("SESIONESCOVIDTEXTO", 2);
    // Fifty unused bytes between SESIONESCOVIDTEXTO and CODIGOFACTURACIONOS.
    rt::Fld RESERVADO4 = stringField("RESERVADO4", 50);
    // Also named CODIGOHABILITACION.
    rt::Fld CODIGOFACTURACIONOS = stringField("CODIGOFACTURACIONOS", 50);
    rt::Fld RESERVADO5 = stringField("RESERVADO5", 50);
    // AMBULANCIA and TIPOTRASLADO below are also COVID and TIPOALTA.
    rt::Fld AMBULANCIA = byteField("AMBULANCIA");
    rt::Fld TIPOTRASLADO = byteField("TIPOTRASLADO");
    rt::Fld SESIONESPP = byteField("SESIONESPP");
    // Two aliases, FACTURAIVA and GRAVADO, so both marks are this one byte.
    rt::Fld PROTESISVASCULAR = byteField("PROTESISVASCULAR");
    // Also DATOSFACTURACION; VALORMODULO and PROFESIONAL below are also VALORFACTURACION and
    // PROFESIONALEFECTOR.
    rt::Fld TEXTOMODULO = stringField("TEXTOMODULO", 500);
    rt::Fld VALORMODULO = decimalField("VALORMODULO", 9, 2);
    rt::Fld PROFESIONAL = stringField("PROFESIONAL", 50);
    // Vouchers of the period: slots 1 to 3 ordinary, 4 COVID-19, 5 acute, 6 to 10 carried.
    rt::Fld NROBONO1 = stringField("NROBONO1", 10);
    rt::Fld NROBONO2 = stringField("NROBONO2", 10);
    rt::Fld NROBONO3 = stringField("NROBONO3", 10);
    // Slots 4 and 5 carry names instead of numbers: NROBONOCOVID and NROBONOAGUDO stand where
    // NROBONO4 and NROBONO5 would, and every later group keeps that pattern.
    rt::Fld NROBONOCOVID = stringField("NROBONOCOVID", 10);
    rt::Fld NROBONOAGUDO = stringField("NROBONOAGUDO", 10);
    rt::Fld NROBONO6 = stringField("NROBONO6", 10);
    rt::Fld NROBONO7 = stringField("NROBONO7", 10);
    rt::Fld NROBONO8 = stringField("NROBONO8", 10);
    rt::Fld NROBONO9 = stringField("NROBONO9", 10);
    rt::Fld NROBONO10 = stringField("NROBONO10", 10);
    // The second of five groups of ten, laid out slot by slot in the same order as the numbers, so
    // slot k of each group belongs to the same voucher.
    rt::Fld SESIONESBONO1 = byteField("SESIONESBONO1");
    rt::Fld SESIONESBONO2 = byteField("SESIONESBONO2");
    rt::Fld SESIONESBONO3 = byteField("SESIONESBONO3");
    rt::Fld SESIONESBONOCOVID = byteField("SESIONESBONOCOVID");
    rt::Fld SESIONESBONOAGUDO = byteField("SESIONESBONOAGUDO");
    rt::Fld SESIONESBONO6 = byteField("SESIONESBONO6");
    rt::Fld SESIONESBONO7 = byteField("SESIONESBONO7");
    rt::Fld SESIONESBONO8 = byteField("SESIONESBONO8");
    rt::Fld SESIONESBONO9 = byteField("SESIONESBONO9");
    rt::Fld SESIONESBONO10 = byteField("SESIONESBONO10");
    rt::Fld FECHABONO1 = dateField("FECHABONO1");
    rt::Fld FECHABONO2 = dateField("FECHABONO2");
    rt::Fld FECHABONO3 = dateField("FECHABONO3");
    rt::Fld FECHABONOCOVID = dateField("FECHABONOCOVID");
    rt::Fld FECHABONOAGUDO = dateField("FECHABONOAGUDO");
    rt::Fld FECHABONO6 = dateField("FECHABONO6");
    rt::Fld FECHABONO7 = dateField("FECHABONO7");
    rt::Fld FECHABONO8 = dateField("FECHABONO8");
    rt::Fld FECHABONO9 = dateField("FECHABONO9");
    rt::Fld FECHABONO10 = dateField("FECHABONO10");
    rt::Fld HORABONO1 = timeField("HORABONO1");
    rt::Fld HORABONO2 = timeField("HORABONO2");
    rt::Fld HORABONO3 = timeField("HORABONO3");
    rt::Fld HORABONOCOVID = timeField("HORABONOCOVID");
    rt::Fld HORABONOAGUDO = timeField("HORABONOAGUDO");
    rt::Fld HORABONO6 = timeField("HORABONO6");
    rt::Fld HORABONO7 = timeField("HORABONO7");
    rt::Fld HORABONO8 = timeField("HORABONO8");
    rt::Fld HORABONO9 = timeField("HORABONO9");
    rt::Fld HORABONO10 = timeField("HORABONO10");
    // Voucher amounts are decimal(21,2), wider than the 9,2 amounts earlier in the record.
    rt::Fld IMPORTEBONO1 = decimalField("IMPORTEBONO1", 21, 2);
    rt::Fld IMPORTEBONO2 = decimalField("IMPORTEBONO2", 21, 2);
    rt::Fld IMPORTEBONO3 = decimalField("IMPORTEBONO3", 21, 2);
    rt::Fld IMPORTEBONOCOVID = decimalField("IMPORTEBONOCOVID", 21, 2);
    rt::Fld IMPORTEBONOAGUDO = decimalField("IMPORTEBONOAGUDO", 21, 2);
    rt::Fld IMPORTEBONO6 = decimalField("IMPORTEBONO6", 21, 2);
    rt::Fld IMPORTEBONO7 = decimalField("IMPORTEBONO7", 21, 2);
    rt::Fld IMPORTEBONO8 = decimalField("IMPORTEBONO8", 21, 2);
    rt::Fld IMPORTEBONO9 = decimalField("IMPORTEBONO9", 21, 2);
    rt::Fld IMPORTEBONO10 = decimalField("IMPORTEBONO10", 21, 2);
    rt::Fld AUSENCIAS = shortField("AUSENCIAS");
    rt::Fld CAUSAAUSENCIAS = stringField("CAUSAAUSENCIAS", 1000);
    rt::Fld PERSONAACARGO = stringField("PERSONAACARGO", 100);
    rt::Fld DIRECCIONACARGO = stringField("DIRECCIONACARGO", 80);
    rt::Fld TELEFONOACARGO = stringField("TELEFONOACARGO", 60);
    // A numeric text: the day number from which the patient may be billed.
    rt::Fld CODIGOFACTURACION = stringField("CODIGOFACTURACION", 100);
    // No alias; a second 100-character billing code text beside CODIGOFACTURACION.
    rt::Fld CODIGOFACTURACION2 = stringField("CODIGOFACTURACION2", 100);
    // Two hundred unused bytes before the marks that follow.
    rt::Fld RESERVADO6 = stringField("RESERVADO6", 200);
    // Named NOFACTURASESIONES and SINMODULO as well.
    rt::Fld NOFACTURAMODULO = byteField("NOFACTURAMODULO");
    // OBSTRUCCIONTESIO, MARCAADICIONAL and CRONICOINTERNADO are also CATETERDL, SINTRASLADO and
    // CAMBIOSET.
    rt::Fld OBSTRUCCIONTESIO = byteField("OBSTRUCCIONTESIO");
    rt::Fld MARCAADICIONAL = byteField("MARCAADICIONAL");
    rt::Fld CRONICOINTERNADO = byteField("CRONICOINTERNADO");
    // Two aliases, COVID19 and PRACTICAEXTRA.
    rt::Fld CONFECHASDESDEHASTA = byteField("CONFECHASDESDEHASTA");
    // A decimal(9,2) although named as a date; also ALTADESDE and PERIODOEXTRA, and FECHAHASTA
    // below is also ALTAHASTA.
    rt::Fld FECHADESDE = decimalField("FECHADESDE", 9, 2);
    rt::Fld FECHAHASTA = decimalField("FECHAHASTA", 9, 2);
    // Also SESIONESC19 and SESIONESEXTRA; SESIONESCOMUNES is also TRASLADOSC19 and
    // SESIONESTRASLADOEXTRA, and CANTIDADEXTRA is MARCAESPECIAL.
    rt::Fld SESIONESCOVID = decimalField("SESIONESCOVID", 9, 2);
    rt::Fld SESIONESCOMUNES = decimalField("SESIONESCOMUNES", 9, 2);
    rt::Fld CANTIDADEXTRA = decimalField("CANTIDADEXTRA", 9, 2);
    // The only field here given a fourth argument to decimalField; keep it when the field is
    // rewritten.
    rt::Fld IMPORTESESION = decimalField("IMPORTESESION", 21, 2, 15);

    // The same bytes under the names the other billing procedures use.
    rt::Fld CONIVA = alias("CONIVA", MEDIOMODULO);
    // The APROSS runs copy it into FAC1:FECHAAUTORIZACION, the bytes of the first-dialysis date.
    rt::Fld FECHAAUTORIZACION = alias("FECHAAUTORIZACION", FECHAPRIMERADIALISIS);
    // An alias needs its target already built, which member order guarantees only while the
    // aliases stay below the stored fields.
    rt::Fld SESIONESCI = alias("SESIONESCI", SESIONESADICIONALES);
    rt::Fld DISTANCIATOPE = alias("DISTANCIATOPE", OTRONUMAUX2);
    rt::Fld MPEFECTOR = alias("MPEFECTOR", OTRONUMAUX3);
    rt::Fld HABILITACIONTRASLADOS = alias("HABILITACIONTRASLADOS", OTROTEXTO1);
    // Second name on OTROTEXTO1, after HABILITACIONTRASLADOS.
    rt::Fld SESIONESINGRESO = alias("SESIONESINGRESO", OTROTEXTO1);
    rt::Fld SESIONESTRASLADO = alias("SESIONESTRASLADO", OTROTEXTO2);
    rt::Fld PRESTACION1 = alias("PRESTACION1", TRATAMIENTOMENSUAL);
    rt::Fld PRESTACION2 = alias("PRESTACION2", COLOCACATETER);
    rt::Fld PRESTACION3 = alias("PRESTACION3", EXTRECATETER);
    rt::Fld PRESTACION4 = alias("PRESTACION4", RECOLOCACATETER);
    rt::Fld SOLOKMS = alias("SOLOKMS", SINEXTRAS);
    rt::Fld CANTSESIONESCOVID = alias("CANTSESIONESCOVID", IMPORTEAMBULANCIA);
    rt::Fld PEDIATRICO = alias("PEDIATRICO", CATETERHEMODIALISIS);
    rt::Fld PORSESION = alias("PORSESION", MODALIDAD);
    rt::Fld CODIGOHABILITACION = alias("CODIGOHABILITACION", CODIGOFACTURACIONOS);
    rt::Fld COVID = alias("COVID", AMBULANCIA);
    rt::Fld TIPOALTA = alias("TIPOALTA", TIPOTRASLADO);
    rt::Fld FACTURAIVA = alias("FACTURAIVA", PROTESISVASCULAR);
    rt::Fld DATOSFACTURACION = alias("DATOSFACTURACION", TEXTOMODULO);
    rt::Fld VALORFACTURACION = alias("VALORFACTURACION", VALORMODULO);
    rt::Fld PROFESIONALEFECTOR = alias("PROFESIONALEFECTOR", PROFESIONAL);
    // The plural AGUDOS names repeat the five slot-5 fields, NROBONOAGUDO to IMPORTEBONOAGUDO,
    // under a second spelling.
    rt::Fld NROBONOAGUDOS = alias("NROBONOAGUDOS", NROBONOAGUDO);
    rt::Fld SESIONESBONOAGUDOS = alias("SESIONESBONOAGUDOS", SESIONESBONOAGUDO);
    rt::Fld FECHABONOAGUDOS = alias("FECHABONOAGUDOS", FECHABONOAGUDO);
    rt::Fld HORABONOAGUDOS = alias("HORABONOAGUDOS", HORABONOAGUDO);
    rt::Fld IMPORTEBONOAGUDOS = alias("IMPORTEBONOAGUDOS", IMPORTEBONOAGUDO);
    // Reads the bytes of CODIGOFACTURACION, a 100-character text, under a date name.
    rt::Fld FECHAPREINTERRUPCION = alias("FECHAPREINTERRUPCION", CODIGOFACTURACION);
    rt::Fld NOFACTURASESIONES = alias("NOFACTURASESIONES", NOFACTURAMODULO);
    // Second name for NOFACTURAMODULO, beside NOFACTURASESIONES.
    rt::Fld SINMODULO = alias("SINMODULO", NOFACTURAMODULO);
    rt::Fld CATETERDL = alias("CATETERDL", OBSTRUCCIONTESIO);
    rt::Fld SINTRASLADO = alias("SINTRASLADO", MARCAADICIONAL);
    rt::Fld CAMBIOSET = alias("CAMBIOSET", CRONICOINTERNADO);
    rt::Fld COVID19 = alias("COVID19", CONFECHASDESDEHASTA);
    // Second name for CONFECHASDESDEHASTA, beside COVID19.
    rt::Fld PRACTICAEXTRA = alias("PRACTICAEXTRA", CONFECHASDESDEHASTA);
    rt::Fld ALTADESDE = alias("ALTADESDE", FECHADESDE);
    rt::Fld PERIODOEXTRA = alias("PERIODOEXTRA", FECHADESDE);
    rt::Fld ALTAHASTA = alias("ALTAHASTA", FECHAHASTA);
    rt::Fld SESIONESC19 = alias("SESIONESC19", SESIONESCOVID);
    rt::Fld SESIONESEXTRA = alias("SESIONESEXTRA", SESIONESCOVID);
    rt::Fld TRASLADOSC19 = alias("TRASLADOSC19", SESIONESCOMUNES);
    rt::Fld SESIONESTRASLADOEXTRA = alias("SESIONESTRASLADOEXTRA", SESIONESCOMUNES);
    rt::Fld MARCAESPECIAL = alias("MARCAESPECIAL", CANTIDADEXTRA);
    // The one-way distance from home to the centre, as the transport declarations name it.
    rt::Fld KMSCENTRO = alias("KMSCENTRO", DISTANCIA);
    // The one-way distance to the nearest centre: the kilometre cap the transport runs bill by.
    rt::Fld KMSCENTROPROXIMO = alias("KMSCENTROPROXIMO", OTRONUMAUX2);
    // The free value of coverages 58 and 588: the patient's bono number.
    rt::Fld OTRODATO2 = alias("OTRODATO2", OTROTEXTO2);
    // The taxed mark of coverages 7307 and 7314: the patient's amounts carry VAT.
    rt::Fld GRAVADO = alias("GRAVADO", PROTESISVASCULAR);

    // The record holds the centre before the letter; the key takes the letter first.
    rt::Key KeyMutualAfiCentro =
        key("KeyMutualAfiCentro", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
};

// Defined in pac_modul.cpp as a function-local static, built on first call and shared afterwards.
const PacModulFile& PacModul();

}  // namespace rec
