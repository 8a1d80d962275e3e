/*
 * Declares the patient record as a chain of member initialisers. Each field call takes the next
 * place in the record, the alias calls then give new names to bytes already declared, and the key
 * calls index them. Pacientes() and AliasPacientes() each return one instance built on first use;
 * both open Pacientes.tps and differ only in name and prefix. Only KeyMutualAfi is Primary. Every
 * other key is Dup (duplicates allowed), so lookups by name, centre, postal code or the like can
 * meet several patients.
 */
#pragma once
// Pacientes (PAC): one patient of a centre under one coverage; the identity is coverage,
// affiliate number, letter and centre. Every field of the record stands in record order
// (CAMPOn: a field only the outside patient form and the copies handle, by its place in
// the record; OTRODATOn: the further entries the export copy carries by name); the names
// other subsystems give the same bytes are aliases. AliasPacientes (APA) walks patients
// while Pacientes stays on another.
#include "runtime/storage/decl.h"

namespace rec {

// C++ initialises members in declaration order, so moving or inserting a field declaration shifts
// the place of every field after it. For example, a 2-byte short put before NOMBRE would move
// NOMBRE and all later fields by 2 bytes.
struct PacientesFile : rt::FileDef {
    static constexpr int kLayout = 2;  // 2: the whole record
    // The disk name is fixed here, so every instance opens Pacientes.tps whatever name and prefix
    // it gets; AliasPacientes passes only its own name and APA.
    explicit PacientesFile(const char* name = "Pacientes", const char* prefix = "PAC")
        : FileDef(name, prefix, "Pacientes.tps", kLayout) {}
    // CODIGOMUTUAL leads the record at byte 0. The session sheets' offsets show a short taking 2
    // bytes and a 15-digit decimal taking 8, so NROAFILIADO starts at 2 and LETRA at 10.
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld LETRA = stringField("LETRA", 3);
    // CUIT below names these same 20 bytes, so a value written under either name is what
    // KeyMutualCuilCentro indexes.
    rt::Fld CUIL = stringField("CUIL", 20);
    // The number in a CAMPOn name is the field's place among the declared fields: CODIGOMUTUAL,
    // NROAFILIADO, LETRA and CUIL are the first four, so this is the fifth.
    rt::Fld CAMPO5 = dateField("CAMPO5");
    rt::Fld CAMPO6 = decimalField("CAMPO6", 11, 0);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld ESTADO = byteField("ESTADO");
    // Three names reach these 20 bytes: this one and the aliases CODIGOALTA and DATOOBLIGATORIO. A
    // write under any of them changes the value seen under all three.
    rt::Fld CODIGOAUTORIZACION = stringField("CODIGOAUTORIZACION", 20);
    rt::Fld CAMPO10 = shortField("CAMPO10");
    rt::Fld TIPOPACIENTE = byteField("TIPOPACIENTE");
    rt::Fld CAMPO12 = shortField("CAMPO12");
    // One byte read under four names: this one plus FACTURAR, AUTORIZADOFACTURAR and FACTURABLE.
    rt::Fld MARCAFACTURAR = byteField("MARCAFACTURAR");
    rt::Fld NOMBRE = stringField("NOMBRE", 50);
    rt::Fld SEXO = byteField("SEXO");
    rt::Fld TIPODOC = shortField("TIPODOC");
    rt::Fld NRODOC = stringField("NRODOC", 20);
    rt::Fld FECHANACIMIENTO = dateField("FECHANACIMIENTO");
    rt::Fld EDAD = shortField("EDAD");
    rt::Fld NACIONALIDAD = byteField("NACIONALIDAD");
    rt::Fld ESTADOCIVIL = shortField("ESTADOCIVIL");
    rt::Fld DOMICILIO = stringField("DOMICILIO", 50);
    rt::Fld DOMICILIO2 = stringField("DOMICILIO2", 30);
    rt::Fld DEPARTAMENTO = shortField("DEPARTAMENTO");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Fld ORDENCIUDAD = byteField("ORDENCIUDAD");
    rt::Fld TELEFONO = stringField("TELEFONO", 50);
    rt::Fld LOCALIDAD = stringField("LOCALIDAD", 50);
    rt::Fld CAMPO29 = dateField("CAMPO29");
    rt::Fld FECHAINGRESO = dateField("FECHAINGRESO");
    rt::Fld CAMPO31 = dateField("CAMPO31");
    // Also named SESIONESMES below.
    rt::Fld SESIONES = shortField("SESIONES");
    rt::Fld TIPODIALISIS = byteField("TIPODIALISIS");
    // Also named TRASPLANTE below, spelt without the N, so a search for either spelling must cover
    // the other.
    rt::Fld TRANSPLANTABLE = byteField("TRANSPLANTABLE");
    rt::Fld FECHAINSCRIPCION = dateField("FECHAINSCRIPCION");
    rt::Fld NROINSCRIPCION = stringField("NROINSCRIPCION", 15);
    // The largest field, at 500 bytes; its alias MOTIVOSNOTRASPLANTE uses the TRASPLANTE spelling.
    rt::Fld MOTIVOSNOTRANSPLANTE = stringField("MOTIVOSNOTRANSPLANTE", 500);
    rt::Fld SOLICITAHC = byteField("SOLICITAHC");
    rt::Fld CAMPO39 = byteField("CAMPO39");
    rt::Fld ETIOLOGIA = shortField("ETIOLOGIA");
    rt::Fld CAMPO41 = stringField("CAMPO41", 300);
    rt::Fld CAMPO42 = byteField("CAMPO42");
    rt::Fld CAMPO43 = byteField("CAMPO43");
    rt::Fld CAMPO44 = shortField("CAMPO44");
    rt::Fld CAMPO45 = byteField("CAMPO45");
    rt::Fld CAMPO46 = stringField("CAMPO46", 50);
    rt::Fld CAMPO47 = stringField("CAMPO47", 50);
    rt::Fld CAMPO48 = stringField("CAMPO48", 50);
    rt::Fld CAMPO49 = stringField("CAMPO49", 50);
    rt::Fld CAMPO50 = stringField("CAMPO50", 20);
    rt::Fld CAMPO51 = stringField("CAMPO51", 20);
    rt::Fld CAMPO52 = stringField("CAMPO52", 20);
    rt::Fld CAMPO53 = stringField("CAMPO53", 20);
    rt::Fld CAMPO54 = dateField("CAMPO54");
    rt::Fld HBSAG = byteField("HBSAG");
    rt::Fld ANTICORE = byteField("ANTICORE");
    rt::Fld ANTIHBS = byteField("ANTIHBS");
    rt::Fld HVC = byteField("HVC");
    rt::Fld HIV = byteField("HIV");
    rt::Fld CHAGAS = byteField("CHAGAS");
    rt::Fld CMV = byteField("CMV");
    rt::Fld TOXO = byteField("TOXO");
    rt::Fld VDRL = byteField("VDRL");
    rt::Fld CAMPO64 = byteField("CAMPO64");
    rt::Fld CAMPO65 = dateField("CAMPO65");
    rt::Fld CAMPO66 = byteField("CAMPO66");
    rt::Fld CAMPO67 = shortField("CAMPO67");
    rt::Fld CAMPO68 = dateField("CAMPO68");
    rt::Fld CAMPO69 = byteField("CAMPO69");
    rt::Fld CAMPO70 = dateField("CAMPO70");
    rt::Fld CAMPO71 = byteField("CAMPO71");
    rt::Fld CAMPO72 = dateField("CAMPO72");
    rt::Fld CAMPO73 = byteField("CAMPO73");
    rt::Fld CAMPO74 = dateField("CAMPO74");
    rt::Fld CAMPO75 = byteField("CAMPO75");
    rt::Fld CAMPO76 = dateField("CAMPO76");
    rt::Fld CAMPO77 = byteField("CAMPO77");
    rt::Fld CAMPO78 = byteField("CAMPO78");
    rt::Fld CAMPO79 = byteField("CAMPO79");
    rt::Fld CAMPO80 = byteField("CAMPO80");
    rt::Fld CAMPO81 = dateField("CAMPO81");
    rt::Fld CAMPO82 = byteField("CAMPO82");
    rt::Fld CAMPO83 = dateField("CAMPO83");
    rt::Fld CAMPO84 = shortField("CAMPO84");
    rt::Fld CAMPO85 = byteField("CAMPO85");
    rt::Fld CAMPO86 = dateField("CAMPO86");
    rt::Fld CAMPO87 = byteField("CAMPO87");
    rt::Fld CAMPO88 = dateField("CAMPO88");
    rt::Fld CAMPO89 = byteField("CAMPO89");
    rt::Fld CAMPO90 = dateField("CAMPO90");
    rt::Fld CAMPO91 = byteField("CAMPO91");
    rt::Fld CAMPO92 = dateField("CAMPO92");
    rt::Fld CAMPO93 = byteField("CAMPO93");
    rt::Fld CAMPO94 = dateField("CAMPO94");
    rt::Fld CAMPO95 = byteField("CAMPO95");
    rt::Fld CAMPO96 = dateField("CAMPO96");
    rt::Fld CAMPO97 = byteField("CAMPO97");
    rt::Fld CAMPO98 = dateField("CAMPO98");
    rt::Fld CAMPO99 = byteField("CAMPO99");
    rt::Fld CAMPO100 = dateField("CAMPO100");
    rt::Fld CAMPO101 = byteField("CAMPO101");
    rt::Fld CAMPO102 = dateField("CAMPO102");
    rt::Fld CAMPO103 = byteField("CAMPO103");
    rt::Fld CAMPO104 = dateField("CAMPO104");
    rt::Fld CAMPO105 = byteField("CAMPO105");
    rt::Fld CAMPO106 = dateField("CAMPO106");
    rt::Fld CAMPO107 = byteField("CAMPO107");
    rt::Fld CAMPO108 = dateField("CAMPO108");
    rt::Fld CAMPO109 = byteField("CAMPO109");
    rt::Fld CAMPO110 = dateField("CAMPO110");
    rt::Fld CAMPO111 = byteField("CAMPO111");
    rt::Fld CAMPO112 = dateField("CAMPO112");
    rt::Fld CAMPO113 = byteField("CAMPO113");
    rt::Fld CAMPO114 = dateField("CAMPO114");
    rt::Fld CAMPO115 = byteField("CAMPO115");
    rt::Fld CAMPO116 = byteField("CAMPO116");
    rt::Fld CAMPO117 = dateField("CAMPO117");
    rt::Fld CAMPO118 = byteField("CAMPO118");
    rt::Fld CAMPO119 = dateField("CAMPO119");
    rt::Fld CAMPO120 = byteField("CAMPO120");
    rt::Fld CAMPO121 = dateField("CAMPO121");
    rt::Fld CAMPO122 = byteField("CAMPO122");
    rt::Fld CAMPO123 = dateField("CAMPO123");
    rt::Fld CAMPO124 = stringField("CAMPO124", 50);
    rt::Fld CAMPO125 = byteField("CAMPO125");
    rt::Fld CAMPO126 = dateField("CAMPO126");
    rt::Fld CAMPO127 = byteField("CAMPO127");
    rt::Fld CAMPO128 = byteField("CAMPO128");
    rt::Fld CAMPO129 = byteField("CAMPO129");
    rt::Fld CAMPO130 = byteField("CAMPO130");
    rt::Fld CAMPO131 = shortField("CAMPO131");
    rt::Fld CAMPO132 = byteField("CAMPO132");
    rt::Fld CAMPO133 = byteField("CAMPO133");
    rt::Fld CAMPO134 = byteField("CAMPO134");
    rt::Fld CAMPO135 = byteField("CAMPO135");
    rt::Fld CAMPO136 = shortField("CAMPO136");
    rt::Fld CAMPO137 = shortField("CAMPO137");
    rt::Fld CAMPO138 = shortField("CAMPO138");
    rt::Fld CAMPO139 = shortField("CAMPO139");
    rt::Fld CAMPO140 = shortField("CAMPO140");
    rt::Fld CAMPO141 = dateField("CAMPO141");
    // MEDICODECLARA is the only long field of the record, and it alone forms KeyMedicoDeclara.
    rt::Fld MEDICODECLARA = longField("MEDICODECLARA");
    rt::Fld PROVINCIA = shortField("PROVINCIA");
    rt::Fld MOTIVONOINCUCAI = decimalField("MOTIVONOINCUCAI", 7, 2);
    rt::Fld CAMPO145 = decimalField("CAMPO145", 7, 2);
    rt::Fld CAMPO146 = decimalField("CAMPO146", 7, 2);
    rt::Fld EMAIL = stringField("EMAIL", 100);
    rt::Fld EXPEDIENTE = stringField("EXPEDIENTE", 100);
    rt::Fld CAMPO149 = stringField("CAMPO149", 100);
    // The fourteen OTRODATOn strings follow CAMPO149 and take 14 × 50 = 700 bytes.
    rt::Fld OTRODATO1 = stringField("OTRODATO1", 50);
    rt::Fld OTRODATO2 = stringField("OTRODATO2", 50);
    rt::Fld OTRODATO3 = stringField("OTRODATO3", 50);
    rt::Fld OTRODATO4 = stringField("OTRODATO4", 50);
    rt::Fld OTRODATO5 = stringField("OTRODATO5", 50);
    rt::Fld OTRODATO6 = stringField("OTRODATO6", 50);
    rt::Fld OTRODATO7 = stringField("OTRODATO7", 50);
    rt::Fld OTRODATO8 = stringField("OTRODATO8", 50);
    rt::Fld OTRODATO9 = stringField("OTRODATO9", 50);
    rt::Fld OTRODATO10 = stringField("OTRODATO10", 50);
    rt::Fld OTRODATO11 = stringField("OTRODATO11", 50);
    rt::Fld OTRODATO12 = stringField("OTRODATO12", 50);
    rt::Fld OTRODATO13 = stringField("OTRODATO13", 50);
    rt::Fld OTRODATO14 = stringField("OTRODATO14", 50);

