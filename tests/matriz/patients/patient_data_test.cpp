// What the patient windows write for the billing runs: a patient's billing data round-trips
// through its form and reads back under the names the runs use; deleting a patient takes
// its billing data and discharges along; the lists show the centre's patients, one
// coverage's modules and one patient's discharges, and add rows for them.
#include "matriz/patients/acute_patients.h"
#include "matriz/patients/billing_data.h"
#include "matriz/patients/discharges.h"
#include "matriz/patients/modules.h"
#include "matriz/patients/patients.h"
#include "patients_support.h"
#include "records/pacientes_agudos.h"
#include "records/provincias.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/browse/field_text.h"
#include "shared/files/checkopen.h"

namespace patients_test {
namespace {

using masters_test::FormSession;
using sh::browse::Button;
namespace mp = matriz::patients;

class PatientData : public PatientWindows {
protected:
    void addBillingData(long affiliate, const char* module) {
        add(PAC3, [&](rt::Record& r) {
            r.set(PAC3.CODIGOMUTUAL, 52);
            r.set(PAC3.NROAFILIADO, affiliate);
            r.set(PAC3.CODIGOCENTRO, 3);
            r.set(PAC3.MODULO, module);
            r.set(PAC3.TIPOMODULO, 1);
        });
    }
    void addDischarge(long affiliate, long date) {
        add(EGR, [&](rt::Record& r) {
            r.set(EGR.CODIGOMUTUAL, 52);
            r.set(EGR.NROAFILIADO, affiliate);
            r.set(EGR.CODIGOCENTRO, 3);
            r.set(EGR.TIPO, 1);
            r.set(EGR.FECHA, date);
        });
    }
    // The billing data of patient 52/affiliate as stored, read apart from every buffer.
    rt::Record stored(long affiliate) {
        rt::DataFile& f = st.file(PAC3);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().clear();
        c.rec().set(PAC3.CODIGOMUTUAL, 52);
        c.rec().set(PAC3.NROAFILIADO, affiliate);
        c.rec().set(PAC3.CODIGOCENTRO, 3);
        EXPECT_EQ(c.get(PAC3.KeyMutualAfiCentro), 0);
        return c.rec();
    }
    int at(FormSession& s, rt::Fld f) { return s.logic().index(f); }
    // The entry's text stored as the window stores it.
    void type(FormSession& s, rt::Fld f, const char* text) {
        const auto& field = s.logic().decl().fields.at(at(s, f));
        ASSERT_TRUE(sh::browse::storeText(s.record(), f, field.picture, text)) << text;
        s.logic().fieldAccepted(at(s, f));
    }
};

TEST_F(PatientData, BillingDataRoundTripsAndReadsBackUnderTheRunsNames) {
    addPatient(52, 100, "PEREZ");
    const long authorised = rt::date(2024, 3, 15);
    const sh::browse::FormDecl form = withPicker(mp::billingDataForm(), -1);
    GlobalRequest = mp::billingDataRequest(patient(52, 100));
    ASSERT_EQ(GlobalRequest, glo::InsertRecord);
    {
        FormSession s(form);
        EXPECT_EQ(s.logic().shownText(0), "Paciente: PEREZ");
        s.record().set(PAC3.MODULO, "1");
        s.record().set(PAC3.TIPOMODULO, 2);
        EXPECT_EQ(s.logic().shownText(4), "Hemodiálisis voluntario");  // the module's description
        type(s, PAC3.DISTANCIA, "12.50");
        type(s, PAC3.CODIGOFACTURACION, "15/03/2024");
        type(s, PAC3.FECHAPRIMERADIALISIS, "02/03/2024");
        s.logic().checkClicked(at(s, PAC3.SINTRASLADO), true);
        s.logic().checkClicked(at(s, PAC3.OTROTEXTO3), true);
        s.ok();
        ASSERT_TRUE(s.windowClosed());
    }
    const rt::Record r = stored(100);
    EXPECT_EQ(r.getString(PAC3.MODULO), "1");
    EXPECT_EQ(r.getLong(PAC3.TIPOMODULO), 2);
    EXPECT_EQ(r.getDecimal(PAC3.DISTANCIA).toString(), "12.50");
    // The runs read the authorisation date as a day number in text, and the no-transport
    // and first-dialysis bytes under their own names.
    EXPECT_EQ(std::string(rt::clip(r.getString(PAC3.CODIGOFACTURACION))), std::to_string(authorised));
    EXPECT_EQ(r.getLong(PAC3.FECHAAUTORIZACION), rt::date(2024, 3, 2));
    EXPECT_EQ(r.getLong(PAC3.SINTRASLADO), 1);
    EXPECT_NE(r.getDecimal(PAC3.OTROTEXTO3).toLong(), 0);

    // Opened again, the row is changed in place and shows what was stored.
    sh::OpenFiles held{&st.file(PAC3)};
    GlobalRequest = mp::billingDataRequest(patient(52, 100));
    ASSERT_EQ(GlobalRequest, glo::ChangeRecord);
    {
        FormSession s(form);
        EXPECT_EQ(sh::browse::entryText(s.record(), PAC3.CODIGOFACTURACION, "@d6"), "15/03/2024");
        EXPECT_TRUE(s.logic().checked(at(s, PAC3.SINTRASLADO)));
        type(s, PAC3.DISTANCIA, "14");
        s.ok();
        ASSERT_TRUE(s.windowClosed());
    }
    EXPECT_EQ(stored(100).getDecimal(PAC3.DISTANCIA).toString(), "14.00");
    EXPECT_EQ(column(PAC3, PAC3.KeyMutualAfiCentro, PAC3.NROAFILIADO), Strings{"100"});
}

// A CUIT typed with its dashes is kept as the eleven digits the annexes and exports print
// through the CUIT picture; the patient form also takes the locality and postal code the
// billing run stops without.
TEST_F(PatientData, TheFormsKeepWhatTheBillingRunsAndAnnexesRead) {
    const auto& PAG = rec::PacientesAgudos();
    struct Case {
        const char* form;
        const sh::browse::FormDecl& decl;
        const rt::FileDef& file;
        rt::Fld field;
        const char* typed;
        const char* kept;
        bool cuit = false;
    };
    const Case cases[] = {
        {"patient", mp::patientForm(), PAC, PAC.CUIL, "20-12345678-6", "20123456786", true},
        {"patient", mp::patientForm(), PAC, PAC.LOCALIDAD, "MENDOZA", "MENDOZA"},
        {"patient", mp::patientForm(), PAC, PAC.CODPOSTAL, "5500", "5500"},
        {"acute", mp::acuteForm(mp::AcuteKind::Acute), PAG, PAG.CUIT, "27-30111222-4", "27301112224", true},
        {"consultation", mp::acuteForm(mp::AcuteKind::Consultation), PAG, PAG.CUIT, "20-12345678-6", "20123456786", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.typed);
        GlobalRequest = glo::InsertRecord;
        st.file(c.file).rec().clear();
        FormSession s(c.decl);
        ASSERT_GE(at(s, c.field), 0);
        type(s, c.field, c.typed);
        EXPECT_EQ(std::string(rt::clip(s.record().getString(c.field))), c.kept);
        if (c.cuit) {
            EXPECT_EQ(rt::format(s.record().getString(c.field), "@p##-########-#p"), c.typed);
        }
    }
}

// The annexes print the locality with its province ("4400-SALTA(SALTA)") and the exchange
// file refuses a patient without nationality: both are chosen in the form, the province
// named beside its code, the nationality by name.
TEST_F(PatientData, TheFormTakesTheProvinceAndTheNationalityByName) {
    const auto& PRO = rec::Provincias();
    add(PRO, [&](rt::Record& r) {
        r.set(PRO.CODIGOPROVINCIA, 66);
        r.set(PRO.NOMBRE, "Salta");
    });
    GlobalRequest = glo::InsertRecord;
    st.file(PAC).rec().clear();
    FormSession s(mp::patientForm());
    ASSERT_GE(at(s, PAC.PROVINCIA), 0);
    type(s, PAC.PROVINCIA, "66");
    EXPECT_EQ(s.record().getLong(PAC.PROVINCIA), 66);
    EXPECT_EQ(s.logic().description(at(s, PAC.PROVINCIA)), std::optional<std::string>("Salta"));
    const struct {
        const char* name;
        long code;
    } nationalities[] = {{"Argentina", 1}, {"Extranjera", 2}, {"Argentino por Opción", 3}};
    for (const auto& n : nationalities) {
        EXPECT_TRUE(s.logic().dropAccepted(at(s, PAC.NACIONALIDAD), n.name));
        EXPECT_EQ(s.record().getLong(PAC.NACIONALIDAD), n.code) << n.name;
    }
}

TEST_F(PatientData, DeletingAPatientTakesItsBillingDataAndDischargesAlong) {
    addPatient(52, 100, "PEREZ");
    addPatient(52, 101, "ACOSTA");
    addBillingData(100, "1");
    addBillingData(101, "1");
    addDischarge(100, rt::date(2024, 2, 10));
    addDischarge(100, rt::date(2024, 4, 1));
    addDischarge(101, rt::date(2024, 2, 11));
    auto b = open(scripted(mp::patientList(), mp::patientForm()));
    ASSERT_EQ(shown(*b, PAC.NOMBRE)[1].substr(0, 5), "PEREZ");
    b->rowChosen(2);
    st.messages().answer(rt::ButtonOk);  // warning 32
    b->press(Button::Delete);
    EXPECT_EQ(column(PAC, PAC.KeyMutualAfi, PAC.NROAFILIADO), Strings{"101"});
    EXPECT_EQ(column(PAC3, PAC3.KeyMutualAfiCentro, PAC3.NROAFILIADO), Strings{"101"});
    EXPECT_EQ(column(EGR, EGR.KeyMutAfiFecha, EGR.NROAFILIADO), Strings{"101"});
}

TEST_F(PatientData, APatientsIdentityStaysOnAChangeEvenThroughTheCoveragePicker) {
    addPatient(52, 100, "PEREZ");
    const sh::browse::FormDecl form = withPicker(mp::patientForm(), mp::PacCobertura);
    sh::OpenFiles held{&st.file(PAC)};
    st.file(PAC).rec() = patient(52, 100);
    GlobalRequest = glo::ChangeRecord;
    FormSession s(form);
    for (int f : {mp::PacCobertura, mp::PacAfiliado, mp::PacLetra}) EXPECT_FALSE(s.logic().fieldEnabled(f));
    s.logic().lookupButton(mp::PacCobertura);
    EXPECT_EQ(pickerCalls, 0);
    EXPECT_EQ(s.record().getLong(PAC.CODIGOMUTUAL), 52);
    s.record().set(PAC.SESIONES, 12);
    s.ok();
    EXPECT_TRUE(s.windowClosed());
    EXPECT_EQ(patient(52, 100).getLong(PAC.SESIONES), 12);
}

TEST_F(PatientData, ThePatientListShowsTheCurrentCentreOnly) {
    addPatient(52, 100, "PEREZ");
    addPatient(52, 101, "ACOSTA", 4);
    addPatient(27, 7, "BRITO");
    auto b = open(scripted(mp::patientList(), mp::patientForm()));
    Strings names;
    for (const auto& n : shown(*b, PAC.NOMBRE)) names.push_back(std::string(rt::clip(n)));
    EXPECT_EQ(names, (Strings{"BRITO", "PEREZ"}));
}

TEST_F(PatientData, AModuleListForOneCoverageListsAndAddsItsRowsOnly) {
    {
        mp::ModulesOf scope(52);
        auto b = open(scripted(mp::modulesList(52), mp::moduleForm()));
        EXPECT_EQ(shown(*b, MOD.TIPO), (Strings{"1", "2"}));
        nextForm([&](FormSession& s) {
            EXPECT_EQ(s.record().getLong(MOD.COBERTURA), 52);
            EXPECT_FALSE(s.logic().fieldEnabled(mp::ModCobertura));
            s.record().set(MOD.MODULO, "K");
            s.ok();
            EXPECT_TRUE(s.windowClosed());
        });
        b->press(Button::Insert);
        EXPECT_EQ(shown(*b, MOD.MODULO), (Strings{"1", "1", "K"}));
    }
    // From the menu: every coverage's rows, and a new row names its coverage.
    auto b = open(scripted(mp::modulesList(0), mp::moduleForm()));
    EXPECT_EQ(shown(*b, MOD.COBERTURA), (Strings{"27", "52", "52", "52"}));
    nextForm([&](FormSession& s) {
        EXPECT_TRUE(s.logic().fieldEnabled(mp::ModCobertura));
        s.cancel();
    });
    b->press(Button::Insert);
}

TEST_F(PatientData, ThePatientsDischargesAreListedAndAddedForThatPatient) {
    addPatient(52, 100, "PEREZ");
    addPatient(52, 101, "ACOSTA");
    addDischarge(101, rt::date(2024, 1, 5));
    addDischarge(100, rt::date(2024, 4, 1));
    addDischarge(100, rt::date(2024, 2, 10));
    const rt::Record who = patient(52, 100);
    mp::DischargesOf scope(who);
    auto b = open(scripted(mp::dischargesList(who), mp::dischargeForm()));
    EXPECT_EQ(shown(*b, EGR.FECHA),
              (Strings{std::to_string(rt::date(2024, 2, 10)), std::to_string(rt::date(2024, 4, 1))}));
    nextForm([&](FormSession& s) {
        EXPECT_EQ(s.record().getLong(EGR.NROAFILIADO), 100);
        EXPECT_EQ(s.record().getLong(EGR.TIPO), 1);
        s.ok();  // without a date
        EXPECT_EQ(st.messages().last().text, "Ingrese la fecha del movimiento.");
        s.record().set(EGR.FECHA, rt::date(2024, 5, 31));
        s.logic().checkClicked(mp::EgrFacturaMes, true);
        type(s, EGR.FECHAULTIMADIALISIS, "29/05/2024");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Insert);
    EXPECT_EQ(shown(*b, EGR.FECHA).size(), 3u);
    EXPECT_EQ(column(EGR, EGR.KeyMutAfiFecha, EGR.FACTURAMES), (Strings{"0", "0", "1", "0"}));
    // The runs read the last dialysis as a day number in text.
    EXPECT_EQ(column(EGR, EGR.KeyMutAfiFecha, EGR.FECHAULTIMADIALISIS),
              (Strings{"", "", std::to_string(rt::date(2024, 5, 29)), ""}));
}

}  // namespace
}  // namespace patients_test
