// The stand-ins for the outside windows whose data the billing runs read: a patient's one
// laboratory report, his PAMI orders (from the patient list and for the whole centre), the
// incentive reports, and the billing data of a PAMI patient, each written as the runs read
// it back.
#include "matriz/patients/billing_data.h"
#include "matriz/patients/incentives.h"
#include "matriz/patients/lab_report.h"
#include "matriz/patients/orders.h"
#include "matriz/patients/patient_pick.h"
#include "patients_support.h"
#include "records/pac_lab.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/field_text.h"
#include "shared/files/checkopen.h"

namespace patients_test {
namespace {

using masters_test::FormSession;
namespace mp = matriz::patients;

// Adds PAMI patients 7 and 8 in centre 3 and patient 9 in centre 4 on top of the base fixture.
class StandIns : public PatientWindows {
protected:
    void SetUp() override {
        PatientWindows::SetUp();
        addPatient(27, 7, "BRITO");
        addPatient(27, 8, "GOMEZ");
        // RUIZ lets the tests show that lists and the order check keep to centre 3.
        addPatient(27, 9, "RUIZ", 4);  // another centre's
    }
    int at(FormSession& s, rt::Fld f) { return s.logic().index(f); }
    // The entry's text stored as the window stores it.
    void type(FormSession& s, rt::Fld f, const char* text) {
        // The text goes through the field's own picture, as the window parses it. The assert stops
        // the test if the text doesn't parse, and fieldAccepted then runs the form's accept logic
        // for that field.
        const auto& field = s.logic().decl().fields.at(at(s, f));
        ASSERT_TRUE(sh::browse::storeText(s.record(), f, field.picture, text)) << text;
        s.logic().fieldAccepted(at(s, f));
    }
    // Every order is written under coverage 27; the centre defaults to 3 so that only the
    // other-centre case needs to pass one.
    void addOrder(long affiliate, double number, long centre = 3) {
        add(PRA, [&](rt::Record& r) {
            r.set(PRA.CODIGOMUTUAL, 27);
            r.set(PRA.NROAFILIADO, affiliate);
            r.set(PRA.CODIGOCENTRO, centre);
            r.set(PRA.NROOP, number);
        });
    }
    // Checks for an empty list first so that last() is never called when no message was shown.
    std::string lastText() { return st.messages().shown().empty() ? "" : st.messages().last().text; }
    // Matches a part of any shown message, for messages whose full text isn't fixed.
    bool wasShown(const std::string& part) {
        for (const auto& m : st.messages().shown())
            if (m.text.find(part) != std::string::npos) return true;
        return false;
    }
    // PAMI's page names bytes the other pages name too: its control comes last.
    int pamiAt(FormSession& s, rt::Fld f) {
        const auto& fields = s.logic().decl().fields;
        // Scanning from the end returns the last control declared for the field, which is the PAMI
        // page's control; -1 means the form has none.
        for (int i = int(fields.size()) - 1; i >= 0; --i)
            if (fields[i].field == f) return i;
        return -1;
    }

