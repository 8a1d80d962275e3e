// The invoice export set of a small folder: the archive's exact members and names, each
// member read back, the marks, counters and history rows after it; the names of originals
// and complements; and a failure at any step leaving the data folder as it was.
#include "factura/exports/invoice_export.h"

#include <gtest/gtest.h>

#include <fstream>

#include "export_folder.h"
#include "factura/exports/export_archive.h"
#include "factura/exports/diskette_format.h"
#include "factura/exports/export_windows.h"
#include "records/fact_cab.h"
#include "records/lab_mov_centros.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_modul.h"
#include "records/svi_traditum.h"
#include "records/temp_svi.h"
#include "records/pac_lab.h"
#include "records/pac_mov.h"
#include "records/pac_no_aut.h"
#include "records/provlab.h"
#include "records/record_layout.h"
#include "records/releva_mov_centros.h"
#include "records/temp_centros.h"
#include "records/temp_copies.h"
#include "records/temp_dd.h"
#include "records/temp_exp_datos.h"
#include "records/temp_rlab.h"
#include "records/temp_smov.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using export_testing::ExportFolder;
using export_testing::kCentre;
using export_testing::kCoverage;
using export_testing::kInvoice;

// Builds the request for the folder's one invoice: period May 2023, coverage 43, centre 105,
// archive written under the data folder's Mails. Presentation 1 is an original; higher values name
// a complement.
ex::InvoiceExport exportOf(ExportFolder& f, int presentation = 1) {
    ex::InvoiceExport e;
    e.period = export_testing::may2023();
    e.presentation = presentation;
    e.coverage = kCoverage;
    e.invoice = kInvoice;
    e.centre = kCentre;
    e.dataFolder = f.folder();
    e.destination = f.folder() / "Mails";
    return e;
}

std::vector<std::string> memberFiles(const std::vector<ex::Member>& members) {
    std::vector<std::string> out;
    for (const auto& m : members) out.push_back(m.file);
    return out;
}

