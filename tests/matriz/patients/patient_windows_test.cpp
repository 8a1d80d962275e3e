// The patient windows open offscreen with their captions; the coverage list's module button
// opens the highlighted coverage's modules, and the patient list's buttons open the
// highlighted patient's billing data and discharges.
#include "matriz/insurers/coverages.h"
#include "matriz/patients/billing_data.h"
#include "matriz/patients/discharges.h"
#include "matriz/patients/incentives.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/patients.h"
#include "patients_support.h"
#include "records/globals.h"
#include "records/provlab.h"
#include "shared/files/checkopen.h"
// Qt after the storage headers.
#include "../masters_qt.h"
#include "shared/browse/browse_view.h"

#include <QLabel>

namespace patients_test {
namespace {

using masters_test::captionOf;
using masters_test::onFirstWindow;

class PatientWindowsOnScreen : public PatientWindows {
protected:
    // The rows of the first list window the procedure opens, and its caption.
    std::pair<std::string, int> listOf(const std::function<void()>& procedure) {
        std::pair<std::string, int> seen{"", -1};
        onFirstWindow(procedure, [&](rt::ProcedureWindow& w) {
            seen.first = w.windowTitle().toStdString();
            if (auto* view = qobject_cast<sh::browse::BrowseView*>(&w)) seen.second = view->list()->rowCount();
            w.close();
        });
        return seen;
    }
};

TEST_F(PatientWindowsOnScreen, EachWindowOpensWithItsCaption) {
    addPatient(52, 100, "PEREZ");
    EXPECT_EQ(captionOf(matriz::PACIENTES), "PACIENTES");
    EXPECT_EQ(captionOf([] { matriz::ABMMODULOS(); }), "Módulos de Facturación");
    GlobalRequest = glo::InsertRecord;
    st.file(PAC).rec().clear();
    EXPECT_EQ(captionOf(matriz::UPDATEPACIENTES), "Agregando Registro");
    const rt::Record who = patient(52, 100);
    EXPECT_EQ(captionOf([&] { matriz::patients::billingDataOf(who); }), "Módulo Especial de Facturación");
    EXPECT_EQ(captionOf([&] { matriz::patients::dischargesOf(who); }), "Egresos y Reingresos: PEREZ");
}

TEST_F(PatientWindowsOnScreen, TheCoverageListsModuleButtonOpensThatCoveragesModules) {
    GLO::PathSCont.clear();
    sh::browse::BrowseDecl coverages = matriz::insurers::abmMutuales();
    coverages.rights = {};  // no user logs on here
    auto b = open(coverages);
    ASSERT_EQ(highlighted(*b, rec::Mutuales().NOMBRE).substr(0, 6), "APROSS");
    const auto [caption, rows] = listOf([&] { b->pressExtra(0); });
    EXPECT_EQ(caption, "Módulos de Facturación: APROSS");
    EXPECT_EQ(rows, 2);  // 52's two rows, not 27's
}

// Billing reads the module rows of types 3 and 10 and of coverages 26 and 5703 whatever
// their type; any other coverage has none to show.
TEST_F(PatientWindowsOnScreen, TheModuleButtonOpensTheRowsBillingReadsAndNamesTheRest) {
    GLO::PathSCont.clear();
    addCoverage(26, "IOSFA", 4);
    addCoverage(5703, "MSP CONSULTAS", 8);
    sh::browse::BrowseDecl coverages = matriz::insurers::abmMutuales();
    coverages.rights = {};
    auto b = open(coverages);
    struct Case {
        int row;  // in name order: APROSS, IOSFA, MSP CONSULTAS, PAMI
        const char* opens;
    };
    for (const Case c : {Case{2, "Módulos de Facturación: IOSFA"}, Case{3, "Módulos de Facturación: MSP CONSULTAS"},
                         Case{4, ""}}) {
        SCOPED_TRACE(c.row);
        b->rowChosen(c.row);
        const auto shownBefore = st.messages().shown().size();
        if (*c.opens) {
            EXPECT_EQ(listOf([&] { b->pressExtra(0); }).first, c.opens);
        } else {
            b->pressExtra(0);
            ASSERT_EQ(st.messages().shown().size(), shownBefore + 1);
            EXPECT_EQ(st.messages().last().text, matriz::insurers::kNoBillingModules);
        }
    }
}

TEST_F(PatientWindowsOnScreen, ThePatientListsButtonsOpenTheHighlightedPatientsWindows) {
    addPatient(52, 100, "PEREZ");
    addPatient(52, 101, "ACOSTA");
    auto b = open(matriz::patients::patientList());
    b->rowChosen(2);
    std::string who;
    onFirstWindow([&] { b->pressExtra(0); },
                  [&](rt::ProcedureWindow& w) {
                      for (auto* l : w.findChildren<QLabel*>())
                          if (l->text().startsWith("Paciente:")) who = l->text().toStdString();
                      w.close();
                  });
    EXPECT_EQ(who, "Paciente: PEREZ");
    EXPECT_EQ(listOf([&] { b->pressExtra(1); }).first, "Egresos y Reingresos: PEREZ");
    EXPECT_EQ(captionOf([&] { b->pressExtra(2); }), "Laboratorio del Paciente");
    EXPECT_EQ(listOf([&] { b->pressExtra(3); }).first, "Ordenes de Prestación - PAMI -: PEREZ");
}

// Only the PAMI runs (billing type 7) ask for incentive reports: the report form's patient
// button lists the centre's patients of those coverages, not every coverage's.
TEST_F(PatientWindowsOnScreen, TheIncentiveFormsPatientButtonListsThePamiPatients) {
    addPatient(27, 100, "PEREZ");
    addPatient(52, 101, "ACOSTA");
    addPatient(27, 102, "DIAZ", 9);  // another centre's
    addCoverage(2728, "PROGRAMA FEDERAL", 7);
    addPatient(2728, 103, "LUNA");
    GlobalRequest = glo::InsertRecord;
    st.file(rec::ProvLab()).rec().clear();
    masters_test::FormSession s(matriz::patients::incentiveForm());
    int button = -1;
    const auto& fields = s.logic().decl().fields;
    for (int i = 0; i < int(fields.size()); ++i)
        if (fields[std::size_t(i)].control == sh::browse::Control::Button) button = i;
    ASSERT_GE(button, 0);
    const auto listed = [&] {
        QStringList names;
        onFirstWindow([&] { s.logic().fieldAccepted(button); },
                      [&](rt::ProcedureWindow& w) {
                          if (auto* view = qobject_cast<sh::browse::BrowseView*>(&w))
                              for (int r = 0; r < view->list()->rowCount(); ++r)
                                  if (view->list()->item(r, 0)) names << view->list()->item(r, 0)->text().trimmed();
                          w.close();
                      });
        names.sort();
        return names;
    };
    EXPECT_EQ(listed(), (QStringList{"LUNA", "PEREZ"}));

    // A coverage billed as PAMI since: the next list offers its patients.
    const auto& MUT = rec::Mutuales();
    auto& coverages = st.file(MUT);
    sh::OpenFiles held{&coverages};
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, 52);
    ASSERT_EQ(coverages.get(MUT.KeyCodigoMutual), 0);
    coverages.rec().set(MUT.TIPOFACTURACION, 7);
    ASSERT_EQ(coverages.put(), 0);
    EXPECT_EQ(listed(), (QStringList{"ACOSTA", "LUNA", "PEREZ"}));
}

}  // namespace
}  // namespace patients_test