    const rec::PacLabFile& PAC1 = rec::PacLab();
    const rec::PractIndicadasOPFile& PRA = rec::PractIndicadasOP();
    const rec::ProvLabFile& PAM5 = rec::ProvLab();
};

TEST_F(StandIns, ALabReportIsThePatientsOneReportChangedInPlace) {
    addPatient(52, 100, "PEREZ");
    const sh::browse::FormDecl form = withPicker(mp::labReportForm(), -1);
    sh::OpenFiles held{&st.file(PAC1)};
    // The patient has no report yet, so the request is an insert; the second request below finds
    // the stored report and asks for a change.
    GlobalRequest = mp::labReportRequest(patient(52, 100));
    ASSERT_EQ(GlobalRequest, glo::InsertRecord);
    {
        FormSession s(form);
        EXPECT_EQ(s.logic().shownText(0), "Paciente: PEREZ");
        // Pressing OK without a date shows kLabDateMissing and leaves the window open for the
        // typing that follows.
        s.ok();
        EXPECT_EQ(lastText(), mp::kLabDateMissing);
        type(s, PAC1.FECHA, "10/03/2024");
        type(s, PAC1.CREATININA, "8.5");
        type(s, PAC1.UNIDADESEPO, "4000");
        s.ok();
        ASSERT_TRUE(s.windowClosed());
    }
    GlobalRequest = mp::labReportRequest(patient(52, 100));
    ASSERT_EQ(GlobalRequest, glo::ChangeRecord);
    {
        FormSession s(form);
        EXPECT_EQ(sh::browse::entryText(s.record(), PAC1.FECHA, "@d6"), "10/03/2024");
        type(s, PAC1.FECHA, "08/04/2024");
        s.ok();
        ASSERT_TRUE(s.windowClosed());
    }
    // One report, under the patient's identity, as the runs' check reads it.
    EXPECT_EQ(column(PAC1, PAC1.KeyAfiliadoMutual, PAC1.NROAFILIADO), Strings{"100"});
    EXPECT_EQ(column(PAC1, PAC1.KeyAfiliadoMutual, PAC1.CODIGOCENTRO), Strings{"3"});
    EXPECT_EQ(column(PAC1, PAC1.KeyAfiliadoMutual, PAC1.FECHA), Strings{std::to_string(rt::date(2024, 4, 8))});
    EXPECT_EQ(column(PAC1, PAC1.KeyAfiliadoMutual, PAC1.CREATININA), Strings{"8.50"});
    // Decimals read back with two places (8.5 as "8.50"), and the units typed under UNIDADESEPO
    // read back under EPO.
    EXPECT_EQ(column(PAC1, PAC1.KeyAfiliadoMutual, PAC1.EPO), Strings{"4000.00"});
}

TEST_F(StandIns, OnePatientsOrdersAreListedAndAddedForHim) {
    addOrder(8, 9001);
    // Copied, because patient returns the shared buffer that later reads overwrite.
    const rt::Record who = patient(27, 7);
    mp::PatientInHand scope(who);
    auto b = open(scripted(mp::ordersList(&who), mp::orderForm()));
    // Only patient 8 has an order, so patient 7's list starts empty.
    EXPECT_TRUE(shown(*b, PRA.NROOP).empty());
    nextForm([&](FormSession& s) {
        EXPECT_EQ(s.record().getDecimal(PRA.NROAFILIADO).toLong(), 7);
        // When the list is for one patient, his affiliate number is filled in and locked.
        EXPECT_FALSE(s.logic().fieldEnabled(at(s, PRA.NROAFILIADO)));
        s.ok();
        // OK without an order number shows kOrderNumberMissing and keeps the form open.
        EXPECT_EQ(lastText(), mp::kOrderNumberMissing);
        type(s, PRA.NROOP, "123456");
        type(s, PRA.FECHAOP, "01/03/2024");
        s.logic().checkClicked(at(s, PRA.MODULOCOMUN), true);
        s.logic().checkClicked(at(s, PRA.PRACTICA270210), true);
        type(s, PRA.FECHADIALISIS[1], "05/03/2024");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(sh::browse::Button::Insert);
    EXPECT_EQ(shown(*b, PRA.NROOP), Strings{"123456"});
    // Read back under the names the type-7 run and the exchange file give the bytes.
    rt::DataFile& f = st.file(PRA);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    c.rec().set(PRA.CODIGOMUTUAL, 27);
    c.rec().set(PRA.NROAFILIADO, 7);
    c.rec().set(PRA.CODIGOCENTRO, 3);
    ASSERT_EQ(c.get(PRA.KeyPaciente), 0);
    // The Común check reads back as MODULOTIPO1, the 270210 check as PRACTICAINGRESO1, the second
    // dialysis date as FECHAATENCION[1] and the order date as FECHADESDE.
    EXPECT_EQ(c.rec().getLong(PRA.MODULOTIPO1), 1);
    EXPECT_EQ(c.rec().getLong(PRA.PRACTICAINGRESO1), 1);
    EXPECT_EQ(c.rec().getLong(PRA.FECHAATENCION[1]), rt::date(2024, 3, 5));
    EXPECT_EQ(c.rec().getLong(PRA.FECHADESDE), rt::date(2024, 3, 1));
    EXPECT_EQ(mp::orderPractices(c.rec()), "Común, Ingreso 270210");
}

TEST_F(StandIns, AnOrderFromTheCentresListNamesOneOfTheCentresPatients) {
    addOrder(8, 9001);
    addOrder(9, 9002, 4);
    // A null patient means the whole centre: order 9001 (centre 3) is listed and 9002 (centre 4)
    // is not.
    auto b = open(scripted(mp::ordersList(nullptr), mp::orderForm()));
    EXPECT_EQ(shown(*b, PRA.NROOP), Strings{"9001"});
    nextForm([&](FormSession& s) {
        EXPECT_TRUE(s.logic().fieldEnabled(at(s, PRA.NROAFILIADO)));
        s.record().set(PRA.CODIGOMUTUAL, 27);
        s.record().set(PRA.NROAFILIADO, 9);  // the other centre's patient
        type(s, PRA.NROOP, "77");
        type(s, PRA.FECHAOP, "01/03/2024");
        s.ok();
        // Affiliate 9 belongs to centre 4, so the order is refused with kUnknownPatient and the
        // form stays open until a centre-3 patient is named.
        EXPECT_EQ(lastText(), mp::kUnknownPatient);
        EXPECT_FALSE(s.windowClosed());
        s.record().set(PRA.NROAFILIADO, 7);
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(sh::browse::Button::Insert);
    EXPECT_EQ(shown(*b, PRA.NROOP), (Strings{"77", "9001"}));
    // The new order 77 is stored under centre 3, next to 9001's 3 and 9002's 4.
    EXPECT_EQ(column(PRA, PRA.KeyOP, PRA.CODIGOCENTRO), (Strings{"3", "3", "4"}));
}

TEST_F(StandIns, AnIncentiveReportIsKeptOnTheFirstOfItsMonthUnderTheBlankLetter) {
    add(PAC, [&](rt::Record& r) {
        r.set(PAC.CODIGOMUTUAL, 27);
        r.set(PAC.NROAFILIADO, 10);
        // The patient carries letter B, but the report below is kept under a blank letter.
        r.set(PAC.LETRA, "B");
        r.set(PAC.CODIGOCENTRO, 3);
        r.set(PAC.NOMBRE, "SOSA");
    });
    auto b = open(scripted(mp::incentivesList(), mp::incentiveForm()));
    // Both days fall in March 2024. Each report is kept on the first of its month, so the second
    // one collides with the first on KeyUnica.
    for (const char* day : {"15/03/2024", "02/03/2024"}) {
        nextForm([&](FormSession& s) {
            s.record().set(PAM5.CODIGOMUTUAL, 27);
            s.record().set(PAM5.NROAFILIADO, 10);
            type(s, PAM5.PERIODO, day);
            type(s, PAM5.HEMOGLOBINA, "11.2");
            EXPECT_TRUE(s.logic().dropAccepted(at(s, PAM5.HIV), "Negativo (-)"));
            s.ok();
        });
        b->press(sh::browse::Button::Insert);
    }
    // The second report of the same month takes the first one's key.
    EXPECT_TRUE(wasShown("PAM5:KeyUnica"));
    EXPECT_EQ(shown(*b, PAM5.PERIODO), Strings{std::to_string(rt::date(2024, 3, 1))});
    EXPECT_EQ(column(PAM5, PAM5.KeyUnica, PAM5.LETRA), Strings{""});
    EXPECT_EQ(column(PAM5, PAM5.KeyUnica, PAM5.NOMBRE), Strings{"SOSA"});
    // The patient's name is copied into the report, and the HIV choice "Negativo (-)" is stored as
    // "-".
    EXPECT_EQ(column(PAM5, PAM5.KeyUnica, PAM5.HIV), Strings{"-"});
    EXPECT_EQ(column(PAM5, PAM5.KeyUnica, PAM5.CODIGOCENTRO), Strings{"3"});
}

// PAMI reads no module of the patient but his transport kind, which its run stops without
// for a haemodialysis patient: the form shows PAMI's own page and the valid kinds.
TEST_F(StandIns, APamiPatientsBillingDataNeedsNoModuleAndOffersTheTransportKinds) {
    const sh::browse::FormDecl form = withPicker(mp::billingDataForm(), -1);
    sh::OpenFiles held{&st.file(PAC3)};
    // Patient 7 is under coverage 27, billing type 7, so the form opens on the PAMI page.
    GlobalRequest = mp::billingDataRequest(patient(27, 7));
    FormSession s(form);
    ASSERT_TRUE(s.windowOpened());
    EXPECT_FALSE(s.logic().fieldVisible(at(s, PAC3.MODULO)));
    // TIPOALTA is named on other pages too, so the PAMI control is looked up from the end.
    const int kind = pamiAt(s, PAC3.TIPOALTA);
    ASSERT_GE(kind, 0);
    EXPECT_TRUE(s.logic().fieldVisible(kind));
    std::vector<std::string> kinds;
    for (const auto& c : s.logic().choices(kind)) kinds.push_back(c.text + "=" + c.value);
    EXPECT_EQ(kinds, (Strings{"Movil Simple=1", "Movil Grupal=2", "En Ambulancia=3", "Por sus propios medios=4"}));
    // The kind "Por sus propios medios" has value 4 and reads back as TIPOTRASLADO 4.
    EXPECT_TRUE(s.logic().dropAccepted(kind, "Por sus propios medios"));
    // KMSCENTRO shares its bytes with DISTANCIA, which reads back 12.5 as "12.50".
    type(s, PAC3.KMSCENTRO, "12.5");
    // The COVID19 check reads back as CONFECHASDESDEHASTA 1.
    s.logic().checkClicked(pamiAt(s, PAC3.COVID19), true);
    s.ok();
    // Shows the last message if the form refused to close.
    ASSERT_TRUE(s.windowClosed()) << lastText();
    sh::OpenFiles reading{&st.file(PAC3)};
    rt::FileCursor c(st.file(PAC3));
    c.rec().clear();
    c.rec().set(PAC3.CODIGOMUTUAL, 27);
    c.rec().set(PAC3.NROAFILIADO, 7);
    c.rec().set(PAC3.CODIGOCENTRO, 3);
    ASSERT_EQ(c.get(PAC3.KeyMutualAfiCentro), 0);
    EXPECT_EQ(c.rec().getLong(PAC3.TIPOTRASLADO), 4);
    EXPECT_EQ(c.rec().getDecimal(PAC3.DISTANCIA).toString(), "12.50");
    EXPECT_EQ(c.rec().getLong(PAC3.CONFECHASDESDEHASTA), 1);
    // No module is needed for PAMI, so MODULO stays blank.
    EXPECT_EQ(std::string(rt::clip(c.rec().getString(PAC3.MODULO))), "");
}

}  // namespace
}  // namespace patients_test
