/*
 * Builds an invoice's export archive from staged copies of its data and marks the invoice once the
 * archive is placed. runInvoiceExport opens a Staging area with every staged table and calls
 * fillInvoiceSet. Inside one unit of work, that copies the header, the lines, each patient's
 * clinical records, coverage-specific module and SVI rows, catalogues, the centre, patients,
 * coverages, dialysis sheets, control positives and incentive results. The members that fit the
 * presentation are then written, and archiveAndMark zips them, lets the caller veto, moves the
 * archive beside its destination under a hidden name, marks the invoice and publishes the final
 * name. Failures surface as ExportFailure.
 */
#include "factura/exports/invoice_export.h"

#include <limits>

#include "factura/exports/centre_copy.h"
#include "factura/exports/patient_rows.h"
#include "records/centros.h"
#include "records/control_pos55.h"
#include "records/datos_dialisis.h"
#include "records/etiologias.h"
#include "records/pac_modul.h"
#include "records/pac_no_aut.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/provlab.h"
#include "records/record_layout.h"
#include "records/svi_traditum.h"
#include "records/temp_centros.h"
#include "records/temp_copies.h"
#include "records/temp_dd.h"
#include "records/temp_exp_datos.h"
#include "records/temp_rlab.h"
#include "records/temp_smov.h"
#include "records/temp_svi.h"
#include "runtime/errors.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"

