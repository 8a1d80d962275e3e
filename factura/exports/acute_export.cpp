/*
 * Stages an acute or consultation invoice's export set and archives it. fillAcuteSet copies the
 * invoice header, its lines, every city, the centre and the matching acute patients into the
 * staged tables, all inside one unit of work over those tables. runAcuteExport makes the staging,
 * fills and writes the members, then hands them to archiveAndMark. The last step of archiveAndMark
 * marks the invoice exported through asInvoice.
 */
#include "factura/exports/acute_export.h"

#include "factura/exports/centre_copy.h"
#include "records/centros.h"
#include "records/pacientes_agudos.h"
#include "records/temp_copies.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace factura::exports {

namespace fs = std::filesystem;
using rt::Fld;
using rt::Record;

namespace {

// Maps the acute request onto the invoice-export shape that markExported takes. The presentation
// follows the same 91/90 choice as each patient row.
InvoiceExport asInvoice(const AcuteExport& what) {
    InvoiceExport i;
    i.period = what.period;
    i.presentation = what.consultations ? 91 : 90;
    i.coverage = what.coverage;
    i.invoice = what.invoice;
    i.centre = what.centre;
    i.dataFolder = what.dataFolder;
    i.destination = what.destination;
    return i;
}

}  // namespace

void fillAcuteSet(const AcuteExport& what, StagedTables& t) {
    const auto& H = rec::FactCab();
    const auto& L = rec::FacCue();
    const auto& G = rec::PacientesAgudos();
    const auto& T = rec::TEMPacientes();
    sh::OpenFiles open{&rt::fileOf(H), &rt::fileOf(L), &rt::fileOf(G), &rt::fileOf(rec::Ciudad()),
                       &rt::fileOf(rec::Centros())};
    rt::UnitOfWork unit;
    // The unit spans every staged table and is committed only once, after the patients are added.
    check(unit.start(1, t.all()), "Error al Loguear tablas varias ...");

    rt::FileCursor header(rt::fileOf(H));
    readOwnHeader(what.invoice, what.centre, header);
    rt::FileCursor lines(rt::fileOf(L));
    // Positions the cursor at the first line keyed by this invoice. The loop ends at a row with
    // another code, or when next returns non-zero, so only this invoice's lines are copied.
    lines.rec().clear();
    lines.rec().set(L.CODIGO, what.invoice);
    lines.setFromRecord(L.KeyCodigoRelacion);
    while (lines.next() == 0 && lines.rec().getLong(L.CODIGO) == what.invoice) {
        rt::FileCursor out(t["TEMPFacCue"]);
        out.rec().clear();
        copySlots(out.rec(), lines.rec());
        addRow(out, "Error al Cargar Temporal de facturacion ...");
    }
    {
        rt::FileCursor out(t["TEMPFactCab"]);
        out.rec().clear();
        copySlots(out.rec(), header.rec());
        addRow(out, "Error al Cargar Temporal Cabezal de facturacion ...");
    }
    copyAll(rec::Ciudad(), t["TEMPCiudad"], "Error al Cargar Temporal Ciudad ...");
    check(addCentreCopy(rt::fileOf(rec::Centros()), t["TEMPCentros"], what.centre),
          "Error al Cargar Temporal Centros ...");

    rt::FileCursor acute(rt::fileOf(G));
    // Reads every acute patient in record order. Example: with coverage 5, centre 3 and
    // consultations set, a row with ESTADO 1, mutual 5, centre 3 and CONSULTA 0 is skipped.
    acute.setOrder();
    while (acute.next() == 0) {
        const Record& a = acute.rec();
        if (a.getLong(G.ESTADO) != 1 || a.getLong(G.CODIGOMUTUAL) != what.coverage ||
            a.getLong(G.CODIGOCENTRO) != what.centre)
            continue;
        if (what.consultations && a.getLong(G.CONSULTA) != 1) continue;
        rt::FileCursor out(t["TEMPacientes"]);
        Record& r = out.rec();
        r.clear();
        r.set(T.CODIGOMUTUAL, a.getLong(G.CODIGOMUTUAL));
        r.set(T.NROAFILIADO, a.getDecimal(G.NROAFILIADO));
        r.set(T.LETRA, a.getString(G.LETRA));
        r.set(T.CUIL, a.getString(G.CUIT));
        r.set(T.CODIGOCENTRO, a.getLong(G.CODIGOCENTRO));
        r.set(T.PRESENTACION, what.consultations ? 91 : 90);
        r.set(T.NOMBRE, a.getString(G.NOMBRE));
        r.set(T.SEXO, a.getLong(G.SEXO));
        r.set(T.TIPODOC, a.getLong(G.TIPODOC));
        r.set(T.NRODOC, a.getString(G.NRODOCUMENTO));
        r.set(T.FECHANACIMIENTO, a.getLong(G.FECHANACIMIENTO));
        // The age runs from the birth date to what.today rather than the clock, so two runs given
        // the same day store the same ages.
        r.set(T.EDAD, rt::age(a.getLong(G.FECHANACIMIENTO), what.today).number);
        r.set(T.DOMICILIO, a.getString(G.DIRECCION));
        r.set(T.DOMICILIO2, a.getString(G.DIRECCION2));
        r.set(T.CODPOSTAL, a.getLong(G.CODPOSTAL));
        r.set(T.SESIONESMES, a.getLong(G.SESIONES));
        r.set(T.TIPODIALISIS, a.getLong(G.TIPODIALISIS));
        addRow(out, "Error al Cargar Temporal Pacientes ...");
    }
    check(unit.commit(), "Error al Loguear tablas varias ...");
}

ExportRun runAcuteExport(const AcuteExport& what, const BeforeMark& beforeMark) {
    Staging staging(what.dataFolder, what.centre);
    {
        StagedTables tables(staging, acuteMembers(), what.onRow);
        fillAcuteSet(what, tables);
        tables.writeMembers(acuteMembers());
    }
    return archiveAndMark(staging, acuteMembers(), what.destination,
                          acuteArchiveName(what.coverage, what.centre, what.period, what.consultations), beforeMark,
                          [&] { markExported(asInvoice(what)); });
}

}  // namespace factura::exports