// Original names join coverage and centre, then the month without padding and the year's last
// digit: 27, 105, May 2023 gives "27105.53", December gives "123". A complement adds a padded MMYY
// and ".P" with presentation minus one: presentation 3 in December 2023 gives "271051223.P2".
// Acute names insert A or C (true) before the same ending: 7304, 12, March 2024 gives
// "730412A.34".
TEST(ExportNames, ArchivesAreNamedByCoverageCentreAndPeriod) {
    const struct {
        int coverage, centre, year, month, presentation;
        const char* name;
    } cases[] = {
        {27, 105, 2023, 5, 1, "27105.53"},      {27, 105, 2023, 12, 1, "27105.123"},
        {27, 105, 2023, 5, 2, "271050523.P1"},  {27, 105, 2023, 12, 3, "271051223.P2"},
        {43, 7, 2030, 1, 1, "437.10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ex::invoiceArchiveName(c.coverage, c.centre, rt::date(c.year, c.month, 1), c.presentation), c.name);
    EXPECT_EQ(ex::acuteArchiveName(7304, 12, rt::date(2024, 3, 1), false), "730412A.34");
    EXPECT_EQ(ex::acuteArchiveName(5703, 12, rt::date(2025, 10, 1), true), "570312C.105");
}

// Other readings split the same leading digits into a listed coverage and the centre left over. In
// "27105", coverage 2710 leaves centre 5 and coverage 2 leaves 7105. The name's own reading and
// coverages that are not a prefix, such as 43, give none.
TEST(ExportNames, ANameAnotherCentreCouldCarryIsFound) {
    const struct {
        const char* name;
        int coverage, centre;
        std::vector<int> coverages;
        std::vector<std::pair<int, long>> others;
    } cases[] = {
        {"27105.53", 27, 105, {27, 43}, {}},
        {"27105.53", 27, 105, {27, 2710}, {{2710, 5}}},      // coverage 2710 of centre 5
        {"27105.53", 27, 105, {2, 27}, {{2, 7105}}},         // coverage 2 of centre 7105
        {"271050523.P1", 27, 105, {27, 271}, {}},            // "271" + "05": no centre starts with 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = ex::otherReadings(c.name, c.coverage, c.centre, c.coverages);
        std::vector<std::pair<int, long>> got;
        for (const auto& r : found) got.emplace_back(r.coverage, r.centre);
        EXPECT_EQ(got, c.others);
    }
}

// Centre digits are followed by sheet digits: 105 and 9999999 give 1059999999, which still fits a
// signed 32-bit value (at most 2147483647). 99999999 would give 10599999999 and stops the export
// instead.
TEST(ExportNames, SheetNumbersJoinCentreAndSheetOrStopTheExport) {
    EXPECT_EQ(ex::sheetNumber(5, 7), 57);
    EXPECT_EQ(ex::sheetNumber(12, 345), 12345);
    EXPECT_EQ(ex::sheetNumber(105, 9999999), 1059999999);
    EXPECT_THROW(ex::sheetNumber(105, 99999999), ex::ExportFailure);  // 10599999999 is no LONG
}

// The original's members are checked as a set of exactly 21 names, then each by its row count,
// then the marks and history rows written after the archive.
TEST(InvoiceExport, AnOriginalArchivesTwentyOneMembersAndMarksTheInvoiceAfterwards) {
    ExportFolder f;
    const auto run = ex::runInvoiceExport(exportOf(f));
    EXPECT_EQ(run.archive, f.folder() / "Mails" / "43105.53");
    ASSERT_TRUE(fs::exists(run.archive));
    EXPECT_FALSE(f.stagingLeft());

    const fs::path back = f.folder() / "back";
    // Read back into "back", limited to the original's member list.
    const auto found = f.readBack(run.archive, back, ex::invoiceMembers(true));
    auto expected = memberFiles(ex::invoiceMembers(true));
    EXPECT_EQ(found.size(), 21u);
    std::sort(expected.begin(), expected.end());
    auto sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);

    const struct {
        const rt::FileDef* table;
        const char* file;
        long rows;
    } members[] = {
        {&rec::TEMPFactCab(), "TFACCAB.TPS", 1},
        {&rec::TEMPFacCue(), "TEMPFCUE.TPS", 3},
        {&rec::TEMLab(), "TEMLAB.TPS", 1},          // the first report of the one patient who has any
        {&rec::TEMPReleva(), "TEMPRL.TPS", 1},
        {&rec::TEMPacientes(), "TEMPAC.TPS", 2},    // admitted patients of this centre and coverage
        {&rec::PacNoAut(), "PacNoAut.TPS", 1},      // the active one without admission code
        {&rec::TEMPCiudad(), "TEMPCIUD.TPS", 2},
        {&rec::TEMPProfes(), "TEMPPROF.TPS", 1},
        {&rec::TEMPCentros(), "TCTROS.TPS", 1},
        {&rec::TEMPEgresos(), "TEMPEGRE.TPS", 1},   // this centre's discharges only
        {&rec::TempMut(), "TEMPMUT.TPS", 2},
        {&rec::TempDD(), "TempDD.TPS", 1},          // one report met on two session days
        {&rec::TempSMov(), "TPSESMV.TPS", 2},
        {&rec::TempRLab(), "TEMPRLAB.TPS", 1},
        {&rec::TempExpDatos(), "TExpDtos.TPS", 0},
    };
    // Each member is counted through its own table declaration, so a file written with another
    // layout reads wrong.
    for (const auto& m : members) EXPECT_EQ(f.memberRows(*m.table, back / m.file), m.rows) << m.file;

    // The header travels as it was before the mark.
    EXPECT_EQ(f.firstRow(rec::TEMPFactCab(), back / "TFACCAB.TPS").getLong(rec::FactCab().ENVIADO), 1);
    const rt::Record dd = f.firstRow(rec::TempDD(), back / "TempDD.TPS");
    EXPECT_EQ(dd.getLong(rec::TempDD().NROPLANILLA), 105345);
    EXPECT_EQ(dd.getString(rec::TempDD().NOMBRE), "ALVAREZ ANA");
    EXPECT_EQ(dd.getString(rec::TempDD().INFORME), "SIN NOVEDAD");

    EXPECT_EQ(f.enviado(), 2);
    // Numerador row 1, absent before, is created with 1 by this first export.
    EXPECT_EQ(f.exportCounter(), 1);
    // One history row per billed patient (two) and one laboratory history row.
    EXPECT_EQ(f.records(rec::PacMov()), 2);
    EXPECT_EQ(f.records(rec::LabMovCentros()), 1);
    rt::DataFile& lab = rt::fileOf(rec::LabMovCentros());
    sh::OpenFiles open{&lab};
    lab.setOrder();
    ASSERT_EQ(lab.next(), 0);
    // PESO keeps only the integer part: 72.9 becomes 72, not 73.
    EXPECT_EQ(lab.rec().getLong(rec::LabMovCentros().PESO), 72);  // 72.9, the fraction cut off
    EXPECT_EQ(lab.rec().getString(rec::LabMovCentros().NOMBREPRESTADOR), "LABORATORIO CENTRAL");
    EXPECT_EQ(lab.rec().getString(rec::LabMovCentros().CREATININA), "8.12");

    // The survey as it stood, one place further on behind the period.
    const auto& R = rec::RelevaMovCentros();
    rt::DataFile& survey = rt::fileOf(R);
    sh::OpenFiles openSurvey{&survey};
    survey.setOrder();
    ASSERT_EQ(survey.next(), 0);
    // The survey history row carries the export's period alongside the survey's own date and
    // values.
    EXPECT_EQ(survey.rec().getLong(R.PERIODO), export_testing::may2023());
    EXPECT_EQ(survey.rec().getLong(R.FECHA), rt::date(2023, 4, 2));
    EXPECT_EQ(survey.rec().getLong(R.CAPACITACION), 7);
    EXPECT_EQ(survey.rec().getLong(R.BYTES3.at(2)), 3);

    const auto& M = rec::PacMov();
    rt::DataFile& mov = rt::fileOf(M);
    sh::OpenFiles openMov{&mov};
    mov.setOrder();
    ASSERT_EQ(mov.next(), 0);
    EXPECT_EQ(mov.rec().getLong(M.CODIGO), kInvoice);
    EXPECT_EQ(mov.rec().getString(M.NOMBRE), "ALVAREZ ANA");
    EXPECT_EQ(mov.rec().getString(M.MEDICODECLARA), "4321");
}

// The incentive results travel as the report holds them: each field up to the results'
// end at its own place (the report's bytes at 220 to 224 give way to a blank mark and a
// zero number), then the report's value at 266 and its REAL at 278; a report without its
// second date stays behind.
TEST(InvoiceExport, IncentiveResultsTravelFieldByField) {
    ExportFolder f;
    const auto& S = rec::ProvLab();
    // The first report as it stood before the export, copied so the row can be compared with it
    // afterwards.
    rt::Record source(S.decl());
    {
        rt::DataFile& live = rt::fileOf(S);
        sh::OpenFiles open{&live};
        live.setOrder();
        ASSERT_EQ(live.next(), 0);
        source.copyValues(live.rec());
        ASSERT_EQ(source.getDecimal(S.NROAFILIADO), rt::Decimal(111));
    }
    const auto run = ex::runInvoiceExport(exportOf(f));
    const fs::path back = f.folder() / "back";
    f.readBack(run.archive, back, ex::invoiceMembers(true));
    ASSERT_EQ(f.memberRows(rec::TempRLab(), back / "TEMPRLAB.TPS"), 1);
    const rt::Record row = f.firstRow(rec::TempRLab(), back / "TEMPRLAB.TPS");

    const auto& T = rec::TempRLab();
    // Where each byte of the row comes from in the report (-1: blank or zero).
    const auto sourceOffset = [](int at) {
        if (at < 220 || (at >= 225 && at < 230)) return at;
        if (at == 250) return 266;
        if (at == 262) return 278;
        return -1;
    };
    int checked = 0;
    for (const auto& field : T.decl().fields) {
        SCOPED_TRACE(field.name);
        const int at = rec::byteOffset(T.decl(), field.name);
        // Only each field's first slot is compared, so an array field is checked by its first
        // element.
        const rt::Fld got{field.firstSlot, 1};
        const int from = sourceOffset(at);
        if (from < 0) {
            const bool text = rt::slotKind(field.type) == rt::SlotKind::Text;
            // Text fields without a source read as empty, all other kinds as "0".
            EXPECT_EQ(row.getString(got), text ? "" : "0");
            continue;
        }
        const rt::Fld expected = rec::fieldAt(S.decl(), from);
        ASSERT_TRUE(expected.valid()) << at;
        EXPECT_EQ(row.getString(got), source.getString(expected)) << "at " << at;
        ++checked;
    }
    // More than 40 fields must come from the report, so a row left mostly blank cannot pass on the
    // -1 branch alone.
    EXPECT_GT(checked, 40);
    EXPECT_EQ(row.getString(T.NOMBRE), "ALVAREZ ANA");
    EXPECT_EQ(row.getLong(T.FECHA2), source.getLong(S.FECHA));
    EXPECT_NE(row.getLong(T.FECHA2), 0);
    EXPECT_EQ(row.getDecimal(T.VALOR), source.getDecimal(S.VALOR266));
    EXPECT_EQ(row.getReal(T.REAL1), source.getReal(S.LISTAESPERA));
    EXPECT_NE(source.getString(S.RESERVADO220), "");
    EXPECT_EQ(row.getString(T.MARCA), "");
    EXPECT_EQ(row.getLong(T.NUMERO), 0);
}

// A second export raises the counter to 2 but adds no history rows: two patient rows and one
// laboratory row stay.
TEST(InvoiceExport, ExportingAgainCountsAgainAndKeepsTheFirstPatientHistory) {
    ExportFolder f;
    ex::runInvoiceExport(exportOf(f));
    ex::runInvoiceExport(exportOf(f));
    EXPECT_EQ(f.exportCounter(), 2);
    EXPECT_EQ(f.records(rec::PacMov()), 2);
    EXPECT_EQ(f.records(rec::LabMovCentros()), 1);
    EXPECT_EQ(f.enviado(), 2);
}

// Presentation 2 names the archive "431050523.P1", leaves TEMPRLAB out (20 members) and writes no
// patient history, while the invoice is still marked 2.
TEST(InvoiceExport, AComplementLeavesTheIncentivesOutAndWritesNoHistory) {
    ExportFolder f(2);
    const auto run = ex::runInvoiceExport(exportOf(f, 2));
    EXPECT_EQ(run.archive.filename(), "431050523.P1");
    const auto found = f.readBack(run.archive, f.folder() / "back", ex::invoiceMembers(false));
    EXPECT_EQ(found.size(), 20u);
    EXPECT_EQ(std::count(found.begin(), found.end(), "TEMPRLAB.TPS"), 0);
    EXPECT_EQ(f.enviado(), 2);
    EXPECT_EQ(f.records(rec::PacMov()), 0);
}

// Coverage 27 sends the LETRA of the first invoice line and of the first patient blank.
TEST(InvoiceExport, PamiLinesAndPatientsTravelWithABlankLetter) {
    ExportFolder f(1, 27);
    auto what = exportOf(f);
    what.coverage = 27;
    const auto run = ex::runInvoiceExport(what);
    EXPECT_EQ(run.archive.filename(), "27105.53");
    const fs::path back = f.folder() / "back";
    f.readBack(run.archive, back, ex::invoiceMembers(true));
    EXPECT_EQ(f.firstRow(rec::TEMPFacCue(), back / "TEMPFCUE.TPS").getString(rec::FacCue().LETRA), "");
    EXPECT_EQ(f.firstRow(rec::TEMPacientes(), back / "TEMPAC.TPS").getString(rec::Pacientes().LETRA), "");
}

// Invoice 999 does not exist; kInvoice exists but is asked for centre 7. Neither run may leave
// either centre's archive, move the mark from 1 or leave a staging folder.
TEST(InvoiceExport, AnInvoiceNotOfThisCentreIsNotExported) {
    for (long invoice : {999L, kInvoice}) {
        ExportFolder f;
        auto what = exportOf(f);
        what.invoice = invoice;
        if (invoice == kInvoice) what.centre = 7;  // the header is centre 105's
        EXPECT_THROW(ex::runInvoiceExport(what), ex::ExportFailure) << invoice;
        EXPECT_FALSE(fs::exists(f.folder() / "Mails" / "43105.53"));
        EXPECT_FALSE(fs::exists(f.folder() / "Mails" / "437.53"));
        EXPECT_EQ(f.enviado(), 1);
        EXPECT_FALSE(f.stagingLeft());
    }
}

// A write refused at each stage of the export, the filling of the set and every write of
// the mark alike: the message names it, nothing of the data folder changed, no archive
// (nor its waiting copy) is left in Mails to be mailed, the staging folder is gone.
TEST(InvoiceExport, AWriteFailingAnywhereLeavesDataMarksAndMailsAsTheyWere) {
    // Each case refuses the nth write to one table with code 90, which the message ends with.
    // counted seeds Numerador row 1 so that the update path, not the add path, is the one refused;
    // 4 must then still be there.
    const struct {
        const char* file;
        int nth;
        const char* message;
        long counted;  // Numerador row 1 before the export (0: none)
    } cases[] = {
        {"TEMPFacCue", 2, "Error al Cargar Temporal de facturacion ... 90", 0},
        {"TEMPEgresos", 1, "Error al Cargar Temporal Egresos Pacientes ... 90", 0},
        {"TempSMov", 2, "Error al agregar Movimientos de Diálisis... 90", 0},
        // The mark's writes.
        {"Numerador", 1, "Error al Adicionar Numerador ... 90", 0},
        {"Numerador", 1, "Error al Actualizar Numerador ... 90", 4},
        {"PacMov", 2, "Error al grabar histórico de pacientes ... 90", 0},
        {"RelevaMovCentros", 1, "Error al grabar histórico de relevamientos ... 90", 0},
        {"LabMovCentros", 1, "Error al grabar histórico de laboratorio ... 90", 0},
        {"FactCab", 1, "Error al actualizar Cabezal de Facturación ... 90", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.counted));
        ExportFolder f;
        if (c.counted) {
            const auto& N = rec::Numerador();
            rt::DataFile& n = rt::fileOf(N);
            sh::OpenFiles open{&n};
            n.rec().clear();
            n.rec().set(N.CODIGO, 1);
            n.rec().set(N.NUMERADOR, c.counted);
            ASSERT_EQ(n.add(), 0);
        }
        // Created first so fs::is_empty can be checked even when the export writes nothing there;
        // is_empty throws on a missing path.
        fs::create_directories(f.folder() / "Mails");
        f.station().storage().failWrite(c.file, c.nth, 90);
        try {
            ex::runInvoiceExport(exportOf(f));
            ADD_FAILURE() << "no failure";
        } catch (const ex::ExportFailure& e) {
            EXPECT_EQ(e.text, c.message);
        }
        // Cleared before the checks so their own use of storage is not refused.
        f.station().storage().clearFaults();
        EXPECT_TRUE(fs::is_empty(f.folder() / "Mails"));
        EXPECT_EQ(f.enviado(), 1);
        EXPECT_EQ(f.exportCounter(), c.counted);
        EXPECT_EQ(f.records(rec::PacMov()), 0);
        EXPECT_EQ(f.records(rec::LabMovCentros()), 0);
        EXPECT_EQ(f.records(rec::RelevaMovCentros()), 0);
        EXPECT_FALSE(f.stagingLeft());
    }
}

