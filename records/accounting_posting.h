/*
 * Declares the posting files' layouts as FileDef subclasses. Fields are added in declaration
 * order, and each trailing number is the field's byte offset: reals take 8 bytes, dates and longs
 * 4, shorts 2, bytes 1, and strings their length, with no padding. VentasFile and ComprasFile take
 * a name and prefix, so one layout serves two declarations over the same disk file. SaldosFile
 * adds slot arithmetic over its monthly fields. The accessors at the end return the shared
 * instances built in accounting_posting.cpp.
 */
#pragma once
// The separate accounting system's files that the postings write: sales (Ventas, second
// declaration AliasVentas), a sale's account rows (VenCta), journal entries (MovCab) and
// their lines (MovCue), counters (Numera), monthly account balances (Saldos), and the
// purchases (Compras, read only through AliasCompras) whose movement numbers share the
// sales' counter. The disk names are full paths set before opening (GLO::Ventas ...);
// Saldos alone keeps its bare name, so it lies in the data folder. Stretches no
// procedure reads are RESERVADO fields so every field sits at its byte offset.
#include "runtime/storage/decl.h"

namespace rec {

struct VentasFile : rt::FileDef {
    // The defaults give the Ventas declaration. AliasVentas passes its own name and prefix but
    // keeps the disk file Ventas.tps.
    explicit VentasFile(const char* name = "Ventas", const char* prefix = "VTA") : FileDef(name, prefix, "Ventas.tps") {}
    // Offsets start at 0 with CLIENTE, and each later offset is the previous one plus its size:
    // FECHA at 8 after the 8-byte real, FECHA2 at 12 after the 4-byte date.
    rt::Fld CLIENTE = realField("CLIENTE");                // 0
    rt::Fld FECHA = dateField("FECHA");                    // 8
    rt::Fld FECHA2 = dateField("FECHA2");                  // 12
    rt::Fld TIPO_VENC = realField("TIPO_VENC");            // 16
    rt::Fld VENCIMIENTO = dateField("VENCIMIENTO");        // 24
    // A 3-character string leaves NRO at the odd offset 31; nothing is inserted to align it.
    rt::Fld TIPO = stringField("TIPO", 3);                 // 28
    rt::Fld NRO = realField("NRO");                        // 31
    rt::Fld CUOTA = realField("CUOTA");                    // 39
    rt::Fld CONCEPTO = stringField("CONCEPTO", 100);       // 47
    rt::Fld NETOG = realField("NETOG");                    // 147
    rt::Fld NETONG = realField("NETONG");                  // 155
    rt::Fld EXENTAS = realField("EXENTAS");                // 163
    rt::Fld TASA = realField("TASA");                      // 171
    rt::Fld SOBRETASA = realField("SOBRETASA");            // 179
    rt::Fld ACUENTA = realField("ACUENTA");                // 187
    rt::Fld FACTB = realField("FACTB");                    // 195
    rt::Fld DB_CR = realField("DB_CR");                    // 203
    // The 8-character sale key, unique through KeyClave. VenCta rows carry it in their own CLAVE.
    rt::Fld CLAVE = stringField("CLAVE", 8);               // 211
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 18);    // 219
    rt::Fld IVA = realField("IVA");                        // 237
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 5);     // 245
    rt::Fld IVA_TER = realField("IVA_TER");                // 250
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 30);    // 258
    rt::Fld OC = realField("OC");                          // 288
    // One byte, so CNT_CONTA follows at 297.
    rt::Fld ESTADO = byteField("ESTADO");                  // 296, a letter's code
    rt::Fld CNT_CONTA = realField("CNT_CONTA");            // 297
    rt::Fld RESERVADO4 = stringField("RESERVADO4", 8);     // 305
    rt::Fld CNT_EJERCI = realField("CNT_EJERCI");          // 313
    rt::Fld CNT_FECHA = dateField("CNT_FECHA");            // 321
    rt::Fld CNT_CLASE = stringField("CNT_CLASE", 2);       // 325
    rt::Fld CNT_CLAVE = realField("CNT_CLAVE");            // 327
    rt::Fld RESERVADO5 = stringField("RESERVADO5", 8);     // 335
    rt::Fld READ_ONLY = realField("READ_ONLY");            // 343
    rt::Fld ES_DEUDA = realField("ES_DEUDA");              // 351
    rt::Fld ES_ANTICIP = realField("ES_ANTICIP");          // 359
    rt::Fld RESERVADO6 = stringField("RESERVADO6", 10);    // 367
    rt::Fld PERIODO = stringField("PERIODO", 10);          // 377
    rt::Fld RESERVADO7 = stringField("RESERVADO7", 10);    // 387
    rt::Fld DETALLE = realField("DETALLE");                // 397
    rt::Fld RESERVADO8 = stringField("RESERVADO8", 8);     // 405
    rt::Fld NETOG_REC = realField("NETOG_REC");            // 413
    rt::Fld NETOG_DES = realField("NETOG_DES");            // 421
    rt::Fld NETONG_REC = realField("NETONG_REC");          // 429
    rt::Fld NETONG_DES = realField("NETONG_DES");          // 437
    rt::Fld EXENTA_REC = realField("EXENTA_REC");          // 445
    rt::Fld EXENTA_DES = realField("EXENTA_DES");          // 453
    rt::Fld FACTB_REC = realField("FACTB_REC");            // 461
    rt::Fld FACTB_DES = realField("FACTB_DES");            // 469
    rt::Fld RESERVADO9 = stringField("RESERVADO9", 16);    // 477
    // Five reals in one field take 40 bytes: 493 + 40 = 533, where VENC_DIAS starts. VENC_DIAS
    // likewise runs to 572, leaving CUOTAS at 573.
    rt::Fld VENC_IMP = realField("VENC_IMP", 5);           // 493, VENC1_IMP to VENC5_IMP
    rt::Fld VENC_DIAS = realField("VENC_DIAS", 5);         // 533, VENC1_DIAS to VENC5_DIAS
    rt::Fld CUOTAS = realField("CUOTAS");                  // 573
    rt::Fld PRP_HON = realField("PRP_HON");                // 581
    rt::Fld PRP_SER = realField("PRP_SER");                // 589
    rt::Fld PRP_BIE = realField("PRP_BIE");                // 597
    rt::Fld TER_HON = realField("TER_HON");                // 605
    rt::Fld TER_SER = realField("TER_SER");                // 613
    rt::Fld TER_BIE = realField("TER_BIE");                // 621
    rt::Fld FAC_CRE = realField("FAC_CRE");                // 629
    rt::Fld SUBCUENTA = realField("SUBCUENTA");            // 637
    rt::Fld OP = realField("OP");                          // 645
    rt::Fld TEXTO1 = stringField("TEXTO1", 120);           // 653
    rt::Fld TEXTO2 = stringField("TEXTO2", 120);           // 773
    // The largest reserve, 2170 bytes from 893, brings COSTEO to 3063.
    rt::Fld RESERVADO10 = stringField("RESERVADO10", 2170);  // 893
    rt::Fld COSTEO = realField("COSTEO");                  // 3063
    rt::Fld COS_TIPO = realField("COS_TIPO");              // 3071
    rt::Fld CUENTA_TOTAL = stringField("CUENTA_TOTAL", 13);  // 3079
    rt::Fld RESERVADO11 = stringField("RESERVADO11", 1);   // 3092
    rt::Fld USUARIO = stringField("USUARIO", 20);          // 3093
    rt::Fld FECHA_ALTA = dateField("FECHA_ALTA");          // 3113
    rt::Fld RESERVADO12 = stringField("RESERVADO12", 57);  // 3117
    rt::Fld IVA_COND = realField("IVA_COND");              // 3174
    rt::Fld RESERVADO13 = stringField("RESERVADO13", 249);  // 3182
    // The last field declared; its 8 bytes end at byte 3438.
    rt::Fld TipoAfip = realField("TipoAfip");              // 3431
    // One sale key; one voucher of a customer.
    rt::Key KeyClave = key("KeyClave", {CLAVE}, rt::Primary);
    // Declared without flags, unlike the primary KeyClave and the duplicate-allowing
    // KeyClaveContable.
    rt::Key KeyComprobante = key("KeyComprobante", {CLIENTE, TIPO, NRO});
    // Duplicates are allowed on fiscal year plus movement number. ComprasFile declares a key of
    // the same name over fields of the same names.
    rt::Key KeyClaveContable = key("KeyClaveContable", {CNT_EJERCI, CNT_CLAVE}, rt::Dup);
};