namespace factura::exports {

namespace fs = std::filesystem;
using rt::Fld;
using rt::Record;

namespace {

// A clinical file to stage: the source file, the key used to look the patient up both there and in
// the staged table, the staged table's name, and the message shown if the copy fails.
struct ClinicalCopy {
    const rt::FileDef* source;
    rt::Key key;
    const char* table;
    const char* message;
};

const std::vector<ClinicalCopy>& clinicalCopies() {
    // The list is built once, on first use, and reused on every call.
    static const std::vector<ClinicalCopy> copies = {
        {&rec::PacLab(), rec::PacLab().KeyAfiliadoMutual, "TEMLab", "Error al Cargar Temporal Laboratorio ..."},
        {&rec::PacRelevamientos(), rec::PacRelevamientos().KeyMutualAfiliado, "TEMPReleva",
         "Error al Cargar Temporal Relevamientos ..."},
        {&rec::HClinicas(), rec::HClinicas().KeyCodigo, "TEMPHClinicas", "Error al Cargar Temporal H.C. ..."},
        {&rec::InfAmb(), rec::InfAmb().KeyCodigo, "TEMPInfAmb", "Error al Cargar Temporal Informe Ambiental ..."},
        {&rec::InfSico(), rec::InfSico().KeyCodigo, "TEMPInfSico",
         "Error al Cargar Temporal Informes Psicologicos ..."},
        {&rec::Ecografia(), rec::Ecografia().KeyCod, "TEMPEcografia", "Error al Cargar Temporal Ecografias ..."}};
    return copies;
}

// Each patient's first record of each clinical file, once.
void copyClinical(const Identity& id, StagedTables& t) {
    // For each clinical file, the patient's first record under the key is copied only when the
    // source has one and the staged table does not. A patient billed on several lines is therefore
    // staged once.
    for (const auto& c : clinicalCopies()) {
        rt::FileCursor source(rt::fileOf(*c.source));
        setIdentity(source.rec(), c.key, id);
        if (source.get(c.key) != 0) continue;
        rt::FileCursor target(t[c.table]);
        setIdentity(target.rec(), c.key, id);
        if (target.get(c.key) == 0) continue;
        copySlots(target.rec(), source.rec());
        addRow(target, c.message);
    }
}

}  // namespace

// Trims the ten module slots of a staged TempExpDatos row according to the line's kind, taken from
// FACTURA, and writes the line amount rounded to two decimals, for example 1234.567 to 1234.57.
// With a "27CV" key, slots 1, 2, 3 and 5 lose code, date, hour and amount, all five marks are
// zeroed, and kind 3 puts the amount in slot 4. Kind 0 clears slots 4 and 5 with their marks. Kind
// 3 without "27CV" puts the amount in slot 1 and clears 2–5. Kind 5 clears slots 1–4. Slots 6–10
// are never touched.
void reduceModuleSlots(Record& r, int kind, double amount) {
    const auto& T = rec::TempExpDatos();
    auto clear = [&](int slot, bool withByte) {
        r.set(T.CODIGOS.at(slot), "");
        r.set(T.FECHAS.at(slot), 0);
        r.set(T.HORAS.at(slot), 0);
        r.set(T.IMPORTES.at(slot), rt::Decimal());
        if (withByte) r.set(T.MARCAS.at(slot), 0);
    };
    auto money = [&](int slot) { r.setRounded(T.IMPORTES.at(slot), rt::Decimal::fromDouble(amount, 2)); };
    // rfind with position 0 is a prefix test: "27CV01" matches, while "X27CV" does not.
    const bool cv = r.getString(T.CLAVE).rfind("27CV", 0) == 0;
    if (cv) {
        for (int s : {1, 2, 3, 5}) clear(s, false);
        for (int s = 1; s <= 5; ++s) r.set(T.MARCAS.at(s), 0);
        if (kind == 3) money(4);
    }
    if (kind == 0) {
        clear(4, true);
        clear(5, true);
    }
    if (kind == 3 && !cv) {
        money(1);
        for (int s = 2; s <= 5; ++s) clear(s, true);
    }
    if (kind == 5)
        for (int s = 1; s <= 4; ++s) clear(s, true);
}

namespace {

void addExpDatos(const Record& line, const Identity& id, StagedTables& t) {
    const auto& L = rec::FacCue();
    const auto& M = rec::PacModul();
    rt::FileCursor module(rt::fileOf(M));
    module.rec().set(M.CODIGOMUTUAL, line.getLong(L.CODIGOMUTUAL));
    module.rec().set(M.NROAFILIADO, line.getDecimal(L.CODIGOAFILIADO));
    module.rec().set(M.LETRA, id.letter);
    module.rec().set(M.CODIGOCENTRO, line.getLong(L.CENTRO));
    // A line with no module record for its coverage, affiliate, letter and centre aborts the whole
    // export with the patient's name.
    if (module.get(M.KeyMutualAfiCentro) != 0)
        throw ExportFailure("Error al localizar Paciente: " + line.getString(L.NOMBRE) + " abortando");
    Record patient(rec::Pacientes().decl());
    readPatient(id, patient);
    const auto& T = rec::TempExpDatos();
    const Record& m = module.rec();
    rt::FileCursor out(t["TempExpDatos"]);
    Record& r = out.rec();
    r.clear();
    r.set(T.CODIGOMUTUAL, line.getLong(L.CODIGOMUTUAL));
    r.set(T.NROAFILIADO, line.getDecimal(L.CODIGOAFILIADO));
    r.set(T.CODIGOCENTRO, line.getLong(L.CENTRO));
    r.set(T.LETRA, line.getString(L.LETRA));
    r.set(T.MODULO, m.getString(M.MODULO));
    r.set(T.NRODOC, patient.getString(rec::Pacientes().NRODOC));
    r.set(T.TIPOMODULO, m.getLong(M.TIPOMODULO));
    r.set(T.PERIODO, line.getLong(L.PERIODO));
    r.set(T.PRESENTACION, line.getLong(L.PRESENTACION));
    // The module record is read by byte offset.
    r.set(T.NUMERO, digits(m.getLong(at(M, 51))));
    r.setFrom(T.TEXTO, m, at(M, 924));
    r.set(T.CONSTANTE, 6);
    r.set(T.CLAVE, line.getString(L.CLAVE));
    // Slot s reads a 10-byte code at 974+10(s-1), a mark at 1074+(s-1), a date at 1084+4(s-1), an
    // hour at 1124+4(s-1) and an amount at 1164+11(s-1). For slot 3 these are 994, 1076, 1092,
    // 1132 and 1186.
    for (int s = 1; s <= 10; ++s) {
        r.setFrom(T.CODIGOS.at(s), m, at(M, 974 + 10 * (s - 1)));
        r.setFrom(T.MARCAS.at(s), m, at(M, 1074 + (s - 1)));
        r.setFrom(T.FECHAS.at(s), m, at(M, 1084 + 4 * (s - 1)));
        r.setFrom(T.HORAS.at(s), m, at(M, 1124 + 4 * (s - 1)));
        r.setFrom(T.IMPORTES.at(s), m, at(M, 1164 + 11 * (s - 1)));
    }
    // Trimming happens after the full copy, so the cleared slots always start from the module's
    // values.
    reduceModuleSlots(r, int(line.getLong(L.FACTURA)), line.getReal(L.IMPORTE));
    addRow(out, "Error al agregar registro en Temporal Exportación datos Generales", false);
}

void addSviRows(const InvoiceExport& what, const Record& line, StagedTables& t) {
    const auto& S = rec::SviTraditum();
    const auto& T = rec::TempSvi();
    const auto& L = rec::FacCue();
    rt::FileCursor svi(rt::fileOf(S));
    svi.rec().clear();
    svi.rec().set(S.PERIODO, what.period);
    svi.setFromRecord(S.KeyPeriodo);
    // Scans every SVI validation of the export's period in key order, stopping at the first row of
    // another period.
    while (svi.next() == 0 && svi.rec().getLong(S.PERIODO) == what.period) {
        const Record& v = svi.rec();
        // For a disk export, only rows of this line's centre and affiliate are taken. With
        // wholePeriodSvi, every row of the period is a candidate.
        if (!what.wholePeriodSvi && (v.getLong(S.CODIGOCENTRO) != line.getLong(L.CENTRO) ||
                                     v.getDecimal(S.NROAFILIADO) != line.getDecimal(L.CODIGOAFILIADO)))
            continue;
        // Only this centre's validations leave the centre.
        if (v.getLong(S.CODIGOCENTRO) != what.centre) continue;
        Identity id{v.getLong(S.CODIGOMUTUAL), v.getDecimal(S.NROAFILIADO), v.getString(S.LETRA),
                    v.getLong(S.CODIGOCENTRO)};
        rt::FileCursor out(t["TempSVI"]);
        setIdentity(out.rec(), T.KeyMutualAfiCentro, id);
        // A patient already staged is skipped, so repeated lines or scans add each validation
        // patient once.
        if (out.get(T.KeyMutualAfiCentro) == 0) continue;
        Record patient(rec::Pacientes().decl());
        readPatient(id, patient);
        Record& r = out.rec();
        r.clear();
        // The identity is written again because clear() just erased the key that the lookup set.
        setIdentity(r, T.KeyMutualAfiCentro, id);
        r.set(T.PERIODO, v.getLong(S.PERIODO));
        r.set(T.PRESENTACION, double(what.presentation));
        r.set(T.NRODOC, patient.getString(rec::Pacientes().NRODOC));
        // Copies 14 slots of text A, 14 of text B and 15 dates, from the first slot of each block.
        copySlots(r, v, T.TEXTOA.slot, S.TEXTOA.slot, 14);
        copySlots(r, v, T.TEXTOB.slot, S.TEXTOB.slot, 14);
        copySlots(r, v, T.FECHAS.slot, S.FECHAS.slot, 15);
        addRow(out, "Error al agregar registro en Temporal de Exportación SVI - Abortando", false);
    }
}


// Mutuales' slots that travel: those before byte 1773, except the accounting block.
const std::vector<int>& travellingCoverageSlots() {
    // Computed once. The walk adds up each field element's byte width to find its offset, and
    // keeps elements with nonzero width that start before 1773 and outside 1442–1473. An element
    // at 1440 is kept, those at 1442 and 1470 are dropped, and one at 1474 is kept. Zero-width
    // fields neither count nor move the offset.
    static const std::vector<int> slots = [] {
        std::vector<int> out;
        int offset = 0;
        for (const auto& f : rec::Mutuales().decl().fields) {
            const int width = rec::byteWidth(f);
            for (int i = 0; i < f.dims; ++i, offset += width)
                if (width > 0 && offset < 1773 && !(offset >= 1442 && offset < 1474)) out.push_back(f.firstSlot + i);
        }
        return out;
    }();
    return slots;
}

void fillSessions(const InvoiceExport& what, StagedTables& t) {
    const auto& MV = rec::PacSesionesMov();
    const auto& SH = rec::PacSesiones();
    const auto& D = rec::DatosDialisis();
    const auto& DD = rec::TempDD();
    const auto& SM = rec::TempSMov();
    const auto& P = rec::Pacientes();
    rt::FileCursor mov(rt::fileOf(MV));
    mov.rec().clear();
    mov.rec().set(MV.PERIODO, what.period);
    mov.setFromRecord(MV.KeyVarios);
    // Walks the period's session movements. Each movement whose sheet exists and belongs to this
    // centre and coverage yields that patient's period dialysis reports in TempDD and one TempSMov
    // row.
    while (mov.next() == 0 && mov.rec().getLong(MV.PERIODO) == what.period) {
        rt::FileCursor sheet(rt::fileOf(SH));
        sheet.rec().set(SH.CODIGO, mov.rec().getLong(MV.CODIGO));
        if (sheet.get(SH.KeyCodigo) != 0) continue;
        const Record& s = sheet.rec();
        if (s.getLong(SH.CODIGOCENTRO) != what.centre || s.getLong(SH.CODIGOMUTUAL) != what.coverage) continue;
        // The exported sheet number joins the centre and sheet digits; see sheetNumber.
        const long number = sheetNumber(what.centre, s.getLong(SH.CODIGO));
        Identity id{s.getLong(SH.CODIGOMUTUAL), s.getDecimal(SH.NROAFILIADO), s.getString(SH.LETRA),
                    s.getLong(SH.CODIGOCENTRO)};
        // The sheet's patient and etiology are the same for every report row: read them once.
        Record patient(P.decl());
        readPatient(id, patient);
        rt::FileCursor etiology(rt::fileOf(rec::Etiologias()));
        etiology.rec().set(rec::Etiologias().CODIGO, patient.getLong(at(P, 876)));
        // A missing etiology clears the cursor's record, so the staged etiology name is empty
        // instead of holding the search key.
        if (etiology.get(rec::Etiologias().KeyCodigo) != 0) etiology.rec().clear();
        rt::FileCursor report(rt::fileOf(D));
        setIdentity(report.rec(), D.KeyRelacion, id);
        report.rec().set(D.PERIODO, what.period);
        report.setFromRecord(D.KeyRelacion);
        while (report.next() == 0 && sameIdentity(report.rec(), D.KeyRelacion, id) &&
               report.rec().getLong(D.PERIODO) == what.period) {
            const Record& d = report.rec();
            rt::FileCursor out(t["TempDD"]);
            Record& r = out.rec();
            r.clear();
            r.set(DD.NROPLANILLA, number);
            r.set(DD.CODIGOMUTUAL, d.getLong(D.CODIGOMUTUAL));
            r.set(DD.NROAFILIADO, d.getDecimal(D.NROAFILIADO));
            r.set(DD.LETRA, d.getString(D.LETRA));
            r.set(DD.CODIGOCENTRO, d.getLong(D.CODIGOCENTRO));
            r.set(DD.NOMBRE, patient.getString(P.NOMBRE));
            r.set(DD.PERIODO, what.period);
            r.set(DD.FECHANACIMIENTO, patient.getLong(P.FECHANACIMIENTO));
            r.setFrom(DD.FECHA1, patient, at(P, 339));
            r.setFrom(DD.FECHA2, patient, at(P, 343));
            r.set(DD.ETIOLOGIA, etiology.rec().getString(rec::Etiologias().NOMBRE));
            // MARCA1 is 1 when the patient's value at byte 1521 is nonzero, and 2 otherwise.
            r.set(DD.MARCA1, patient.getLong(at(P, 1521)) != 0 ? 1 : 2);
            r.set(DD.BYTE1, d.getLong(D.BYTE1));
            r.setFrom(DD.BYTE2, patient, at(P, 1676));
            r.setFrom(DD.BYTE3, patient, at(P, 1677));
            copySlots(r, d, DD.VALORES.slot, D.VALORES.slot, 4);
            r.setFrom(DD.VALOR5, d, D.VALOR5);
            r.setFrom(DD.INFORME, d, D.INFORME);
            // overflowingField is checked before adding, so a value too large for its staged field
            // names that field in the failure instead of failing in add().
            if (auto field = overflowingField(r); !field.empty())
                throw ExportFailure("Error al agregar registro en Temporal Cabezal Informe Diálisis.. (valor fuera de "
                                    "rango en " + field + ")");
            const int rc = out.add();
            // A sheet with several movements repeats the same reports, so a duplicate key here is
            // expected and ignored; any other error goes through check.
            if (rc != rt::DuplicateKey)
                check(rc, "Error al agregar registro en Temporal Cabezal Informe Diálisis..");
        }
        rt::FileCursor out(t["TempSMov"]);
        Record& r = out.rec();
        const Record& m = mov.rec();
        r.clear();
        r.set(SM.NROPLANILLA, number);
        r.set(SM.CODIGOMUTUAL, s.getLong(SH.CODIGOMUTUAL));
        r.set(SM.NROAFILIADO, s.getDecimal(SH.NROAFILIADO));
        r.set(SM.LETRA, s.getString(SH.LETRA));
        r.set(SM.CODIGOCENTRO, s.getLong(SH.CODIGOCENTRO));
        r.set(SM.PERIODO, m.getLong(MV.PERIODO));
        r.set(SM.FECHA, m.getLong(MV.FECHA));
        r.set(SM.NOMBRE, m.getString(MV.NOMBRE));
        r.set(SM.ITEM, m.getLong(MV.ITEM));
        r.set(SM.TIPO, m.getLong(MV.TIPO));
        // Copies six consecutive values starting at PESOINICIO.
        copySlots(r, m, SM.VALORES.slot, MV.PESOINICIO.slot, 6);
        r.set(SM.CHEQUEOFILTRO, m.getLong(MV.CHEQUEOFILTRO));
        r.set(SM.OBSERVACIONES, m.getString(MV.OBSERVACIONES));
        addRow(out, "Error al agregar Movimientos de Diálisis...");
    }
}

// The period's incentive results of this centre and coverage, whole: the report's record
// up to its results' end, then its value at 266 and its REAL at 278.
void fillIncentives(const InvoiceExport& what, StagedTables& t) {
    const auto& S = rec::ProvLab();
    const auto& T = rec::TempRLab();
    rt::FileCursor c(rt::fileOf(S));
    c.rec().clear();
    c.rec().set(S.PERIODO, what.period);
    c.setFromRecord(S.KeyPeriodo);
    while (c.next() == 0 && c.rec().getLong(S.PERIODO) == what.period) {
        const Record& v = c.rec();
        // Only the export's centre and coverage are taken; the following check then drops rows
        // whose identity, name, period or date is empty.
        if (v.getLong(S.CODIGOCENTRO) != what.centre || v.getLong(S.CODIGOMUTUAL) != what.coverage) continue;
        // A row missing any of its identity, name or dates is no result.
        if (v.getLong(S.CODIGOCENTRO) == 0 || v.getLong(S.CODIGOMUTUAL) == 0 ||
            v.getDecimal(S.NROAFILIADO) == rt::Decimal() || v.getString(S.RESERVADO1).empty() ||
            v.getLong(S.PERIODO) == 0 || v.getLong(S.FECHA) == 0)
            continue;
        rt::FileCursor out(t["TEMPRLAB"]);
        Record& r = out.rec();
        r.clear();
        r.set(T.CODIGOCENTRO, v.getLong(S.CODIGOCENTRO));
        r.set(T.CODIGOMUTUAL, v.getLong(S.CODIGOMUTUAL));
        r.set(T.NROAFILIADO, v.getDecimal(S.NROAFILIADO));
        r.set(T.LETRA, v.getString(S.LETRA));
        r.set(T.NOMBRE, v.getString(S.RESERVADO1));
        r.set(T.PERIODO, v.getLong(S.PERIODO));
        r.set(T.FECHA2, v.getLong(S.FECHA));
        // Copies as many result slots as the staged row holds, starting from the source's
        // VALOR073.
        copySlots(r, v, T.RESULTADOS.slot, S.VALOR073.slot, T.RESULTADOS.count);
        r.set(T.ACCESOVASCULAR, v.getLong(S.ACCESOVASCULAR));
        r.set(T.FECHAACCESOVASCULAR, v.getLong(S.FECHAACCESOVASCULAR));
        r.set(T.VALOR, v.getDecimal(S.VALOR266));
        r.set(T.REAL1, v.getReal(S.LISTAESPERA));
        addRow(out, "Error al agregar registro en temporal de Exportación...  ABORTANDO");
    }
}

void step(const InvoiceExport& what, const char* text, bool preparation = false) {
    // The step callback is optional. preparation is true only for the first three steps of
    // runInvoiceExport.
    if (what.onStep) what.onStep(text, preparation);
}

void readHeader(const InvoiceExport& what, rt::FileCursor& header) { readOwnHeader(what.invoice, what.centre, header); }

}  // namespace

void readOwnHeader(long invoice, short centre, rt::FileCursor& header) {
    const auto& H = rec::FactCab();
    header.rec().clear();
    header.rec().set(H.CODIGO, invoice);
    // The centre check means an invoice of another centre is treated exactly like a missing one.
    if (header.get(H.KeyCodigoRelation) != 0 || header.rec().getLong(H.CENTRO) != centre)
        throw ExportFailure("No se encontró la factura a exportar en este centro... ABORTANDO");
}

// Joins the decimal digits of centre and sheet: centre 12 and sheet 345 give 12345. Text over 18
// characters is treated as the maximum instead of being parsed, which keeps stoll from
// overflowing. A negative part, or a result above 2147483647, throws; centre 99 with sheet
// 99999999 gives 9999999999 and fails.
long sheetNumber(int centre, long sheet) {
    const std::string text = std::to_string(centre) + std::to_string(sheet);
    const long long n = text.size() > 18 ? std::numeric_limits<long long>::max() : std::stoll(text);
    if (centre < 0 || sheet < 0 || n > std::numeric_limits<std::int32_t>::max())
        throw ExportFailure("El número de planilla " + text + " excede el máximo exportable... ABORTANDO");
    return long(n);
}

void fillInvoiceSet(const InvoiceExport& what, StagedTables& t) {
    const auto& H = rec::FactCab();
    const auto& L = rec::FacCue();
    sh::OpenFiles open;
    for (rt::DataFile* f : liveFiles()) open.take(*f);

    rt::UnitOfWork unit;
    // The unit logs only the staged tables, so all of the copying below is kept or dropped
    // together at the commit.
    check(unit.start(1, t.all()), "Error al Loguear tablas de exportación ... EL PROCESO ABORTARÁ");

    step(what, "Transfiriendo tablas de Facuturación");
    rt::FileCursor header(rt::fileOf(H));
    readHeader(what, header);
    rt::FileCursor lines(rt::fileOf(L));
    lines.rec().clear();
    lines.rec().set(L.CODIGO, what.invoice);
    lines.setFromRecord(L.KeyCodigoRelacion);
    bool sviTaken = false;
    // Walks the invoice's lines in key order and stops at the first line of another invoice.
    while (lines.next() == 0 && lines.rec().getLong(L.CODIGO) == what.invoice) {
        const Record& line = lines.rec();
        const long coverage = line.getLong(L.CODIGOMUTUAL);
        rt::FileCursor out(t["TEMPFacCue"]);
        out.rec().clear();
        copySlots(out.rec(), line);
        // PAMI lines leave with a blank letter, and the identity used for that patient's other
        // rows uses the same blank letter.
        if (pami(coverage)) out.rec().set(L.LETRA, "");
        addRow(out, "Error al Cargar Temporal de facturacion ...");
        const Identity id{coverage, line.getDecimal(L.CODIGOAFILIADO), pami(coverage) ? "" : line.getString(L.LETRA),
                          what.centre};
        copyClinical(id, t);
        // Only coverage 5320 adds a general-data row built from the patient's module.
        if (coverage == 5320) addExpDatos(line, id, t);
        // The web export takes the whole period's validations: one scan is enough.
        if ((coverage == 52 || coverage == 54) && !(what.wholePeriodSvi && sviTaken)) {
            addSviRows(what, line, t);
            sviTaken = true;
        }
    }
    {
        // The header is staged after the lines and is read once, at the start, by readHeader.
        rt::FileCursor out(t["TEMPFactCab"]);
        out.rec().clear();
        copySlots(out.rec(), header.rec());
        addRow(out, "Error al Cargar Temporal Cabezal de facturacion ...");
    }
    step(what, "Transfiriendo ciudades");
    copyAll(rec::Ciudad(), t["TEMPCiudad"], "Error al Cargar Temporal Ciudad ...");
    step(what, "Transfiriendo Profesionales");
    copyAll(rec::Profesionales(), t["TEMPProfes"], "Error al Cargar Temporal Profesionales ...");
    step(what, "Transfiriendo datos del Centro");
    // Unlike the catalogue copies, the centres copy is a single centre, and its result is checked.
    check(addCentreCopy(rt::fileOf(rec::Centros()), t["TEMPCentros"], what.centre),
          "Error al Cargar Temporal Centros ...");
    // Only this centre's discharges leave it.
    step(what, "Transfiriendo Egresos de Pacientes");
    copyAll(rec::Egresos(), t["TEMPEgresos"], "Error al Cargar Temporal Egresos Pacientes ...",
            [&](const Record& r) { return r.getLong(rec::Egresos().CODIGOCENTRO) == what.centre; });

    const auto& P = rec::Pacientes();
    const auto& N = rec::PacNoAut();
    step(what, "Transfiriendo registros de Pacientes");
    rt::FileCursor patients(rt::fileOf(P));
    patients.setOrder();
    // Patients are scanned in full and filtered by the export's coverage and centre.
    while (patients.next() == 0) {
        const Record& p = patients.rec();
        if (p.getLong(P.CODIGOMUTUAL) != what.coverage || p.getLong(P.CODIGOCENTRO) != what.centre) continue;
        // Patients with an authorization code travel whole. Those without one go to PacNoAut only
        // when ESTADO and MARCAFACTURAR are both 1; the rest are left out.
        if (!p.getString(P.CODIGOAUTORIZACION).empty()) {
            rt::FileCursor out(t["TEMPacientes"]);
            out.rec().clear();
            copySlots(out.rec(), p);
            if (pami(what.coverage)) out.rec().set(P.LETRA, "");
            addRow(out, "Error al Cargar Temporal Pacientes ...");
        } else if (p.getLong(P.ESTADO) == 1 && p.getLong(P.MARCAFACTURAR) == 1) {
            rt::FileCursor out(t["PacNoAut"]);
            Record& r = out.rec();
            r.clear();
            r.set(N.CODIGOMUTUAL, p.getLong(P.CODIGOMUTUAL));
            r.set(N.NROAFILIADO, p.getDecimal(P.NROAFILIADO));
            r.set(N.LETRA, p.getString(P.LETRA));
            r.set(N.CODIGOCENTRO, p.getLong(P.CODIGOCENTRO));
            r.set(N.NOMBRE, p.getString(P.NOMBRE));
            r.set(N.TIPODOC, p.getLong(P.TIPODOC));
            r.set(N.NRODOC, p.getString(P.NRODOC));
            r.setFrom(N.FECHA, p, at(P, 347));
            addRow(out, "Error al Cargar Pacientes No Autorizados ...");
        }
    }

    step(what, "Transfiriendo coberturas");
    rt::FileCursor coverages(rt::fileOf(rec::Mutuales()));
    coverages.setOrder();
    while (coverages.next() == 0) {
        rt::FileCursor out(t["TempMut"]);
        out.rec().clear();
        // Each kept slot is copied as a single element, so the accounting block and everything
        // from byte 1773 on stay empty in the staged row.
        for (int slot : travellingCoverageSlots()) out.rec().setFrom(Fld{slot, 1}, coverages.rec(), Fld{slot, 1});
        addRow(out, "Error al Cargar Temporal Mutuales ...");
    }

    fillSessions(what, t);
    const auto& C = rec::ControlPos55();
    // Control positives travel only for this period and centre.
    copyAll(C, t["TCtrolPos55"], "Error al agregar Movimientos Control Positivos 55 .. ", [&](const Record& r) {
        return r.getLong(C.PERIODO) == what.period && r.getLong(C.CODIGOCENTRO) == what.centre;
    });
    step(what, "Transfiriendo Incentivos");
    fillIncentives(what, t);
    // Reaching this commit means every table filled without a failure.
    check(unit.commit(), "Error al Loguear tablas de exportación ... EL PROCESO ABORTARÁ");
}

ExportRun archiveAndMark(const Staging& staging, const std::vector<Member>& members, const fs::path& destination,
                         const std::string& name, const BeforeMark& beforeMark, const std::function<void()>& mark) {
    const fs::path made = staging.path() / name;
    // The archive is built inside the staging folder. A failure is raised as an ExportFailure of
    // kind Archive, before anything is moved or marked.
    if (auto archived = makeArchive(made, staging.path(), members); !archived)
        throw ExportFailure(archived.error, ExportFailure::Archive);
    ExportRun run;
    // A caller that declines through beforeMark gets a run with no archive path. Nothing is moved
    // or marked, and the archive stays in staging.
    if (beforeMark && !beforeMark(made)) return run;

    std::error_code ec;
    // A directory error is not reported here; it shows up as the rename and copy failures below.
    fs::create_directories(destination, ec);
    // The hidden ".name.tmp" stays under a name other than the final one until the invoice is
    // marked, and any leftover from an earlier run is removed first.
    const fs::path waiting = destination / ("." + name + ".tmp");
    const fs::path final = destination / name;
    fs::remove(waiting, ec);
    fs::rename(made, waiting, ec);
    // If the rename fails, for example across volumes, the archive is copied instead. In that case
    // the original stays in staging.
    if (ec) {
        ec.clear();
        fs::copy_file(made, waiting, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        fs::remove(waiting, ec);
        throw ExportFailure("No se pudo guardar el archivo de exportación en " + destination.string(),
                            ExportFailure::Archive);
    }
    // If marking throws, the waiting copy is removed and the error passes on, so no final archive
    // exists for an unmarked invoice.
    try {
        mark();
    } catch (...) {
        fs::remove(waiting, ec);
        throw;
    }
    // Publishing comes last. If it fails, the invoice is already marked, so the message asks for
    // the export to be run again.
    fs::rename(waiting, final, ec);
    if (ec) {
        fs::remove(waiting, ec);
        throw ExportFailure("La factura quedó marcada como exportada pero no se pudo guardar el archivo " +
                            final.string() + "|Vuelva a exportarla.");
    }
    run.archive = final;
    return run;
}

ExportRun runInvoiceExport(const InvoiceExport& what, const BeforeMark& beforeMark) {
    step(what, "Cerrando tablas de exportación para iniciar el proceso", true);
    Staging staging(what.dataFolder, what.centre);
    step(what, "Eliminando tablas históricas de exportación", true);
    // Presentations 0 and 1 count as original; any higher number picks the other member list.
    const bool original = what.presentation <= 1;
    {
        // Every staged table is opened, while only the members that suit the presentation are
        // written. The tables' lifetime ends with this block, before the archive is made from
        // them.
        StagedTables tables(staging, invoiceMembers(true), what.onRow);
        step(what, "Re-abriendo y logueando tablas de exportación para iniciar el proceso ", true);
        fillInvoiceSet(what, tables);
        tables.writeMembers(invoiceMembers(original));
    }
    step(what, "Armando Archivo de Exportación");
    // The archive's name is built from coverage, centre, period and presentation. Marking runs
    // markExported only after the archive has reached its destination under the waiting name.
    return archiveAndMark(staging, invoiceMembers(original), what.destination,
                          invoiceArchiveName(what.coverage, what.centre, what.period, what.presentation), beforeMark,
                          [&] { markExported(what); });
}

}  // namespace factura::exports