// An archive already mailed keeps its place while the new one waits for its mark, and is
// replaced only when the mark commits.
TEST(InvoiceExport, AnOlderArchiveIsReplacedOnlyOnceTheMarkCommits) {
    // A failure at the header write must leave Mails holding only the old archive at its old size.
    // The next successful run replaces it with one of over 100 bytes.
    ExportFolder f;
    const fs::path mailed = f.folder() / "Mails" / "43105.53";
    fs::create_directories(mailed.parent_path());
    {
        std::ofstream(mailed) << "exportacion anterior";
    }
    f.station().storage().failWrite("FactCab", 1, 90);
    EXPECT_THROW(ex::runInvoiceExport(exportOf(f)), ex::ExportFailure);
    f.station().storage().clearFaults();
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(mailed.parent_path()), fs::directory_iterator()),
              std::vector<fs::path>{mailed});
    EXPECT_EQ(fs::file_size(mailed), std::string("exportacion anterior").size());

    ex::runInvoiceExport(exportOf(f));
    EXPECT_GT(fs::file_size(mailed), 100u);
    EXPECT_EQ(f.enviado(), 2);
}

// Coverage 5320's module slots, by the line's kind and its code.
TEST(InvoiceExport, ModuleSlotsKeptByKindAndCode) {
    // Every slot starts with code "M<s>", mark 1, a date and amount s. After reducing, a kept slot
    // keeps mark and code, a dropped one reads 0 and blank. For a "27CV" code slot 4 keeps its
    // code but loses its mark. When an amount slot is named, it holds the line's 1234.5, read back
    // as "1234.50".
    const auto& T = rec::TempExpDatos();
    const struct {
        int kind;
        const char* code;
        std::vector<int> kept;   // slots keeping code and byte
        int amountSlot;          // slot given the line's amount (0: none)
    } cases[] = {
        {0, "1234", {1, 2, 3, 6, 7, 8, 9, 10}, 0},
        {3, "1234", {1, 6, 7, 8, 9, 10}, 1},
        {5, "1234", {5, 6, 7, 8, 9, 10}, 0},
        {3, "27CV01", {6, 7, 8, 9, 10}, 4},  // slot 4 keeps its code, its byte goes
        {1, "1234", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.code);
        rt::Record r(T.decl());
        r.clear();
        r.set(T.CLAVE, c.code);
        for (int s = 1; s <= 10; ++s) {
            r.set(T.CODIGOS.at(s), "M" + std::to_string(s));
            r.set(T.MARCAS.at(s), 1);
            r.set(T.FECHAS.at(s), 1000 + s);
            r.set(T.IMPORTES.at(s), rt::Decimal(s));
        }
        ex::reduceModuleSlots(r, c.kind, 1234.5);
        for (int s = 1; s <= 10; ++s) {
            const bool kept = std::count(c.kept.begin(), c.kept.end(), s) > 0;
            EXPECT_EQ(r.getLong(T.MARCAS.at(s)), kept ? 1 : 0) << "slot " << s;
            const bool codeKept = kept || (s == 4 && std::string(c.code).rfind("27CV", 0) == 0);
            EXPECT_EQ(r.getString(T.CODIGOS.at(s)), codeKept ? "M" + std::to_string(s) : "") << "slot " << s;
        }
        if (c.amountSlot) {
            EXPECT_EQ(r.getString(T.IMPORTES.at(c.amountSlot)), "1234.50");
        }
    }
}

