// The patient list file: its exact lines for a two-patient centre, the selections, and the
// file written through a temporary name.
#include <gtest/gtest.h>

#include <fstream>

#include "factura/admin/patient_list.h"
#include "factura/admin/patient_report.h"
#include "records/tipo_doc.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/render.h"
#include "runtime/report/text_dump.h"
#include "runtime/values/date.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/report_run.h"

#include <QProcess>
#include "factura/support/billing_folder.h"
#include "factura/support/report_pages.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/values/decimal.h"

namespace {

using namespace factura::admin;

// Fixture with GLO::Cuenta set to 12: opens four files, adds centre 12 and coverage 27, then
// patient 1234567 with every column filled and patient 88 with few; TearDown sets GLO::Cuenta back
// to 0.
class PatientList : public testing_support::BillingFolder {
protected:
    const rec::PacientesFile& P = rec::Pacientes();

    void SetUp() override {
        GLO::Cuenta = 12;
        for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{&P, &rec::Centros(), &rec::Mutuales(),
                                     &rec::PacModul()})
            open.take(file(*d));
        auto& c = file(rec::Centros());
        c.rec().clear();
        c.rec().set(rec::Centros().CODIGOCENTRO, 12);
        c.rec().set(rec::Centros().NOMBREEST, "CENTRO DE DIÁLISIS DEL SUR");
        ASSERT_EQ(c.add(), 0);
        auto& m = file(rec::Mutuales());
        m.rec().clear();
        m.rec().set(rec::Mutuales().CODIGO, 27);
        // The list cuts this name to 20 characters: "PAMI - INSTITUTO NAC".
        m.rec().set(rec::Mutuales().NOMBRE, "PAMI - INSTITUTO NACIONAL DE SERVICIOS");
        ASSERT_EQ(m.add(), 0);
        patient(1234567, "ZAPATA, ROSA", 1, "A-77", [&](rt::Record& r) {
            r.set(P.SEXO, 2);
            r.set(P.TIPODOC, 4);
            r.set(P.NRODOC, "14222333");
            r.set(P.EDAD, 71);
            r.set(P.TIPOPACIENTE, 1);
            // TIPOPACIENTE 1 and TIPODIALISIS 7 appear as "PERMANENTE" and "DP con Líquidos Bioc",
            // again cut to 20 characters.
            r.set(P.TIPODIALISIS, 7);
            r.set(P.DOMICILIO, "San Martín 120");
            // The file keeps the CUIL as stored and padded; the report prints it as
            // "27-14222333-9".
            r.set(P.CUIL, "27142223339");
            r.set(P.MARCAFACTURAR, 1);
        });
        patient(88, "ACOSTA, LUIS", 2, "", [&](rt::Record& r) {
            r.set(P.SEXO, 9);  // outside its table: an empty column
            r.set(P.TIPODIALISIS, 3);
        });
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        BillingFolder::TearDown();
    }
    // Every patient gets coverage 27 and centre 12; `more` sets the remaining fields before the
    // add.
    void patient(long affiliate, const char* name, int state, const char* admission,
                 const std::function<void(rt::Record&)>& more) {
        auto& f = file(P);
        f.rec().clear();
        f.rec().set(P.CODIGOMUTUAL, 27);
        f.rec().set(P.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(P.CODIGOCENTRO, 12);
        f.rec().set(P.NOMBRE, name);
        f.rec().set(P.ESTADO, state);
        f.rec().set(P.CODIGOALTA, admission);
        more(f.rec());
        ASSERT_EQ(f.add(), 0);
    }
};

TEST_F(PatientList, TheFileHoldsTheHeadingAndOneLinePerPatient) {
    long n = 0;
    // Selection 4 with coverage 0 takes both patients, so n ends at 2.
    const auto lines = patientListLines(4, 0, &n);
    EXPECT_EQ(n, 2);
    // Five heading lines come first; state 2 reads "DE BAJA" and state 1 "DE ALTA", and ACOSTA's
    // unset fields give an age of 0 and empty columns.
    const std::vector<std::string> expected = {
        "CENTRO DE DIÁLISIS DEL SUR",
        "",
        "REPORTE PACIENTES",
        "",
        kPatientsHeading,
        "88;                    ;ACOSTA, LUIS;;;0;/                    ;;;PAMI - INSTITUTO NAC;DE BAJA",
        "1234567;27142223339         ;ZAPATA, ROSA;San Martín 120;Femenino;71;DNI/14222333            ;PERMANENTE;"
        "DP con Líquidos Bioc;PAMI - INSTITUTO NAC;DE ALTA",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(PatientList, EachSelectionListsItsPatients) {
    const struct {
        int code;
        short coverage;
        long patients;
    } cases[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 2}, {5, 0, 1}, {6, 0, 0}, {8, 0, 1}, {9, 0, 1}, {4, 30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        long n = -1;
        (void)patientListLines(c.code, c.coverage, &n);
        EXPECT_EQ(n, c.patients);
    }
    // Marked as not belonging to the centre in its billing module: never listed.
    const auto& M = rec::PacModul();
    auto& m = file(M);
    m.rec().clear();
    m.rec().set(M.CODIGOMUTUAL, 27);
    m.rec().set(M.NROAFILIADO, rt::Decimal(1234567));
    m.rec().set(M.CODIGOCENTRO, 12);
    // With this mark on 1234567, selection 4 drops from 2 patients to 1.
    m.rec().set(M.CODIGOFACTURACION2, "1");
    ASSERT_EQ(m.add(), 0);
    long n = -1;
    (void)patientListLines(4, 0, &n);
    EXPECT_EQ(n, 1);
}

TEST_F(PatientList, TheFileIsWindowsTextInPlaceOfTheOldOne) {
    const auto folder = station.folder() / "REPORTES";
    // The first write makes sure a file is already there for the second one to replace.
    ASSERT_TRUE(writePatientsFile(folder, {"VIEJO"}));
    ASSERT_TRUE(writePatientsFile(folder, {"Diálisis", "B"}));
    std::ifstream in(folder / "Pacientes.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The á takes a single byte and every line ends in CR LF, the last one included.
    EXPECT_EQ(text, std::string("Di\xE1lisis\r\nB\r\n"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Pacientes.txt.tmp"));
}

}  // namespace

// The report of the same selection: its pages as the golden listing, its PDF's text, and
// the file's lines collected as it printed.
namespace {

TEST_F(PatientList, TheReportPrintsWhatTheFileLists) {
    // Document types 4 and 1 are added, so the report can print "DNI 14222333".
    for (const auto& [code, text] : {std::pair{4, "DNI"}, std::pair{1, "LC"}}) {
        auto& t = file(rec::TipoDoc());
        open.take(t);
        t.rec().clear();
        t.rec().set(rec::TipoDoc().CODIGO, code);
        t.rec().set(rec::TipoDoc().DOCUMENTO, text);
        ASSERT_EQ(t.add(), 0);
    }
    factura::admin::PatientReport report(4, 0, rt::date(2024, 11, 20));
    const auto pages = testing_support::previewedPages(report, report.layout(), station.messages(),
                                                       "Desea efectuar una vista previa del Reporte ? ");
    // The lines the report collected while printing equal those patientListLines builds for the
    // same selection.
    EXPECT_EQ(report.fileLines(), patientListLines(4, 0));
    testing_support::expectGolden("patients_report.txt", rt::report::textDump(pages));
    const std::string text = testing_support::pdfText(pages, station.folder() / "pacientes.pdf");
    // "20/11/2024" is the print date passed to the report.
    for (const char* shown : {"Reporte de Pacientes", "ZAPATA, ROSA", "27-14222333-9", "DNI 14222333", "Estado:",
                              "Fecha de Impresión:", "20/11/2024"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

}  // namespace
