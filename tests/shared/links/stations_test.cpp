// Another station on the same data folder: it changed the record first, or it holds a
// file of the transaction beyond the rules' wait.
#include <chrono>

#include "link_fixture.h"
#include "records/capacitacion.h"
#include "records/ciudad.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "shared/links/link_rules.h"

using namespace links_test;

namespace {

class OtherStation : public LinkRulesTest {
protected:
    const rec::CiudadFile& CIU = rec::Ciudad();
    const rec::PacientesFile& PAC = rec::Pacientes();
    rt::Storage other{st.folder()};

    void SetUp() override {
        add(CIU, [&](rt::Record& r) {
            r.set(CIU.ORDEN, 1);
            r.set(CIU.CODPOSTAL, 5000);
            r.set(CIU.LOCALIDAD, "CORDOBA");
        });
        add(PAC, [&](rt::Record& r) {
            r.set(PAC.ORDENCIUDAD, 1);
            r.set(PAC.CODPOSTAL, 5000);
        });
        load(CIU, CIU.KeyOrdenCodPostal, [&](rt::Record& r) {
            r.set(CIU.ORDEN, 1);
            r.set(CIU.CODPOSTAL, 5000);
        });
        sh::LINKSAVEKEYCIUDAD();
        // The other station renames the city after this one read it.
        rt::DataFile& theirs = other.file(CIU);
        ASSERT_EQ(theirs.open(), 0);
        theirs.rec().set(CIU.ORDEN, 1);
        theirs.rec().set(CIU.CODPOSTAL, 5000);
        ASSERT_EQ(theirs.get(CIU.KeyOrdenCodPostal), 0);
        theirs.rec().set(CIU.LOCALIDAD, "CORDOBA CAPITAL");
        ASSERT_EQ(theirs.put(), 0);
        ASSERT_EQ(theirs.close(), 0);
        // This station changes name and postal code.
        buffer(CIU).set(CIU.LOCALIDAD, "CBA");
        buffer(CIU).set(CIU.CODPOSTAL, 5001);
    }
    void expectTheirVersion() {
        EXPECT_EQ(buffer(CIU).getString(CIU.LOCALIDAD), "CORDOBA CAPITAL");
        EXPECT_EQ(buffer(CIU).getLong(CIU.CODPOSTAL), 5000);
        EXPECT_EQ(column(CIU, CIU.LOCALIDAD), (std::vector<std::string>{"CORDOBA CAPITAL"}));
        EXPECT_EQ(column(PAC, PAC.CODPOSTAL), (std::vector<std::string>{"5000"}));
    }
};

TEST_F(OtherStation, FormsOfTheMasterFilesShowWarning38AndTheOtherVersion) {
    EXPECT_EQ(sh::LINKUPDATECIUDAD(1), 2);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Registro no actualizado");
    expectTheirVersion();
    // Change detection is armed again: saving now goes through.
    buffer(CIU).set(CIU.LOCALIDAD, "CBA");
    EXPECT_EQ(sh::LINKUPDATECIUDAD(1), 0);
    EXPECT_EQ(column(CIU, CIU.LOCALIDAD), (std::vector<std::string>{"CBA"}));
}

TEST_F(OtherStation, FlagZeroShowsWarning15SayingSo) {
    EXPECT_EQ(sh::LINKUPDATECIUDAD(0), 2);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Error en actualización");
    EXPECT_EQ(shown()[0].text, "Este registro ha sido cambiado por otra estación.");
    expectTheirVersion();
}

TEST(TransactionWait, AFileHeldByAnotherStationBeyondTwoSecondsCancelsTheUpdate) {
    testing_support::Station st;
    const auto& CAP = rec::Capacitacion();
    const auto& PAC2 = rec::PacRelevamientos();
    sh::OpenFiles form;
    rt::DataFile& mine = form.take(st.file(CAP));
    mine.rec().set(CAP.CODIGO, 3);
    ASSERT_EQ(mine.add(), 0);
    rt::Storage other(st.folder());
    rt::DataFile& theirs = other.file(PAC2);
    ASSERT_EQ(theirs.create(), 0);
    ASSERT_EQ(theirs.open(), 0);
    ASSERT_EQ(theirs.lock(), 0);

    mine.rec().set(CAP.CODIGO, 3);
    ASSERT_EQ(mine.get(CAP.KeyCodigo), 0);
    sh::LINKSAVEKEYCAPACITACION();
    mine.rec().set(CAP.CODIGO, 7);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sh::LINKUPDATECAPACITACION(1), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().title, "Error en planeo de transación");
    EXPECT_EQ(st.messages().last().text,
              "Error: (File Is Already Locked (32)) mientras se iniciaba la transacción en update.  Update transación "
              "cancelada.");
    theirs.unlock();
    mine.rec().set(CAP.CODIGO, 3);
    EXPECT_EQ(mine.get(CAP.KeyCodigo), 0);  // nothing was written
    EXPECT_EQ(st.file(PAC2).used, 0);
}

}  // namespace
