/*
 * Declares four file layouts as FileDef subclasses. Each constructor gives the declaration name,
 * the field prefix and the disk file, and the member initialisers add fields and keys in
 * declaration order, which fixes each field's place. The trailing numbers are byte offsets: a real
 * takes 8 bytes, a date or long 4, a byte 1, and a string its length. The accessors at the end
 * hand out the single shared instance of each layout.
 */
#pragma once
// The separate accounting system's files that the coverages read: third parties, fiscal
// years, the chart of accounts of one year and the voucher types. Their disk names are
// full paths set before opening (GLO::Terceros, GLO::Ejercis, GLO::PlanCta, GLO::Compte).
// Stretches no procedure reads are kept as RESERVADO fields so every field sits at its
// byte offset.
#include "runtime/storage/decl.h"

namespace rec {

struct TercerosFile : rt::FileDef {
    TercerosFile() : FileDef("Terceros", "TER1", "Terceros.tps") {}
    rt::Fld CODIGO = realField("CODIGO");                 // 0
    // DESCRIP follows the 8-byte real CODIGO, so it starts at 8 and its 100 bytes end at 107.
    rt::Fld DESCRIP = stringField("DESCRIP", 100);        // 8
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 10);   // 108
    rt::Fld DEUD_ACRE = realField("DEUD_ACRE");           // 118
    rt::Fld DEUDOR = realField("DEUDOR");                 // 126
    rt::Fld ACREEDOR = realField("ACREEDOR");             // 134
    // This 63-byte reserve covers 142 to 204, which puts CP at 205.
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 63);   // 142
    rt::Fld CP = realField("CP");                         // 205
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 78);   // 213
    rt::Fld INGBR_C = realField("INGBR_C");               // 291
    rt::Fld LOCAL = realField("LOCAL");                   // 299
    rt::Fld INGBR_ALI = realField("INGBR_ALI");           // 307
    rt::Fld RETEN_N = realField("RETEN_N");               // 315
    rt::Fld RETEN_C = realField("RETEN_C");               // 323
    rt::Fld ANSSES_N = realField("ANSSES_N");             // 331
    rt::Fld ANSSES_C = realField("ANSSES_C");             // 339
    rt::Fld COMIND_N = realField("COMIND_N");             // 347
    rt::Fld COMIND_C = realField("COMIND_C");             // 355
    rt::Fld IMPINT_N = realField("IMPINT_N");             // 363
    rt::Fld IMPINT_C = realField("IMPINT_C");             // 371
    rt::Fld RETGA_C = realField("RETGA_C");               // 379
    rt::Fld IVA = realField("IVA");                       // 387
    rt::Fld RET_DGI = realField("RET_DGI");               // 395
    rt::Fld RET_DGR = realField("RET_DGR");               // 403
    rt::Fld CNT_CONTA = realField("CNT_CONTA");           // 411
    rt::Fld CNT_EJERCI = realField("CNT_EJERCI");         // 419
    rt::Fld CNT_SIGLA = stringField("CNT_SIGLA", 2);      // 427
    rt::Fld RESERVADO4 = stringField("RESERVADO4", 72);   // 429
    rt::Fld CNT_DISC = realField("CNT_DISC");             // 501
    rt::Fld CNT_MODE = realField("CNT_MODE");             // 509
    rt::Fld OPM_MEDIO = realField("OPM_MEDIO");           // 517
    rt::Fld OPM_BANCO = realField("OPM_BANCO");           // 525
    rt::Fld RET_GASPCT = realField("RET_GASPCT");         // 533
    rt::Fld RESERVADO5 = stringField("RESERVADO5", 13);   // 541
    rt::Fld OP_NOGENCC = realField("OP_NOGENCC");         // 554
    rt::Fld RET1 = realField("RET1");                     // 562
    rt::Fld RET2 = realField("RET2");                     // 570
    rt::Fld RET3 = realField("RET3");                     // 578
    rt::Fld RET_PCT1 = realField("RET_PCT1");             // 586
    rt::Fld RET_PCT2 = realField("RET_PCT2");             // 594
    rt::Fld RET_PCT3 = realField("RET_PCT3");             // 602
    rt::Fld COS_USA = realField("COS_USA");               // 610
    rt::Fld RESERVADO6 = stringField("RESERVADO6", 50);   // 618
    // One real repeated 10 times takes 80 bytes, so RESERVADO7 starts at 668 + 80 = 748.
    rt::Fld COS_PCT = realField("COS_PCT", 10);           // 668, COS_PCT1 to COS_PCT10
    rt::Fld RESERVADO7 = stringField("RESERVADO7", 80);   // 748
    rt::Fld INACTIVO = realField("INACTIVO");             // 828
    rt::Fld SOCIO = realField("SOCIO");                   // 836
    rt::Fld OP_CHCART = realField("OP_CHCART");           // 844
    rt::Fld RESERVADO8 = stringField("RESERVADO8", 1);    // 852
    rt::Fld RETCATEG = realField("RETCATEG");             // 853
    rt::Fld GRUPO = realField("GRUPO");                   // 861
    rt::Fld DESTINO = realField("DESTINO");               // 869
    // This reserve spans 877 to 979, so DOCNRO, the last field, lands at 980.
    rt::Fld RESERVADO9 = stringField("RESERVADO9", 103);  // 877
    rt::Fld DOCNRO = realField("DOCNRO");                 // 980
    // A second name for CNT_SIGLA's two bytes, not a new field; RESERVADO4 still starts at 429
    // right after CNT_SIGLA.
    rt::Fld CNT_CLASE = alias("CNT_CLASE", CNT_SIGLA);    // the class copied into a sale
    // Both keys allow duplicates. The name key compares without case, so names that differ only in
    // letter case sort and match together.
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO}, rt::Dup);
    rt::Key KeyNombre = key("KeyNombre", {DESCRIP}, rt::Dup | rt::NoCase);
};