TEST(ExportWindows, TheDiskExportTellsWhereTheArchiveIs) {
    ExportFolder f;
    rt::fileOf(rec::FactCab()).rec().clear();
    // Period, presentation, coverage and invoice of the disk export.
    ex::ExportArgs args{export_testing::may2023(), 1, kCoverage, kInvoice};
    struct Quiet : ex::ExportNotices {
        void notice(const std::string& t) override { shown.push_back(t); }
        void finished() override { shown.push_back("PROCESO FINALIZADO"); }
        std::vector<std::string> shown;
    } notices;
    EXPECT_EQ(ex::diskArchivePath(args), f.folder() / "Mails" / "43105.53");
    EXPECT_TRUE(ex::generateDiskExport(args, notices));
    // Only the end is told to the notices; the archive's location goes to the message box instead.
    EXPECT_EQ(notices.shown, std::vector<std::string>{"PROCESO FINALIZADO"});
    ASSERT_FALSE(f.station().messages().shown().empty());
    EXPECT_NE(f.station().messages().last().text.find("SU UBICACION FISICA ES: " + (f.folder() / "Mails").string()),
              std::string::npos);
}

// "Continuar" of the format window: the diskette asked for, the confirmation, and on this
// system, which has no format program, the window's own failure message.
TEST(ExportWindows, TheDisketteFormatAsksThenSaysItFailed) {
    // Option 1 formats drive A and option 2 drive B. The format program is called only after Yes.
    // A zero result shows no failure message; noFormatProgram's result shows "Error al Formatear
    // el Disquete...".
    const struct {
        int option;
        int answer;
        bool programFormats;
        std::vector<std::string> shown;
        std::vector<char> ran;
    } cases[] = {
        {1, rt::ButtonYes, false,
         {"Introduzca un disquete en la Unidad: A", "A continuación se dará formato a la Unidad A|DESEA CONTINUAR",
          "Error al Formatear el Disquete..."},
         {'A'}},
        {2, rt::ButtonYes, false,
         {"Introduzca un disquete en la Unidad: B", "A continuación se dará formato a la Unidad B|DESEA CONTINUAR",
          "Error al Formatear el Disquete..."},
         {'B'}},
        {1, rt::ButtonNo, false,
         {"Introduzca un disquete en la Unidad: A", "A continuación se dará formato a la Unidad A|DESEA CONTINUAR"},
         {}},
        {2, rt::ButtonYes, true,
         {"Introduzca un disquete en la Unidad: B", "A continuación se dará formato a la Unidad B|DESEA CONTINUAR"},
         {'B'}},
    };
    for (const auto& c : cases) {
        // Trace value: option times ten plus the answer.
        SCOPED_TRACE(c.option * 10 + c.answer);
        testing_support::Station st;
        st.messages().answer(rt::ButtonOk);
        st.messages().answer(c.answer);
        std::vector<char> ran;
        ex::formatDiskette(c.option, [&](char drive) {
            ran.push_back(drive);
            return c.programFormats ? 0 : ex::noFormatProgram(drive);
        });
        std::vector<std::string> shown;
        for (const auto& m : st.messages().shown()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ran, c.ran);
        ASSERT_GE(st.messages().shown().size(), 2u);
        // The second message is the confirmation: Yes and No buttons, Yes the default.
        const auto& question = st.messages().shown()[1];
        EXPECT_EQ(question.title, "ATENCIÓN !!");
        EXPECT_EQ(question.buttons, rt::ButtonYes | rt::ButtonNo);
        EXPECT_EQ(question.defaultButton, rt::ButtonYes);
    }
}

}  // namespace