struct VenCtaFile : rt::FileDef {
    VenCtaFile() : FileDef("VenCta", "VEN", "VenCta.tps") {}
    rt::Fld CLAVE = stringField("CLAVE", 8);  // 0, the sale's key
    rt::Fld COLUMNA = realField("COLUMNA");   // 8: 1, 2, 3 or 7 by posting kind, 8 the total
    rt::Fld VALOR_AUX = realField("VALOR_AUX");  // 16
    rt::Fld CUENTA = longField("CUENTA");     // 24
    rt::Fld IMPORTE = realField("IMPORTE");   // 28
    // Duplicates are allowed on sale key plus column, so one sale may hold several rows in the
    // same column.
    rt::Key KeyClave = key("KeyClave", {CLAVE, COLUMNA}, rt::Dup);
};

struct MovCabFile : rt::FileDef {
    MovCabFile() : FileDef("MovCab", "MOV", "MovCab.tps") {}
    rt::Fld CLASE = stringField("CLASE", 2);             // 0
    rt::Fld TIPO = stringField("TIPO", 3);               // 2, "MI" for the postings' entries
    rt::Fld NUMERO = realField("NUMERO");                // 5, the minutes number
    rt::Fld FECHA = dateField("FECHA");                  // 13
    rt::Fld CONCEPTO = stringField("CONCEPTO", 30);      // 17
    rt::Fld REAL1 = realField("REAL1");                  // 47
    rt::Fld REAL2 = realField("REAL2");                  // 55
    rt::Fld ESTADO = byteField("ESTADO");                // 63, a letter's code
    // A real. MovCue lines repeat this movement number in their own CLAVE, and both files key on
    // it.
    rt::Fld CLAVE = realField("CLAVE");                  // 64, the movement number
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 16);  // 72
    rt::Fld FECHA_ALTA = dateField("FECHA_ALTA");        // 88
    rt::Fld USUARIO = stringField("USUARIO", 20);        // 92
    rt::Fld FECHA2 = dateField("FECHA2");                // 112
    rt::Fld USUARIO2 = stringField("USUARIO2", 20);      // 116
    // Orders entries by class, type and minutes number; duplicates are allowed.
    rt::Key MOVNRO = key("MOVNRO", {CLASE, TIPO, NUMERO}, rt::Dup);
    rt::Key KeyClave = key("KeyClave", {CLAVE}, rt::Dup);
};