struct EjerciciosFile : rt::FileDef {
    EjerciciosFile() : FileDef("Ejercicios", "EJE1", "Ejercis.tps") {}
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 30);   // 0
    // The year number sits behind a 30-byte reserve. The three 4-byte dates after it end at byte
    // 149.
    rt::Fld NroEjercicio = realField("NroEjercicio");     // 30
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 100);  // 38
    rt::Fld FechaDesde = dateField("FechaDesde");         // 138
    rt::Fld FechaHasta = dateField("FechaHasta");         // 142
    rt::Fld VigenteHasta = dateField("VigenteHasta");     // 146
    // Duplicates are allowed, so a year number may match more than one row.
    rt::Key KeyNroEjercicio = key("KeyNroEjercicio", {NroEjercicio}, rt::Dup);
};

struct PlanCtaFile : rt::FileDef {
    PlanCtaFile() : FileDef("PlanCta", "Pla", "PlanCta.tps") {}
    rt::Fld CUENTA = longField("CUENTA");                  // 0
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 4);     // 4
    // The 4-byte reserve after the long CUENTA puts the description at 8; its 60 characters leave
    // IMPUTABLE at 68.
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 60);  // 8
    rt::Fld IMPUTABLE = byteField("IMPUTABLE");            // 68, its place is ours
    // The account number is the primary key of the chart.
    rt::Key KEYCODIGOCTA = key("KEYCODIGOCTA", {CUENTA}, rt::Primary);
};

struct ComprobantesFile : rt::FileDef {
    ComprobantesFile() : FileDef("Comprobantes", "Com", "Compte.tps") {}
    rt::Fld CODIGO = stringField("CODIGO", 3);     // 0
    rt::Fld DESCRIP = stringField("DESCRIP", 30);  // 3
    // Voucher codes are the primary key and are compared without case. Descriptions are a second,
    // duplicate-allowing order, also without case.
    rt::Key KEYCODIGO = key("KEYCODIGO", {CODIGO}, rt::Primary | rt::NoCase);
    rt::Key KEYDESCRIPCION = key("KEYDESCRIPCION", {DESCRIP}, rt::Dup | rt::NoCase);
};

// Each returns the shared static built in accounting.cpp.
const TercerosFile& Terceros();
const EjerciciosFile& Ejercicios();
const PlanCtaFile& PlanCta();
const ComprobantesFile& Comprobantes();

}  // namespace rec