namespace {

// A laboratory value wider than the history's field stops the export instead of being
// written as another number; one that fits travels.
TEST(InvoiceExport, AValueTooWideForTheHistoryIsRefusedWithItsField) {
    // EPO is given in hundredths: 9999999 is 99999.99 and fits the history field; 10000000 is
    // 100000.00 and stops the export with the field named.
    const struct {
        long long epoCents;
        bool fits;
    } cases[] = {{9999999, true}, {10000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epoCents);
        ExportFolder f;
        {
            const auto& B = rec::PacLab();
            sh::OpenFiles open{&rt::fileOf(B)};
            rt::DataFile& lab = rt::fileOf(B);
            lab.setOrder();
            ASSERT_EQ(lab.next(), 0);
            lab.rec().set(B.UNIDADESEPO, rt::Decimal::fromUnits(c.epoCents, 2));
            // The first PacLab row is rewritten in place with the new value.
            ASSERT_EQ(lab.put(), 0);
        }
        if (c.fits) {
            ex::runInvoiceExport(exportOf(f));
            EXPECT_EQ(f.enviado(), 2);
            continue;
        }
        try {
            ex::runInvoiceExport(exportOf(f));
            ADD_FAILURE() << "exported";
        } catch (const ex::ExportFailure& e) {
            EXPECT_NE(e.text.find("LabMovCentros:EPO"), std::string::npos) << e.text;
        }
        EXPECT_EQ(f.enviado(), 1);
        EXPECT_EQ(f.records(rec::PacMov()), 0);
    }
}

}  // namespace