    // Each alias is initialised from a field member declared above it; placed before that field,
    // it would read a member not yet initialised. Aliases name bytes that already exist, so
    // putting them after the last field moves no place.
    rt::Fld CUIT = alias("CUIT", CUIL);
    rt::Fld CODIGOALTA = alias("CODIGOALTA", CODIGOAUTORIZACION);
    rt::Fld DATOOBLIGATORIO = alias("DATOOBLIGATORIO", CODIGOAUTORIZACION);
    rt::Fld FACTURAR = alias("FACTURAR", MARCAFACTURAR);
    rt::Fld AUTORIZADOFACTURAR = alias("AUTORIZADOFACTURAR", MARCAFACTURAR);
    rt::Fld FACTURABLE = alias("FACTURABLE", MARCAFACTURAR);
    rt::Fld TIPODOCUMENTO = alias("TIPODOCUMENTO", TIPODOC);
    rt::Fld NRODOCUMENTO = alias("NRODOCUMENTO", NRODOC);
    rt::Fld SESIONESMES = alias("SESIONESMES", SESIONES);
    rt::Fld TRASPLANTE = alias("TRASPLANTE", TRANSPLANTABLE);
    rt::Fld MOTIVOSNOTRASPLANTE = alias("MOTIVOSNOTRASPLANTE", MOTIVOSNOTRANSPLANTE);
    rt::Fld HBSAGPOSITIVO = alias("HBSAGPOSITIVO", HBSAG);
    rt::Fld HIVPOSITIVO = alias("HIVPOSITIVO", HIV);

