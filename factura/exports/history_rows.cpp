// The mark of an exported invoice, its count and the period's history rows, in one
// transaction once the archive is made.
#include <cmath>

#include "factura/exports/invoice_export.h"
#include "factura/exports/patient_rows.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/lab_mov_centros.h"
#include "records/numerador.h"
#include "records/pac_lab.h"
#include "records/pac_mov.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "records/releva_mov_centros.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"

namespace factura::exports {

using rt::Fld;
using rt::Record;

namespace {

// Marks an exported invoice inside one unit of work over the live files. When counting is asked
// for, it bumps counter record 1 in Numerador, creating it at 1 if absent. It reads the invoice
// header, which must belong to the exporting centre. For presentation 1 it writes each invoice
// line's patient history rows for the period through writeHistory. Last, it sets ENVIADO to 2 and
// commits. For each line, writeHistory adds a patient movement row when none exists for that
// period and patient, and writes over the period's survey and laboratory rows with the patient's
// current records.
void writeHistory(const Record& line, const Identity& id) {
    const auto& P = rec::Pacientes();
    const auto& L = rec::FacCue();
    const long period = line.getLong(L.PERIODO);
    Record patient(P.decl());
    // If the patient is not found, no movement row is written, but the survey and laboratory rows
    // below are still tried.
    if (readPatient(id, patient)) {
        const auto& M = rec::PacMov();
        rt::FileCursor mov(rt::fileOf(M));
        // An existing movement row for this period and patient is kept as it is. Unlike the survey
        // and lab rows, it is never rewritten.
        if (!getByPeriodAndPatient(mov, M.KeyVarios, period, id)) {
            Record& r = mov.rec();
            r.clear();
            r.set(M.CODIGO, line.getLong(L.CODIGO));
            r.set(M.PERIODO, period);
            r.set(M.PRESENTACION, line.getLong(L.PRESENTACION));
            // Each pair names a movement field and the byte offset in the patient record it is
            // filled from, through at(P, offset).
            const std::pair<Fld, int> fromPatient[] = {
                {M.CODIGOMUTUAL, 0}, {M.NROAFILIADO, 2},    {M.LETRA, 10},        {M.CUIL, 13},
                {M.CODIGOCENTRO, 43}, {M.MOV_CAMPO44, 37},  {M.MOV_CAMPO50, 33},  {M.MOV_CAMPO54, 66},
                {M.MOV_CAMPO56, 69}, {M.NOMBRE, 72},        {M.SEXO, 122},        {M.FECHANACIMIENTO, 145},
                {M.EDAD, 149},       {M.NACIONALIDAD, 151}, {M.ESTADOCIVIL, 152}, {M.DOMICILIO, 154},
                {M.DOMICILIO2, 204}, {M.DEPARTAMENTO, 234}, {M.CODPOSTAL, 236},   {M.ORDENCIUDAD, 238},
                {M.LOCALIDAD, 289},  {M.MOV_FECHA253, 339}, {M.FECHAINGRESO, 343}, {M.MOV_FECHA261, 347},
                {M.MOV_VALOR, 1708}};
            for (const auto& [to, offset] : fromPatient) r.setFrom(to, patient, at(P, offset));
            // The letter is set after the copy loop, so the identity's letter wins over the one
            // copied from the patient. For PAMI lines that letter is blank.
            r.set(M.LETRA, id.letter);
            rt::FileCursor province(rt::fileOf(rec::Provincias()));
            province.rec().set(rec::Provincias().CODIGOPROVINCIA, patient.getLong(at(P, 1702)));
            // The province name is filled only when the province code read from the patient is
            // found; otherwise the field stays as the copy left it.
            if (province.get(rec::Provincias().KeyCodProvincia) == 0)
                r.set(M.PROVINCIANOMBRE, province.rec().getString(rec::Provincias().NOMBRE));
            copySlots(r, patient, M.firstCopied, M.firstSource, M.copiedSlots);
            r.set(M.MEDICODECLARA, digits(patient.getLong(at(P, 1698))));
            addRow(mov, "Error al grabar histórico de pacientes ...");
        }
    }

    const auto& S = rec::PacRelevamientos();
    rt::FileCursor survey(rt::fileOf(S));
    setIdentity(survey.rec(), S.KeyMutualAfiliado, id);
    // Survey history is written only when the patient has a survey record under this coverage and
    // affiliate.
    if (survey.get(S.KeyMutualAfiliado) == 0) {
        const auto& R = rec::RelevaMovCentros();
        rt::FileCursor row(rt::fileOf(R));
        const bool found = getByPeriodAndPatient(row, R.KeyVarios, period, id);
        // The row's slots from 1 on are filled from the survey's slots from 0 on, a one-slot
        // shift. The period is set after the copy, so it overrides the shifted value.
        copySlots(row.rec(), survey.rec(), 1, 0, survey.rec().slotCount());
        row.rec().set(R.PERIODO, period);
        // found chooses between overwriting the period's existing row and adding a new one.
        writeOver(row, found, "Error al grabar histórico de relevamientos ...");
    }

    const auto& B = rec::PacLab();
    rt::FileCursor lab(rt::fileOf(B));
    setIdentity(lab.rec(), B.KeyAfiliadoMutual, id);
    if (lab.get(B.KeyAfiliadoMutual) == 0) {
        const auto& V = rec::LabMovCentros();
        rt::FileCursor row(rt::fileOf(V));
        const bool found = getByPeriodAndPatient(row, V.KeyVarios, period, id);
        Record& r = row.rec();
        const Record& b = lab.rec();
        copySlots(r, b, 1, 0, 6);                        // identity, report date, professional
        // Lab slots 0–5 go to row slots 1–6, and lab slots 6 onward go to row slots 8 onward, so
        // row slot 7 is not filled by either copy.
        copySlots(r, b, 8, 6, b.slotCount() - 6);        // protocol to the last text
        r.set(V.PERIODO, period);
        // The weight is truncated toward zero: 72.9 becomes 72 and -0.5 becomes 0.
        r.set(V.PESO, (long long)std::trunc(b.getReal(B.CAMPO8)));
        rt::FileCursor prof(rt::fileOf(rec::Profesionales()));
        prof.rec().clear();
        prof.rec().set(rec::Profesionales().CODINTERNO, b.getLong(B.CODPRESTADOR));
        // The professional's name is taken from byte 42 of its record when the internal code is
        // found; otherwise it is left empty.
        r.set(V.NOMBREPRESTADOR, prof.get(rec::Profesionales().KeyCodigoInterno) == 0
                                     ? prof.rec().getString(at(rec::Profesionales(), 42))
                                     : std::string());
        writeOver(row, found, "Error al grabar histórico de laboratorio ...");
    }
}

}  // namespace

void markExported(const InvoiceExport& what) {
    const auto& H = rec::FactCab();
    const auto& L = rec::FacCue();
    const auto& N = rec::Numerador();
    sh::OpenFiles open;
    for (rt::DataFile* f : liveFiles()) open.take(*f);
    rt::UnitOfWork unit;
    // Every write below, the counter, the history rows and the header mark, joins this one unit
    // and becomes durable only at commit.
    check(unit.start(1, liveFiles()), "Error al Loguear Tablas....");
    if (what.countExport) {
        rt::FileCursor counter(rt::fileOf(N));
        counter.rec().clear();
        counter.rec().set(N.CODIGO, 1);
        // If counter record 1 is missing, it is created at 1. If present, it is incremented, so 41
        // becomes 42.
        if (counter.get(N.KeyNumerador) != 0) {
            // The record is cleared again so that nothing left by the failed lookup goes into the
            // new counter row.
            counter.rec().clear();
            counter.rec().set(N.CODIGO, 1);
            counter.rec().set(N.DESCRIPCION, "Numerador Historico Mails");
            counter.rec().set(N.NUMERADOR, 1);
            check(counter.add(), "Error al Adicionar Numerador ...");
        } else {
            counter.rec().set(N.NUMERADOR, counter.rec().getLong(N.NUMERADOR) + 1);
            check(counter.put(), "Error al Actualizar Numerador ...");
        }
    }
    rt::FileCursor header(rt::fileOf(H));
    // readOwnHeader throws ExportFailure when the invoice is missing or belongs to another centre,
    // so nothing below runs for it.
    readOwnHeader(what.invoice, what.centre, header);
    // Only presentation 1 writes history rows; other presentations get only the mark.
    if (header.rec().getLong(H.PRESENTACION) == 1) {
        rt::FileCursor lines(rt::fileOf(L));
        lines.rec().clear();
        lines.rec().set(L.CODIGO, what.invoice);
        lines.setFromRecord(L.KeyCodigoRelacion);
        // The scan starts at the invoice's first line and stops at the first line with another
        // code.
        while (lines.next() == 0 && lines.rec().getLong(L.CODIGO) == what.invoice) {
            const long coverage = lines.rec().getLong(L.CODIGOMUTUAL);
            // As in the staged lines, PAMI coverages use a blank letter, so history rows are keyed
            // the same way.
            writeHistory(lines.rec(), Identity{coverage, lines.rec().getDecimal(L.CODIGOAFILIADO),
                                               pami(coverage) ? "" : lines.rec().getString(L.LETRA), what.centre});
        }
    }
    // The sent mark is set last, after every history row of the invoice, and reaches disk only at
    // the commit on the next line.
    header.rec().set(H.ENVIADO, 2);
    check(header.put(), "Error al actualizar Cabezal de Facturación ...");
    check(unit.commit(), "Error al actualizar Cabezal de Facturación ...");
}

}  // namespace factura::exports