namespace {

// Coverage 4310 of a centre 5 would send "43105.53" too: the export is refused before
// anything is built or marked.
TEST(ExportWindows, AnArchiveNameAnotherCentreCouldCarryIsRefused) {
    // Coverage 4310 added to the coverages, so "43105.53" also reads as coverage 4310 of centre 5.
    // Nothing is built, written to Mails or marked.
    ExportFolder f;
    {
        const auto& M = rec::Mutuales();
        sh::OpenFiles open{&rt::fileOf(M)};
        rt::DataFile& coverages = rt::fileOf(M);
        coverages.rec().clear();
        coverages.rec().set(M.CODIGO, 4310);
        ASSERT_EQ(coverages.add(), 0);
    }
    struct Quiet : ex::ExportNotices {
        void notice(const std::string&) override {}
        void finished() override {}
    } quiet;
    EXPECT_FALSE(ex::generateDiskExport({export_testing::may2023(), 1, kCoverage, kInvoice}, quiet));
    EXPECT_NE(f.station().messages().last().text.find("coincide con el de la cobertura 4310 del centro 5"),
              std::string::npos)
        << f.station().messages().last().text;
    EXPECT_FALSE(fs::exists(f.folder() / "Mails" / "43105.53"));
    EXPECT_EQ(f.enviado(), 1);
}

// The SVI validations of the period travel with an APROSS invoice: the disk export those
// of its own lines' patients, the web export all of the centre's.
TEST(InvoiceExport, SviValidationsFollowTheDiskOrWebRule) {
    const struct {
        bool wholePeriod;
        long rows;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wholePeriod);
        ExportFolder f(1, 52);
        const auto& S = rec::SviTraditum();
        {
            sh::OpenFiles open{&rt::fileOf(S)};
            rt::DataFile& svi = rt::fileOf(S);
            // Three validations of coverage 52: affiliate 111 and 999 at centre 105, and 111 at
            // centre 7. The disk export keeps only 111 of centre 105, whose lines the invoice has;
            // the whole-period export keeps both rows of centre 105.
            for (auto [affiliate, centre] : {std::pair{111L, kCentre}, std::pair{999L, kCentre},
                                             std::pair{111L, short(7)}}) {
                svi.rec().clear();
                svi.rec().set(S.CODIGOMUTUAL, 52);
                svi.rec().set(S.NROAFILIADO, rt::Decimal(affiliate));
                svi.rec().set(S.CODIGOCENTRO, centre);
                svi.rec().set(S.PERIODO, export_testing::may2023());
                svi.rec().set(S.TEXTOA.at(1), "VALIDADO");
                ASSERT_EQ(svi.add(), 0);
            }
        }
        auto what = exportOf(f);
        what.coverage = 52;
        what.wholePeriodSvi = c.wholePeriod;
        const auto run = ex::runInvoiceExport(what);
        const fs::path back = f.folder() / "back";
        f.readBack(run.archive, back, ex::invoiceMembers(true));
        EXPECT_EQ(f.memberRows(rec::TempSvi(), back / "TempSVI.TPS"), c.rows);
        const rt::Record row = f.firstRow(rec::TempSvi(), back / "TempSVI.TPS");
        EXPECT_EQ(row.getString(rec::TempSvi().TEXTOA.at(1)), "VALIDADO");
        EXPECT_EQ(row.getReal(rec::TempSvi().PRESENTACION), 1.0);
    }
}

}  // namespace