    // The only Primary key, over the coverage, affiliate number, letter and centre that the header
    // calls the identity. PacientesAgudos indexes the same four fields, but only as Dup.
    rt::Key KeyMutualAfi = key("KeyMutualAfi", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
    // Leaves out NROAFILIADO and LETRA, so the patients of one coverage and centre can be walked
    // in CUIL order.
    rt::Key KeyMutualCuilCentro = key("KeyMutualCuilCentro", {CODIGOMUTUAL, CUIL, CODIGOCENTRO}, rt::Dup);
    // NOMBRE alone, without the code that PacSesiones' KeyNombre adds to break ties, so same-named
    // patients share one key value.
    rt::Key KeyNombre = key("KeyNombre", {NOMBRE}, rt::Dup);
    rt::Key KeyCodigoMutual = key("KeyCodigoMutual", {CODIGOMUTUAL}, rt::Dup);
    // ORDENCIUDAD comes first, so a walk meets every postal code of one ORDENCIUDAD value before
    // moving to the next value.
    rt::Key KeyCodPostal = key("KeyCodPostal", {ORDENCIUDAD, CODPOSTAL}, rt::Dup);
    rt::Key KeyCentro = key("KeyCentro", {CODIGOCENTRO}, rt::Dup);
    rt::Key KeyEstadoCivil = key("KeyEstadoCivil", {ESTADOCIVIL}, rt::Dup);
    rt::Key KeyTipoDoc = key("KeyTipoDoc", {TIPODOC}, rt::Dup);
    rt::Key KeyMedicoDeclara = key("KeyMedicoDeclara", {MEDICODECLARA}, rt::Dup);
};

const PacientesFile& Pacientes();
const PacientesFile& AliasPacientes();

}  // namespace rec