struct MovCueFile : rt::FileDef {
    MovCueFile() : FileDef("MovCue", "MCUE", "MovCue.tps") {}
    rt::Fld CLAVE = realField("CLAVE");                  // 0, the movement number
    rt::Fld CUENTA = longField("CUENTA");                // 8
    rt::Fld TIPO = stringField("TIPO", 3);               // 12
    rt::Fld NRO = realField("NRO");                      // 15
    rt::Fld FECHA = dateField("FECHA");                  // 23
    rt::Fld VENCIMIENTO = dateField("VENCIMIENTO");      // 27
    rt::Fld TERCERO = realField("TERCERO");              // 31
    rt::Fld CONCEPTO = stringField("CONCEPTO", 30);      // 39
    rt::Fld DEBE = realField("DEBE");                    // 69
    rt::Fld HABER = realField("HABER");                  // 77
    // A real here, unlike the one-byte ESTADO of Ventas and MovCab.
    rt::Fld ESTADO = realField("ESTADO");                // 85
    rt::Fld RESERVADO1 = stringField("RESERVADO1", 16);  // 93
    rt::Fld FECHA2 = dateField("FECHA2");                // 109
    rt::Fld RESERVADO2 = stringField("RESERVADO2", 18);  // 113
    rt::Fld REAL3 = realField("REAL3");                  // 131
    rt::Fld RESERVADO3 = stringField("RESERVADO3", 8);   // 139
    rt::Fld FECHA_ALTA = dateField("FECHA_ALTA");        // 147
    rt::Fld USUARIO = stringField("USUARIO", 20);        // 151
    rt::Key KeyClave = key("KeyClave", {CLAVE}, rt::Dup);
    // A second order, so the lines of one account can be read together; duplicates are allowed.
    rt::Key KeyCuenta = key("KeyCuenta", {CUENTA}, rt::Dup);
};

