// The small windows over codes: a centre or coverage code looked up as it is typed (the
// picker for a code no record holds, its cancel keeping the focus on the entry), the
// lookup button (a cancel clearing the code), the names beside the codes, the copy's
// refusals with the focus on the entry at fault, the patient list's option kept, and the
// end of a patient list: "Pacientes.txt" and how to open it in a spreadsheet.
#include <gtest/gtest.h>

#include <fstream>

#include "factura/admin/centre_procedures.h"
#include "factura/admin/code_window.h"
#include "factura/admin/patient_list.h"
#include "factura/admin/patient_procedures.h"
#include "factura/support/billing_folder.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/buttons.h"
#include "support/temp_folder.h"

namespace {

using namespace factura::admin;
namespace fs = std::filesystem;

class CodeWindows : public testing_support::BillingFolder {
protected:
    std::vector<long> asked;  // GlobalRequest of each picker call
    long picks = 0;           // the code the picker picks; 0 cancels

    void SetUp() override {
        GLO::Cuenta = 12;
        const auto& C = rec::Centros();
        open.take(file(C));
        for (auto [code, name] : {std::pair{12, "CENTRO SUR"}, std::pair{14, "CENTRO NORTE"}}) {
            file(C).rec().clear();
            file(C).rec().set(C.CODIGOCENTRO, code);
            file(C).rec().set(C.NOMBREEST, name);
            ASSERT_EQ(file(C).add(), 0);
        }
        const auto& M = rec::Mutuales();
        open.take(file(M));
        file(M).rec().clear();
        file(M).rec().set(M.CODIGO, 27);
        file(M).rec().set(M.NOMBRE, "PAMI - INSSJP");
        ASSERT_EQ(file(M).add(), 0);
    }
    void TearDown() override {
        GLO::Cuenta = 0;
        BillingFolder::TearDown();
    }
    // The window's declaration with its pickers scripted: each answers as `picks` says,
    // leaving the picked code in the related file's buffer as the real lists do.
    CodeWindowDecl scripted(CodeWindowDecl d) {
        for (CodeField& f : d.codes) {
            const sh::browse::Lookup l = *f.lookup;
            f.lookup->picker = [this, l] {
                asked.push_back(GlobalRequest);
                GlobalResponse = picks ? glo::RequestCompleted : glo::RequestCancelled;
                if (picks) rt::fileOf(*l.file).rec().set(l.keyField, picks);
            };
        }
        return d;
    }
};

TEST_F(CodeWindows, ACentreCodeIsLookedUpAsTypedAndByItsButton) {
    CodeWindow w(scripted(centreCopyWindow()));
    const struct Step {
        const char* what;
        std::function<bool()> act;
        long picks;
        bool taken;
        long code;
        std::optional<std::string> name;
        std::size_t pickerCalls;
    } steps[] = {
        {"a known code shows its name", [&] { return w.typed(0, 14); }, 0, true, 14, "CENTRO NORTE", 0},
        {"0 hides the name", [&] { return w.typed(0, 0); }, 0, true, 0, std::nullopt, 0},
        {"an unknown code picked", [&] { return w.typed(0, 99); }, 12, true, 12, "CENTRO SUR", 1},
        {"an unknown code, the pick cancelled", [&] { return w.typed(0, 98); }, 0, false, 98, std::nullopt, 2},
        {"the button picks", [&] { return w.lookupButton(0), true; }, 14, true, 14, "CENTRO NORTE", 3},
        {"the button cancelled clears the code", [&] { return w.lookupButton(0), true; }, 0, true, 0, std::nullopt, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        picks = s.picks;
        EXPECT_EQ(s.act(), s.taken);
        EXPECT_EQ(w.code(0), s.code);
        EXPECT_EQ(w.name(0), s.name);
        EXPECT_EQ(asked.size(), s.pickerCalls);
        EXPECT_EQ(w.takeFocus(), s.taken ? -1 : 0);
    }
    EXPECT_EQ(asked, std::vector<long>(4, glo::SelectRecord));
    EXPECT_EQ(w.code(1), 0) << "the other entry kept its own code";
}

TEST_F(CodeWindows, TheCopyRefusesAMissingCentreWithTheFocusOnItsEntry) {
    CodeWindow w(scripted(centreCopyWindow()));
    w.press(0);
    EXPECT_EQ(station.messages().last().text, "Ingrese Centro Desde...");
    EXPECT_EQ(w.takeFocus(), 0);
    ASSERT_TRUE(w.typed(0, 12));
    w.press(0);
    EXPECT_EQ(station.messages().last().text, "Ingrese Centro Hasta...");
    EXPECT_EQ(w.takeFocus(), 1);
    EXPECT_TRUE(asked.empty());
}

TEST_F(CodeWindows, ThePatientListLooksTheCoverageUpAndKeepsTheOptionItSettledOn) {
    CodeWindow w(scripted(patientListWindow()));
    EXPECT_EQ(w.chosen(), 4) << "\" Todos\" when the window opens";
    picks = 27;
    EXPECT_TRUE(w.typed(0, 5));
    EXPECT_EQ(w.code(0), 27);
    EXPECT_EQ(w.name(0), "PAMI - INSSJP");

    // " Autorizados", "Opción A", then the preview question cancelled: the list ran with 5.
    w.choose(3);
    station.messages().answer(rt::ButtonAbort);   // "Opción A"
    station.messages().answer(rt::ButtonCancel);  // no preview, no print
    w.press(0);
    EXPECT_EQ(w.chosen(), 5);
    // The next print asks nothing more before the preview question.
    const auto shown = station.messages().shown().size();
    station.messages().answer(rt::ButtonCancel);
    w.press(0);
    EXPECT_EQ(station.messages().shown().size(), shown + 1);
    EXPECT_EQ(w.chosen(), 5);
}

TEST_F(CodeWindows, TheListsFileIsOfferedWithTheStepsToOpenItInASpreadsheet) {
    const std::vector<std::string> lines = {"CENTRO SUR", "", "REPORTE PACIENTES", "", "NRO. AFILIADO;CUIT", "12;20"};
    const struct Case {
        const char* what;
        const char* old;  // the file there before, or nothing
        long patients;
        std::vector<int> answers;
        std::vector<std::string> texts;  // the messages, the steps' first line standing for them
        const char* after;               // the file's first line afterwards
    } cases[] = {
        {"a first list", nullptr, 1, {}, {kGeneratedFile, "Para transformar"}, "CENTRO SUR"},
        {"replacing the old one", "VIEJO", 1, {rt::ButtonYes},
         {"Existe un archivo", kGeneratedFile, "Para transformar"}, "CENTRO SUR"},
        {"keeping the old one", "VIEJO", 1, {rt::ButtonNo}, {"Existe un archivo", kGeneratedFile, "Para transformar"},
         "VIEJO"},
        {"nobody listed", "VIEJO", 0, {}, {kNoPatients}, "VIEJO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder folder;
        if (c.old) std::ofstream(folder.path() / kPatientsFile) << c.old << "\r\n";
        for (int a : c.answers) station.messages().answer(a);
        const auto before = station.messages().shown().size();
        offerPatientsFile(folder.path(), lines, c.patients);
        std::vector<std::string> texts;
        for (auto i = before; i < station.messages().shown().size(); ++i) {
            const std::string& t = station.messages().shown()[i].text;
            for (const std::string& start : c.texts)
                if (t.starts_with(start)) texts.push_back(start);
        }
        EXPECT_EQ(texts, c.texts);
        std::ifstream written(folder.path() / kPatientsFile);
        std::string first;
        std::getline(written, first);
        if (!first.empty() && first.back() == '\r') first.pop_back();
        EXPECT_EQ(first, c.after);
    }
    const std::string steps = spreadsheetSteps("/datos/REPORTES");
    EXPECT_NE(steps.find("|4. Dirijase a la Carpeta: /datos/REPORTES|5. Busque el archivo de Nombre: Pacientes.txt|"),
              std::string::npos);
    EXPECT_TRUE(steps.ends_with("|16. LISTO"));
}

}  // namespace