namespace {

// Coverage 5320: one general-data row per line (a patient's two lines give two), and a
// line whose patient has no billing module stops the export.
TEST(InvoiceExport, EveryLineOf5320CarriesItsModuleOrStopsTheExport) {
    for (bool modules : {true, false}) {
        SCOPED_TRACE(modules);
        ExportFolder f(1, 5320);
        if (modules) {
            const auto& M = rec::PacModul();
            sh::OpenFiles open{&rt::fileOf(M)};
            rt::DataFile& m = rt::fileOf(M);
            // Modules for both billed patients, 111 with letter A and 222 with letter B, each "HD"
            // at centre 105.
            for (auto [affiliate, letter] : {std::pair{111L, "A"}, std::pair{222L, "B"}}) {
                m.rec().clear();
                m.rec().set(M.CODIGOMUTUAL, 5320);
                m.rec().set(M.NROAFILIADO, rt::Decimal(affiliate));
                m.rec().set(M.LETRA, letter);
                m.rec().set(M.CODIGOCENTRO, kCentre);
                m.rec().set(M.MODULO, "HD");
                ASSERT_EQ(m.add(), 0);
            }
        }
        auto what = exportOf(f);
        what.coverage = 5320;
        if (!modules) {
            try {
                ex::runInvoiceExport(what);
                ADD_FAILURE() << "exported";
            } catch (const ex::ExportFailure& e) {
                // Without modules the first patient's line stops the export and the mark stays 1.
                EXPECT_EQ(e.text, "Error al localizar Paciente: ALVAREZ ANA abortando");
            }
            EXPECT_EQ(f.enviado(), 1);
            continue;
        }
        const auto run = ex::runInvoiceExport(what);
        const fs::path back = f.folder() / "back";
        f.readBack(run.archive, back, ex::invoiceMembers(true));
        // Three rows, one per invoice line: the patient with two lines gives two.
        EXPECT_EQ(f.memberRows(rec::TempExpDatos(), back / "TExpDtos.TPS"), 3);
        const rt::Record row = f.firstRow(rec::TempExpDatos(), back / "TExpDtos.TPS");
        EXPECT_EQ(row.getString(rec::TempExpDatos().MODULO), "HD");
        EXPECT_EQ(row.getString(rec::TempExpDatos().NRODOC), "20111222");
        EXPECT_EQ(row.getLong(rec::TempExpDatos().CONSTANTE), 6);
    }
}

}  // namespace

namespace {

TEST(InvoiceExport, TheStepsAreAnnouncedInTheWindowsOrder) {
    ExportFolder f;
    auto what = exportOf(f);
    std::vector<std::string> steps, preparation;
    // Each step text goes to preparation when announced before the transfer, otherwise to steps.
    what.onStep = [&](const std::string& text, bool before) { (before ? preparation : steps).push_back(text); };
    ex::runInvoiceExport(what);
    // Three preparation steps, then nine transfer steps, compared exactly as the window shows
    // them, text and trailing space included.
    EXPECT_EQ(preparation, (std::vector<std::string>{"Cerrando tablas de exportación para iniciar el proceso",
                                                     "Eliminando tablas históricas de exportación",
                                                     "Re-abriendo y logueando tablas de exportación para iniciar "
                                                     "el proceso "}));
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "Transfiriendo tablas de Facuturación", "Transfiriendo ciudades", "Transfiriendo Profesionales",
                         "Transfiriendo datos del Centro", "Transfiriendo Egresos de Pacientes",
                         "Transfiriendo registros de Pacientes", "Transfiriendo coberturas", "Transfiriendo Incentivos",
                         "Armando Archivo de Exportación"}));
}

}  // namespace
