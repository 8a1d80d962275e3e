// The local units with their cities, the cities with their postal codes, and the files
// whose rules only write or delete the record itself.
#include "link_fixture.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/cpd_mov.h"
#include "records/cumples.h"
#include "records/pacientes.h"
#include "records/rangos_laboratorio.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"
#include "shared/links/link_rules.h"

using namespace links_test;

namespace {

class LocalUnits : public LinkRulesTest {
protected:
    const rec::UGLFile& UGL = rec::UGL();
    const rec::UGLciudadesFile& UGL1 = rec::UGLciudades();
    const rec::CentrosFile& CEN = rec::Centros();

    void SetUp() override {
        for (const char* code : {"U01", "U02"})
            add(UGL, [&](rt::Record& r) {
                r.set(UGL.CODIGO, code);
                r.set(UGL.DESCRIPCION, std::string("UNIDAD ") + code);
            });
        for (auto [code, city] :
             {std::pair{"U01", "RIO CUARTO"}, {"U02", "VILLA MARIA"}, {"U01", "LAS HIGUERAS"}, {"U01", "HOLMBERG"}})
            add(UGL1, [&](rt::Record& r) {
                r.set(UGL1.CODIGO, code);
                r.set(UGL1.CIUDAD, city);
            });
    }
    void loadUnit(const char* code) {
        load(UGL, UGL.KeyCodigo, [&](rt::Record& r) { r.set(UGL.CODIGO, code); });
    }
};

TEST_F(LocalUnits, DeletingAUnitDeletesItsCitiesAndClosesWhatTheRuleOpened) {
    sh::OpenFiles window;
    window.take(file(CEN));  // a window elsewhere has the centres open
    loadUnit("U01");
    EXPECT_EQ(sh::LINKDELETEUGL(), 0);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(column(UGL, UGL.CODIGO), (std::vector<std::string>{"U02"}));
    EXPECT_EQ(column(UGL1, UGL1.CIUDAD), (std::vector<std::string>{"VILLA MARIA"}));
    EXPECT_EQ(file(CEN).used, 1);
    EXPECT_TRUE(file(CEN).isOpen());
    EXPECT_EQ(file(UGL1).used, 0);
    EXPECT_FALSE(file(UGL1).isOpen());
}

TEST_F(LocalUnits, AUnitThatACentreHoldsKeepsItsCities) {
    add(CEN, [&](rt::Record& r) {
        r.set(CEN.CODIGOCENTRO, 12);
        r.set(CEN.UGL, "U01");
    });
    loadUnit("U01");
    EXPECT_EQ(sh::LINKDELETEUGL(), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(
        shown()[0].text,
        "Este registro está referenciado desde el archivo Centros. Este registro no puede ser eliminado mientras  "
        "exista la referencia.");
    EXPECT_EQ(column(UGL, UGL.CODIGO), (std::vector<std::string>{"U01", "U02"}));
    EXPECT_EQ(rows(UGL1).size(), 4u);
}

TEST_F(LocalUnits, ACityThatCannotBeDeletedKeepsTheUnitAndAllItsCities) {
    loadUnit("U01");
    st.storage().failWrite("UGLciudades", 2, rt::FileSystemError);
    EXPECT_EQ(sh::LINKDELETEUGL(), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Error borrando registro");
    EXPECT_EQ(shown()[0].text,
              "Un error (Injected write failure (5)) ha sido experimientado mientras se intentaba borrar el registro "
              "para el archivo UGLciudades.");
    EXPECT_EQ(column(UGL, UGL.CODIGO), (std::vector<std::string>{"U01", "U02"}));
    EXPECT_EQ(rows(UGL1).size(), 4u);
}

TEST_F(LocalUnits, ANewCodeIsCarriedIntoTheCitiesAndTheCentres) {
    add(CEN, [&](rt::Record& r) {
        r.set(CEN.CODIGOCENTRO, 12);
        r.set(CEN.UGL, "U01");
    });
    loadUnit("U01");
    sh::LINKSAVEKEYUGL();
    buffer(UGL).set(UGL.CODIGO, "U10");
    ASSERT_EQ(sh::LINKUPDATEUGL(1), 0);
    EXPECT_EQ(column(UGL1, UGL1.CODIGO), (std::vector<std::string>{"U10", "U02", "U10", "U10"}));
    EXPECT_EQ(column(CEN, CEN.UGL), (std::vector<std::string>{"U10"}));
}

// Two cities share a postal code; CPDMov holds the postal code without the city's order.
class Cities : public LinkRulesTest {
protected:
    const rec::CiudadFile& CIU = rec::Ciudad();
    const rec::CPDMovFile& CPD = rec::CPDMov();
    const rec::PacientesFile& PAC = rec::Pacientes();

    void SetUp() override {
        for (int order : {1, 2})
            add(CIU, [&](rt::Record& r) {
                r.set(CIU.ORDEN, order);
                r.set(CIU.CODPOSTAL, 5000);
                r.set(CIU.LOCALIDAD, order == 1 ? "ALTA GRACIA" : "ANISACATE");
            });
        for (int postal : {5000, 5001, 5000}) add(CPD, [&](rt::Record& r) { r.set(CPD.CODPOSTAL, postal); });
        for (int order : {1, 2})
            add(PAC, [&](rt::Record& r) {
                r.set(PAC.NROAFILIADO, order);
                r.set(PAC.ORDENCIUDAD, order);
                r.set(PAC.CODPOSTAL, 5000);
            });
    }
    void loadCity(int order, int postal) {
        load(CIU, CIU.KeyOrdenCodPostal, [&](rt::Record& r) {
            r.set(CIU.ORDEN, order);
            r.set(CIU.CODPOSTAL, postal);
        });
    }
    std::vector<std::string> patientCities() {
        std::vector<std::string> out;
        for (const auto& r : rows(PAC)) out.push_back(r.getString(PAC.ORDENCIUDAD) + "/" + r.getString(PAC.CODPOSTAL));
        return out;
    }
};

TEST_F(Cities, ANewPostalCodeReachesTheCPDMovRowsOfBothCities) {
    loadCity(1, 5000);
    sh::LINKSAVEKEYCIUDAD();
    buffer(CIU).set(CIU.CODPOSTAL, 5100);
    ASSERT_EQ(sh::LINKUPDATECIUDAD(1), 0);
    EXPECT_EQ(column(CPD, CPD.CODPOSTAL), (std::vector<std::string>{"5100", "5001", "5100"}));
    EXPECT_EQ(patientCities(), (std::vector<std::string>{"1/5100", "2/5000"}));
}

TEST_F(Cities, ANewOrderLeavesCPDMovAlone) {
    loadCity(2, 5000);
    sh::LINKSAVEKEYCIUDAD();
    buffer(CIU).set(CIU.ORDEN, 3);
    st.storage().failWrite("CPDMov", 1, rt::FileSystemError);  // any write there would fail the save
    ASSERT_EQ(sh::LINKUPDATECIUDAD(1), 0);
    EXPECT_EQ(column(CPD, CPD.CODPOSTAL), (std::vector<std::string>{"5000", "5001", "5000"}));
    EXPECT_EQ(patientCities(), (std::vector<std::string>{"1/5000", "3/5000"}));
}

TEST_F(Cities, EitherCityIsRefusedWhileCPDMovHoldsThePostalCode) {
    {
        // No patient of the second city: only CPDMov holds it, by postal code.
        sh::OpenFiles use;
        rt::DataFile& p = use.take(file(PAC));
        p.rec().clear();
        p.rec().set(PAC.NROAFILIADO, 2);
        ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
        ASSERT_EQ(p.erase(), 0);
    }
    for (int order : {1, 2}) {
        loadCity(order, 5000);
        EXPECT_EQ(sh::LINKDELETECIUDAD(), 1);
        EXPECT_NE(shown().back().text.find("archivo CPDMov."), std::string::npos) << shown().back().text;
    }
    EXPECT_EQ(rows(CIU).size(), 2u);
}

// Files whose rules write or delete the record alone, positioned by its place or its key.
class FilesAlone : public LinkRulesTest {};

TEST_F(FilesAlone, BirthdaysAreRewrittenAndDeletedByTheirPlace) {
    const auto& CUM = rec::Cumples();
    for (const char* who : {"ANA", "LUIS"})
        add(CUM, [&](rt::Record& r) {
            r.set(CUM.FECHA, 80000);
            r.set(CUM.AGASAJADO, who);
        });
    load(CUM, CUM.KeyAgasajado, [&](rt::Record& r) { r.set(CUM.AGASAJADO, "LUIS"); });
    sh::LINKSAVEKEYCUMPLES();
    buffer(CUM).set(CUM.AGASAJADO, "LUIS ALBERTO");
    ASSERT_EQ(sh::LINKUPDATECUMPLES(1), 0);
    EXPECT_EQ(column(CUM, CUM.AGASAJADO), (std::vector<std::string>{"ANA", "LUIS ALBERTO"}));
    // Same date as ANA: the delete finds this record by its place, not the first of the date.
    EXPECT_EQ(sh::LINKDELETECUMPLES(), 0);
    EXPECT_EQ(column(CUM, CUM.AGASAJADO), (std::vector<std::string>{"ANA"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(FilesAlone, AWriteThatBreaksAUniqueKeyFailsWithWarning15) {
    const auto& RAN = rec::RangosLaboratorio();
    for (int code : {1, 2}) add(RAN, [&](rt::Record& r) { r.set(RAN.CODIGO, code); });
    load(RAN, RAN.KeyCodigo, [&](rt::Record& r) { r.set(RAN.CODIGO, 2); });
    sh::LINKSAVEKEYRANGOSLABORATORIO();
    buffer(RAN).set(RAN.CODIGO, 1);
    EXPECT_EQ(sh::LINKUPDATERANGOSLABORATORIO(1), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Error en actualización");
    EXPECT_NE(shown()[0].text.find("Probable Causa: RangosLaboratorio."), std::string::npos);
    EXPECT_EQ(column(RAN, RAN.CODIGO), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
