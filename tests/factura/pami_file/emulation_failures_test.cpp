// A run that finds a problem names each one in the order of the file, leaves no exchange
// file behind (not even the one of the invoice made before) and changes no data.
#include <gtest/gtest.h>

#include <algorithm>

#include "factura/pami_file/emulation.h"
#include "factura/pami_file/emulauno.h"
#include "pami_folder.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/profesionales.h"
#include "records/provlab.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace pami_testing;
using factura::pami_file::Emulated;
using Lines = std::vector<std::string>;

// Record definitions shared by all the cases, used to name fields in the tweaks and to list rows.
const auto& CEN = rec::Centros();
const auto& FAC1 = rec::FacCue();
const auto& PAC = rec::Pacientes();
const auto& PRA = rec::PractIndicadasOP();
const auto& PAM5 = rec::ProvLab();
const auto& PRO1 = rec::Profesionales();

// A fourteen-digit affiliate number, which the run accepts. The twelve-digit 150023456789 is the
// one refused for its digit count.
constexpr long long kPerez = 15002345678901;

// Endings of the centre's messages. Most centre checks use the first. The blank e-mail message
// uses the second, which points to the same form in other words.
const std::string kToCentre = "...Por favor completelo accediendo a: Archivos/Centros, muchas gracias";
const std::string kToCentreForm = ", para ello, Dirijase a: Archivos\\Centros, y complete el dato requerido, muchas gracias";

// One fresh folder per case.
class Folder : public PamiFolder {
public:
    // TestBody is empty so that Folder can be built as a plain object, one for each case inside a
    // single test. TearDown is then called by hand.
    void TestBody() override {}
    // A patient whose file is sound, which each case then spoils.
    void soundPatient(const Tweak& patientTweak = {}, const Tweak& lineTweak = {}) {
        // Makes a patient, a kind-0 line and a report, but no order. On its own this fails with
        // the missing-OP message, as the no-orders case expects.
        patient(kPerez, "PEREZ, JUAN", patientTweak);
        line(kPerez, "PEREZ, JUAN", 0, lineTweak);
        report(kPerez);
    }
    // Every row of the files a run reads, as text.
    std::vector<std::string> rows() {
        // Lists the rows of six files as text: the file name, then every slot. Comparing the lists
        // before and after a run shows any change to the data.
        std::vector<std::string> all;
        for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&rec::FactCab(), &FAC1, &PAC, &PRA, &PAM5, &CEN}) {
            rt::FileCursor c(file(*def));
            for (c.setOrder(); c.next() == 0;) {
                std::string row = def->name();
                for (int i = 0; i < c.rec().slotCount(); ++i) row += "|" + c.rec().getString(rt::Fld{i, 1});
                all.push_back(row);
            }
        }
        return all;
    }
};

// The name of a case, the setUp that spoils its folder, and the messages expected, in the order
// shown.
struct Case {
    const char* name;
    std::function<void(Folder&)> setUp;
    Lines messages;
};