struct NumeraFile : rt::FileDef {
    NumeraFile() : FileDef("Numera", "Num1", "Numera.tps") {}
    // Shorts take 2 bytes, so EJERCICIO sits at 2 and the description at 4.
    rt::Fld CODIGO = shortField("CODIGO");             // 0
    rt::Fld EJERCICIO = shortField("EJERCICIO");       // 2, 0 for the counters of every year
    rt::Fld DESCRIPCION = stringField("DESCRIPCION", 30);  // 4
    rt::Fld NUMERO = longField("NUMERO");              // 34, the last number given
    // Code plus year is primary, so there is one counter row per code and year, year 0 included.
    rt::Key KEYCODIGO = key("KEYCODIGO", {CODIGO, EJERCICIO}, rt::Primary);
};

// One row per account: the debit and credit totals of each month of the fiscal year,
// month slot 1 being the fiscal year's first month.
struct SaldosFile : rt::FileDef {
    SaldosFile() : FileDef("Saldos", "Sal", "Saldos.tps") {}
    rt::Fld CUENTA = longField("CUENTA");
    // DEBE and HABER alternate month by month. The slot arithmetic in debe and haber depends on
    // that order.
    rt::Fld DEBE1 = realField("DEBE1");
    rt::Fld HABER1 = realField("HABER1");
    rt::Fld DEBE2 = realField("DEBE2");
    rt::Fld HABER2 = realField("HABER2");
    rt::Fld DEBE3 = realField("DEBE3");
    rt::Fld HABER3 = realField("HABER3");
    rt::Fld DEBE4 = realField("DEBE4");
    rt::Fld HABER4 = realField("HABER4");
    rt::Fld DEBE5 = realField("DEBE5");
    rt::Fld HABER5 = realField("HABER5");
    rt::Fld DEBE6 = realField("DEBE6");
    rt::Fld HABER6 = realField("HABER6");
    rt::Fld DEBE7 = realField("DEBE7");
    rt::Fld HABER7 = realField("HABER7");
    rt::Fld DEBE8 = realField("DEBE8");
    rt::Fld HABER8 = realField("HABER8");
    rt::Fld DEBE9 = realField("DEBE9");
    rt::Fld HABER9 = realField("HABER9");
    rt::Fld DEBE10 = realField("DEBE10");
    rt::Fld HABER10 = realField("HABER10");
    rt::Fld DEBE11 = realField("DEBE11");
    rt::Fld HABER11 = realField("HABER11");
    rt::Fld DEBE12 = realField("DEBE12");
    rt::Fld HABER12 = realField("HABER12");
    rt::Key KEYCUENTA = key("KEYCUENTA", {CUENTA}, rt::Primary);
    // The debit and credit totals of a month slot, 1 to 12.
    rt::Fld debe(int slot) const { return rt::Fld{DEBE1.slot + 2 * (slot - 1), 1}; }
    // haber(3) gives HABER1.slot + 4. HABER2 and HABER3 are two and four fields past HABER1,
    // because each month adds one DEBE field and one HABER field. Slots 1 to 12 land on the
    // declared fields.
    rt::Fld haber(int slot) const { return rt::Fld{HABER1.slot + 2 * (slot - 1), 1}; }
};

// Only the movement numbers of the purchases are read.
struct ComprasFile : rt::FileDef {
    // The defaults give Compras. AliasCompras passes its own name and prefix over the same disk
    // file, Compras.tps.
    explicit ComprasFile(const char* name = "Compras", const char* prefix = "CPS")
        : FileDef(name, prefix, "Compras.tps") {}
    // Only these two fields and their key are declared, so nothing else of a purchase is reachable
    // through this layout.
    rt::Fld CNT_EJERCI = realField("CNT_EJERCI");
    rt::Fld CNT_CLAVE = realField("CNT_CLAVE");
    rt::Key KeyClaveContable = key("KeyClaveContable", {CNT_EJERCI, CNT_CLAVE}, rt::Dup);
};

// Each returns one shared instance from accounting_posting.cpp. The two alias accessors are
// separate instances of the Ventas and Compras layouts.
const VentasFile& Ventas();
const VentasFile& AliasVentas();  // ALI12
const VenCtaFile& VenCta();
const MovCabFile& MovCab();
const MovCueFile& MovCue();
const NumeraFile& Numera();
const SaldosFile& Saldos();
const ComprasFile& Compras();
const ComprasFile& AliasCompras();  // ALI11

}  // namespace rec
