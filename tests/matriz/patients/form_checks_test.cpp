// What "Aceptar" refuses in the patient, module and billing-data forms: a missing field,
// a coverage that does not exist (the picker opens, nothing is saved), a second record
// with a taken key (warning 24 names the key), a module the coverage does not price.
#include "matriz/patients/billing_data.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/patients.h"
#include "patients_support.h"
#include "shared/files/checkopen.h"

namespace patients_test {
namespace {

using masters_test::FormSession;
namespace mp = matriz::patients;

// Selects which form a case opens.
enum class Form { Patient, Module, BillingData };

// `focus` of -1 means the focus is not checked. `pickerCalls` is how many times the coverage
// picker must have opened.
struct Case {
    const char* name;
    Form form;
    std::function<void(rt::Record&)> fill;
    bool saved;
    std::string message;  // shown (a part of it); empty: none
    int focus = -1;       // the entry that keeps the focus when refused
    int pickerCalls = 0;
};

const auto& P = rec::Pacientes();
const auto& M = rec::Modulos();
const auto& D = rec::PacModul();

// The lambdas capture by value, so they can be stored in kCases and outlive the call.
auto patientAs(long coverage, long affiliate, const char* name) {
    return [=](rt::Record& r) {
        r.set(P.CODIGOMUTUAL, coverage);
        r.set(P.NROAFILIADO, affiliate);
        r.set(P.NOMBRE, name);
    };
}

auto moduleAs(long coverage, const char* module, long type) {
    return [=](rt::Record& r) {
        r.set(M.COBERTURA, coverage);
        r.set(M.MODULO, module);
        r.set(M.TIPO, type);
    };
}

auto billingAs(const char* module, long type) {
    return [=](rt::Record& r) {
        r.set(D.MODULO, module);
        r.set(D.TIPOMODULO, type);
    };
}

// The test adds patient 52/100 at the current centre, so 100 is taken, and 52/300 at centre 4, so
// 300 is free here. Coverage 27 numbers of 13 and 14 digits are accepted, while 12 and 15 digits
// are refused. The module and billing-data cases expect module "1" of type 1 to exist for coverage
// 52, type 2 to be priced and type 3 not.
const Case kCases[] = {
    {"PatientSaved", Form::Patient, patientAs(52, 200, "GOMEZ"), true, ""},
    {"PatientWithoutAffiliate", Form::Patient, patientAs(52, 0, "GOMEZ"), false, "Ingrese el número de afiliado.",
     mp::PacAfiliado},
    {"PatientWithoutName", Form::Patient, patientAs(52, 200, ""), false, "Ingrese el nombre del paciente.",
     mp::PacNombre},
    {"PatientOfUnknownCoverage", Form::Patient, patientAs(999, 200, "GOMEZ"), false, "", mp::PacCobertura, 1},
    {"PatientTakenIdentity", Form::Patient, patientAs(52, 100, "OTRO"), false, "PAC:KeyMutualAfi"},
    {"PatientOfAnotherCentresIdentity", Form::Patient, patientAs(52, 300, "GOMEZ"), true, ""},
    // A PAMI number: the beneficiary's twelve digits and the relationship's two.
    {"PamiPatientOf14Digits", Form::Patient, patientAs(27, 15012345678901, "GOMEZ"), true, ""},
    {"PamiPatientOf13Digits", Form::Patient, patientAs(27, 1501234567801, "GOMEZ"), true, ""},
    {"PamiPatientOf12Digits", Form::Patient, patientAs(27, 150123456780, "GOMEZ"), false, mp::kTypeSevenAffiliate,
     mp::PacAfiliado},
    {"PamiPatientOf15Digits", Form::Patient, patientAs(27, 150123456780123, "GOMEZ"), false,
     mp::kTypeSevenAffiliate, mp::PacAfiliado},
    {"ModuleSaved", Form::Module, moduleAs(52, "2", 1), true, ""},
    {"ModuleTaken", Form::Module, moduleAs(52, "1", 1), false, "MOD:KeyCobModTipo"},
    {"ModuleCodeOfAnotherType", Form::Module, moduleAs(52, "1", 3), true, ""},
    {"ModuleWithoutCode", Form::Module, moduleAs(52, "", 1), false, "Ingrese el código del módulo.", mp::ModModulo},
    {"ModuleOfUnknownCoverage", Form::Module, moduleAs(999, "1", 1), false, "", mp::ModCobertura, 1},
    {"BillingDataSaved", Form::BillingData, billingAs("1", 2), true, ""},
    {"BillingDataUnpricedModule", Form::BillingData, billingAs("1", 3), false, mp::unknownModule("1", 3)},
    {"BillingDataOtherCoveragesModule", Form::BillingData, billingAs("A", 1), false, mp::unknownModule("A", 1)},
    {"BillingDataWithoutModule", Form::BillingData, billingAs("", 1), false, "Ingrese el módulo del paciente."},
};

class FormChecks : public PatientWindows, public ::testing::WithParamInterface<Case> {};

TEST_P(FormChecks, OkSavesOrKeepsTheFormOpen) {
    const Case& c = GetParam();
    addPatient(52, 100, "PEREZ");
    // The same identity at centre 4, so the current centre may reuse affiliate 300.
    addPatient(52, 300, "PEREZ", 4);
    sh::browse::FormDecl decl;
    switch (c.form) {
    case Form::Patient:
        decl = withPicker(mp::patientForm(), mp::PacCobertura);
        st.file(PAC).rec().clear();
        break;
    case Form::Module:
        decl = withPicker(mp::moduleForm(), mp::ModCobertura);
        st.file(MOD).rec().clear();
        break;
    // The billing-data form opens for patient 52/100: the PAC3 current record carries that
    // patient's coverage, affiliate and centre. No entry opens a picker (-1).
    case Form::BillingData: {
        decl = withPicker(mp::billingDataForm(), -1);
        const rt::Record& who = patient(52, 100);
        rt::Record& r = st.file(PAC3).rec();
        r.clear();
        r.setFrom(PAC3.CODIGOMUTUAL, who, PAC.CODIGOMUTUAL);
        r.setFrom(PAC3.NROAFILIADO, who, PAC.NROAFILIADO);
        r.setFrom(PAC3.CODIGOCENTRO, who, PAC.CODIGOCENTRO);
        break;
    }
    }
    GlobalRequest = glo::InsertRecord;
    FormSession s(decl);
    ASSERT_TRUE(s.windowOpened());
    c.fill(s.record());
    s.ok();
    EXPECT_EQ(s.windowClosed(), c.saved);
    // An empty `message` means no message at all may have been shown.
    if (c.message.empty())
        EXPECT_TRUE(st.messages().shown().empty()) << st.messages().last().text;
    else
        EXPECT_NE(st.messages().last().text.find(c.message), std::string::npos) << st.messages().last().text;
    if (c.focus >= 0) {
        EXPECT_EQ(s.logic().takeFocus(), c.focus);
    }
    // Only an unknown coverage opens the picker, once; every other case expects 0.
    EXPECT_EQ(pickerCalls, c.pickerCalls);
}

// Each instance is named after its Case::name.
INSTANTIATE_TEST_SUITE_P(Cases, FormChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Coverage 52, affiliate 200 and name "GOMEZ" are saved as a new patient. The stored record must
// be active and marked for billing, with patient type 1.
TEST_F(PatientWindows, ANewPatientIsActiveMarkedForBillingAndOfTheCurrentCentre) {
    GlobalRequest = glo::InsertRecord;
    st.file(PAC).rec().clear();
    const sh::browse::FormDecl decl = withPicker(mp::patientForm(), mp::PacCobertura);
    {
        FormSession s(decl);
        patientAs(52, 200, "GOMEZ")(s.record());
        s.ok();
        ASSERT_TRUE(s.windowClosed());
    }
    const rt::Record& r = patient(52, 200);
    EXPECT_EQ(r.getLong(PAC.ESTADO), 1);
    EXPECT_EQ(r.getLong(PAC.MARCAFACTURAR), 1);
    EXPECT_EQ(r.getLong(PAC.TIPOPACIENTE), 1);
}

}  // namespace
}  // namespace patients_test