TEST(EmulationFailures, EachProblemIsNamedInTheOrderOfTheFileAndNoFileIsLeft) {
    // Expected when the patient has no order at all.
    const std::string noOp = "NO HA ESPECIFICADO EL NRO. DE OP DEL PACIENTE: PEREZ, JUAN|Dirijase a: PACIENTES/Altas,Bajas "
                             "y Modificaciones/ botón: Configuración Orden de Prestación del Paciente .... ||EL PROCESO "
                             "ABORTARÁ";
    const std::string digits = "EL NRO. DE AFILIADO DEL PACIENTE: PEREZ, JUAN posee un nro. de afiliado de una "
                               "cantidad de dígitos incorrecta  ... ABORTANDO";
    const Case cases[] = {
        {"centre e-mail blank",
         [](Folder& f) {
             f.centre([](rt::Record& r) { r.set(CEN.EMAIL, ""); });
         },
         {"Ingrese por favor el e-mail del Centro" + kToCentreForm}},
        {"two missing items, in the order of the steps",
         [](Folder& f) {
             // Two problems: the centre's Pami name and the professional's address number. The
             // centre's message comes first, in the order of the steps.
             f.centre([](rt::Record& r) { r.set(CEN.NOMBREPAMI, ""); });
             f.professional(3, "BRITOS, LUIS", 1, [](rt::Record& r) { r.set(PRO1.NUMERO, ""); });
         },
         {"No ha ingresado el Nombre Pami autorizado" + kToCentre,
          "No se ha especificado el NUMERO del domicilio del Profesional:  BRITOS, LUIS|Dirijase a: "
          "Archivos/Profesionales y complete los datos ausentes, muchas gracias |... ABORTANDO"}},
        {"a CUIT that is not eleven digits",
         [](Folder& f) { f.centre([](rt::Record& r) { r.set(CEN.CUIT, "3071234567"); }); },
         {"El CUIT del Centro debe tener 11 dígitos, sin guiones ni espacios" + kToCentre}},
        {"PNC without its maintenance key nor the installation key",
         [](Folder& f) {
             // Both keys are cleared. The installation key is refused first and the PNC
             // maintenance key second. The second message is expected only because cases whose
             // names start with "PNC" run with coverage 2728.
             f.centre([](rt::Record& r) {
                 r.set(CEN.CLAVEMANTENIMIENTOPNC, 0);
                 r.set(CEN.CLAVEINSTALACION, "");
             });
         },
         {"No ha ingresado la Clave de Instalación de equipamiento informático" + kToCentre,
          "Por Favor Ingrese la Clave de mantenimiento Informático correspondiente a los Pacientes PNC, muchas gracias"}},
        {"an affiliate number of 12 digits, in each of the three passes",
         [](Folder& f) {
             // The line gets situation 9. Where a case sets it, no OP message is expected. The
             // twelve-digit number is refused once in each of the three passes.
             f.patient(150023456789, "PEREZ, JUAN");
             f.line(150023456789, "PEREZ, JUAN", 0, [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 9); });
         },
         {digits, digits, digits}},
        {"a patient without orders",
         [](Folder& f) { f.soundPatient(); },
         {noOp}},
        {"an address without its dash",
         [](Folder& f) {
             f.soundPatient([](rt::Record& r) { r.set(PAC.DOMICILIO, "SAN JUAN 123"); },
                            [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 9); });
         },
         {"Por favor modifique la dirección del PACIENTE: PEREZ, JUAN separando la calle del nro con un guion medio "
          "(-), muchas gracias"}},
        {"a name with the separator, refused by its check and by the line",
         [](Folder& f) {
             // The semicolon is refused twice: by the name check, and again when the AFILIADO line
             // is written.
             f.patient(kPerez, "PEREZ; JUAN");
             f.line(kPerez, "PEREZ; JUAN", 0, [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 9); });
         },
         {"El nombre del AFILIADO: PEREZ; JUAN  posee un punto y coma ... por favor corrijalo ...muchas gracias",
          "El dato 1 de la línea AFILIADO (PEREZ; JUAN) contiene un punto y coma, un salto de línea o un carácter que "
          "el Archivo de Emulación no admite ... por favor corrijalo ...muchas gracias"}},
        {"a line break in the equipment key, which no message shows",
         [](Folder& f) { f.centre([](rt::Record& r) { r.set(CEN.CLAVEINSTALACION, "K-SECRETA\r\n77"); }); },
         {"El dato 8 de la línea CABECERA contiene un punto y coma, un salto de línea o un carácter que el Archivo de "
          "Emulación no admite ... por favor corrijalo ...muchas gracias"}},
        {"a character outside the file's encoding",
         [](Folder& f) { f.centre([](rt::Record& r) { r.set(CEN.NOMBREPAMI, "CDS SUR €"); }); },
         {"El dato 7 de la línea CABECERA contiene un punto y coma, un salto de línea o un carácter que el Archivo de "
          "Emulación no admite ... por favor corrijalo ...muchas gracias"}},
        {"no incentive report of the period",
         [](Folder& f) {
             // An order is present but the period has no report.
             f.patient(kPerez, "PEREZ, JUAN");
             f.line(kPerez, "PEREZ, JUAN");
             f.order(kPerez, {1001, {PRA.MODULOTIPO1}});
         },
         {"Error al localizar informe INCENTIVOS correspondiente al presente periodo del Paciente: PEREZ, JUAN por "
          "favor regístrelos, muchas gracias ... ABORTANDO"}},
        {"a laboratory result outside the table",
         [](Folder& f) {
             f.patient(kPerez, "PEREZ, JUAN");
             f.line(kPerez, "PEREZ, JUAN");
             f.order(kPerez, {1001, {PRA.MODULOTIPO1}});
             // "?" is not among the admitted HIV results.
             f.report(kPerez, [](rt::Record& r) { r.set(PAM5.HIV, "?"); });
         },
         {"El Resultado de HIV del presente periodo del Paciente: PEREZ, JUAN no es un valor admitido por PAMI... Por "
          "favor corrijalo, muchas Gracias .... ABORTANDO"}},
        {"results not entered",
         [](Folder& f) {
             f.patient(kPerez, "PEREZ, JUAN");
             f.line(kPerez, "PEREZ, JUAN");
             f.order(kPerez, {1001, {PRA.MODULOTIPO1}});
             // A zero hemoglobin and an empty HIV both count as not entered. Both are named,
             // hemoglobin first.
             f.report(kPerez, [](rt::Record& r) {
                 r.set(PAM5.HEMOGLOBINA, 0);
                 r.set(PAM5.HIV, "");
             });
         },
         {"No ha ingresado el Resultado de la HEMOGLOBINA del presente periodo del Paciente: PEREZ, JUAN... Por "
          "favor regístrelo, muchas Gracias .... ABORTANDO",
          "No ha ingresado el Resultado de HIV del presente periodo del Paciente: PEREZ, JUAN... Por favor regístrelo, "
          "muchas Gracias .... ABORTANDO"}},
        {"an attention date of the billed month a year before",
         [](Folder& f) {
             // A type-3 patient has an acute order dated in March of the year before. It is
             // refused against the period 03/2024, though the month is the same.
             f.soundPatient([](rt::Record& r) { r.set(PAC.TIPOPACIENTE, 3); });
             f.order(kPerez, {1001, {PRA.AGUDO}, {rt::date(2023, 3, 5)}});
         },
         {"La Fecha de Atención ingresada: 05/03/2023 sobre el Paciente(AA): PEREZ, JUAN|no corresponde con el "
          "periodo a Facturar: 03/2024 ||EL PROCESO ABORTARÁ"}},
        {"a transit order expiring in the billed month a year before",
         [](Folder& f) {
             f.soundPatient([](rt::Record& r) { r.set(PAC.TIPOPACIENTE, 2); });
             // A type-2 patient has a transit order that expires in March of the year before the
             // billed period.
             f.order(kPerez, {1001, {PRA.TRANSITO}, {}, 0, rt::date(2023, 3, 20), 8});
         },
         {"El Paciente: PEREZ, JUAN posee una OP(TRÁNSITO) relacionada con vencimiento bajo un periodo distinto al "
          "que intenta facturar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        // The file of the invoice made before must not pass for this one's.
        ASSERT_EQ(f.run().outcome, Emulated::Done) << ::testing::PrintToString(f.texts());
        ASSERT_EQ(f.exchangeFiles(), Lines{"DatFact.txt"});
        c.setUp(f);
        const auto before = f.rows();
        const auto shownBefore = f.texts().size();
        // rfind from position 0 tests the prefix. PNC cases run with coverage 2728 and the rest
        // with 27.
        const bool pnc = std::string(c.name).rfind("PNC", 0) == 0;
        EXPECT_EQ(f.run(pnc ? 2728 : 27).outcome, Emulated::Failed);
        const Lines shown = f.texts();
        // Only the messages shown after the first run are compared, in order.
        EXPECT_EQ(Lines(shown.begin() + long(shownBefore), shown.end()), c.messages);
        for (const auto& m : shown) EXPECT_EQ(m.find("SECRETA"), std::string::npos) << m;
        EXPECT_EQ(f.exchangeFiles(), Lines{});
        // A failed run must leave every row as it found it.
        EXPECT_EQ(f.rows(), before);
        // TearDown is called by hand because no test runner drives this Folder.
        f.TearDown();
    }
}

