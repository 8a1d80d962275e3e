// The acute and consultation exports: five members under the "A." or "C." name, the active
// acute patients of the coverage and centre (consultations only those marked so) with the
// invoice's presentation, the invoice marked only after the archive.
#include "factura/exports/acute_export.h"

#include <gtest/gtest.h>

#include "export_folder.h"
#include "records/fact_cab.h"
#include "records/pacientes_agudos.h"
#include "records/temp_copies.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using export_testing::ExportFolder;

// Adds one live acute-patient row for coverage 7304, with dialysis type 4 and 12 sessions, the
// values the first test reads back from the copy. The file is open only for this call. Because
// ASSERT_EQ sits in a void helper, a refused add ends the helper, not the test.
void acutePatient(long affiliate, short centre, int active, int consultation, const char* name) {
    const auto& G = rec::PacientesAgudos();
    rt::DataFile& f = rt::fileOf(G);
    sh::OpenFiles open{&f};
    // Clearing first keeps the previous patient's values out of this row.
    f.rec().clear();
    f.rec().set(G.CODIGOMUTUAL, 7304);
    f.rec().set(G.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(G.CODIGOCENTRO, centre);
    f.rec().set(G.ESTADO, active);
    f.rec().set(G.CONSULTA, consultation);
    f.rec().set(G.NOMBRE, name);
    f.rec().set(G.FECHANACIMIENTO, rt::date(1960, 7, 1));
    f.rec().set(G.DIRECCION, "SAN MARTIN 12");
    f.rec().set(G.TIPODIALISIS, 4);
    f.rec().set(G.SESIONES, 12);
    ASSERT_EQ(f.add(), 0);
}

// The coverage matches the one acutePatient writes. The destination is the Mails folder the
// ExportFolder constructor makes, so the archive is looked for there.
ex::AcuteExport acuteOf(ExportFolder& f, bool consultations) {
    ex::AcuteExport e;
    e.period = rt::date(2024, 3, 1);
    e.coverage = 7304;
    e.invoice = export_testing::kInvoice;
    e.centre = export_testing::kCentre;
    e.consultations = consultations;
    e.today = rt::date(2024, 4, 10);
    e.dataFolder = f.folder();
    e.destination = f.folder() / "Mails";
    return e;
}

TEST(AcuteExport, FiveMembersUnderTheAcuteOrConsultationName) {
    const struct {
        bool consultations;
        const char* name;
        long patients;
        int presentation;
    } cases[] = {
        {false, "7304105A.34", 2, 90},  // every active acute record of the coverage, consultations too
        {true, "7304105C.34", 1, 91},
    };
    // Of the four patients, affiliate 3 has state 2 and affiliate 4 belongs to centre 7. The acute
    // run therefore keeps affiliates 1 and 2 (2 rows), and the consultation run keeps only
    // affiliate 2 (1 row).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The presentation given to the folder becomes the invoice header's, which is where the
        // expected 90 or 91 on the patient copy comes from.
        ExportFolder f(c.consultations ? 91 : 90, 7304);
        acutePatient(1, export_testing::kCentre, 1, 0, "ACUTO ACTIVO");
        acutePatient(2, export_testing::kCentre, 1, 1, "CONSULTA ACTIVA");
        acutePatient(3, export_testing::kCentre, 2, 1, "DADO DE BAJA");
        acutePatient(4, 7, 1, 1, "DE OTRO CENTRO");
        const auto run = ex::runAcuteExport(acuteOf(f, c.consultations));
        EXPECT_EQ(run.archive.filename(), c.name);
        const fs::path back = f.folder() / "back";
        auto found = f.readBack(run.archive, back, ex::acuteMembers());
        // Sorted because the order in which members come back is not part of the check.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{"TCTROS.TPS", "TEMPAC.TPS", "TEMPCIUD.TPS", "TEMPFCUE.TPS",
                                                   "TFACCAB.TPS"}));
        EXPECT_EQ(f.memberRows(rec::TEMPacientes(), back / "TEMPAC.TPS"), c.patients);
        // Three, because the folder adds three invoice lines for kInvoice.
        EXPECT_EQ(f.memberRows(rec::TEMPFacCue(), back / "TEMPFCUE.TPS"), 3);
        const rt::Record p = f.firstRow(rec::TEMPacientes(), back / "TEMPAC.TPS");
        const auto& T = rec::TEMPacientes();
        EXPECT_EQ(p.getLong(T.PRESENTACION), c.presentation);
        // 63 follows from the birth date acutePatient sets and the today of acuteOf.
        EXPECT_EQ(p.getLong(T.EDAD), 63);
        EXPECT_EQ(p.getLong(T.TIPODIALISIS), 4);
        EXPECT_EQ(p.getLong(T.SESIONESMES), 12);
        EXPECT_EQ(p.getString(T.DOMICILIO), "SAN MARTIN 12");
        // The folder starts the header's ENVIADO at 1, and exportCounter reads 0 when no counter
        // row exists. So 2 and 1 show one mark made and one counter step.
        EXPECT_EQ(f.enviado(), 2);
        EXPECT_EQ(f.exportCounter(), 1);
    }
}

TEST(AcuteExport, AFailedWriteOfTheSetOrOfTheMarkLeavesNoArchiveAndNoMark) {
    // Each case makes the write fail on one file: the patient copy, the counter or the invoice
    // header. In every case the archive must be absent and ENVIADO and the counter untouched.
    for (const char* file : {"TEMPacientes", "Numerador", "FactCab"}) {
        SCOPED_TRACE(file);
        ExportFolder f(90, 7304);
        acutePatient(1, export_testing::kCentre, 1, 0, "ACUTO ACTIVO");
        fs::create_directories(f.folder() / "Mails");
        f.station().storage().failWrite(file, 1, 90);
        EXPECT_THROW(ex::runAcuteExport(acuteOf(f, false)), ex::ExportFailure);
        // Faults are cleared before enviado() and exportCounter() read the header and counter
        // files, so the checks themselves are not hit by the fault.
        f.station().storage().clearFaults();
        EXPECT_TRUE(fs::is_empty(f.folder() / "Mails"));
        EXPECT_EQ(f.enviado(), 1);
        EXPECT_EQ(f.exportCounter(), 0);
    }
}

}  // namespace
