// The patient windows open offscreen with their captions; the coverage list's module button
// opens the highlighted coverage's modules, and the patient list's buttons open the
// highlighted patient's billing data and discharges.
#include "matriz/insurers/coverages.h"
#include "matriz/patients/billing_data.h"
#include "matriz/patients/discharges.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/patients.h"
#include "patients_support.h"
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
}

}  // namespace
}  // namespace patients_test