// What a refused value leaves in its field, seen in the file the failed run would have
// written: blanks, never the value of the patient before.
TEST(EmulationFailures, ARefusedValueNeverCarriesThePreviousPatients) {
    // The second patient's sex, document type and address are refused. The run is driven directly,
    // so the file it wrote can be published and read despite the failure.
    Folder f;
    f.patient(kPerez, "PEREZ, JUAN");
    f.line(kPerez, "PEREZ, JUAN", 0, [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 9); });
    f.patient(150023456789, "RUIZ, EVA", [](rt::Record& r) {
        r.set(PAC.SEXO, 0);
        r.set(PAC.TIPODOC, 9);
        r.set(PAC.DOMICILIO, "SIN NUMERO");
    });
    f.line(150023456789, "RUIZ, EVA", 0, [](rt::Record& r) { r.set(FAC1.SITUACIONOP, 9); });
    factura::pami_file::ExchangeFile file(f.station.folder());
    factura::pami_file::Emulation run(kInvoice, f.period, 27, f.network, file);
    run.run();
    // The data check fails, yet publish still succeeds, so the lines written can be checked.
    EXPECT_TRUE(run.dataFailed());
    ASSERT_TRUE(file.publish());
    const Lines lines = f.fileLines();
    const auto afiliado = std::find(lines.begin(), lines.end(), "AFILIADO");
    ASSERT_GE(lines.end() - afiliado, 3);
    EXPECT_EQ(afiliado[1],
              "PEREZ, JUAN;DNI;12345678;2;1;;SAN JUAN                      ;123  ;;;;;10/02/1950;M;;;150023456789;01;;;;;;;;");
    // Each refused field of the second patient is left blank or filled with spaces: the document
    // type, the 30-wide street, the 5-wide number, sex, and the affiliate number and its code. The
    // first patient's values never appear there.
    EXPECT_EQ(afiliado[2], "RUIZ, EVA;;12345678;2;1;;                              ;     ;;;;;10/02/1950; ;;;;  ;;;;;;;;");
    const auto beneficio = std::find(lines.begin(), lines.end(), "BENEFICIO");
    // Index 0 is the section title, so index 2 is the second patient's row, and its affiliate
    // field is blank too.
    EXPECT_EQ(beneficio[2], ";;;;;;1;01/08/2019");
}

}  // namespace
