// The acute-dialysis invoice (presentation 90): each dialysis type's practice and price,
// paediatric modules, the zone surcharge, the patient's percentage, the phlebotomy, the
// COVID-19 line of coverage 7304, kilometres beyond the included distance, its stops and
// failed writes that leave the folder as it was.
#include <gtest/gtest.h>

#include "acute_folder.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace acute_testing;
using testing_support::Header;
using testing_support::Line;
const rec::PacientesAgudosFile& PAG = rec::PacientesAgudos();
const rec::MutualesFile& MUT = rec::Mutuales();

class Acute : public AcuteFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        for (int code : {26, 7304})
            coverage(code, 0, [](rt::Record& c) {
                c.set(MUT.HDAGUDA, 1000.0);
                c.set(MUT.HDVVCE, 1500.0);
                c.set(MUT.HFVVC, 800.0);
                c.set(MUT.IMPORTE3, 10.0);
                c.set(MUT.ADICIONALMAYOR, 30.0);
                c.set(MUT.KMSDISTANTES, rt::Decimal(10));
                c.set(MUT.KMVALOR, rt::Decimal(2));
            });
        // The acute modules, all of coverage 26.
        price(26, "2", "2000", 1);
        price(26, "6", "500", 1);
        price(26, "7", "600", 1);
        price(26, "8", "3000", 1);
        price(26, "9", "3500", 1);
    }

    // Every kind of acute patient of the month.
    void month() {
        acutePatient(26, 1, "ALVAREZ, ANA", 1, 3);
        acutePatient(26, 2, "BENITEZ, BRUNO", 1, 3, [](rt::Record& r) {
            r.set(PAG.ADICIONAL, 1.0);
            r.set(PAG.FLEBOTOMIA, 1);
        });
        acutePatient(26, 3, "CASTRO, CARLA", 2, 2, [](rt::Record& r) { r.set(PAG.PEDIATRICO, 1); });
        acutePatient(26, 4, "DIAZ, DIEGO", 6, 1, [](rt::Record& r) {
            r.set(PAG.TRASLADO, 1);
            r.set(PAG.KMS, 25.0);
        });
        acutePatient(26, 5, "ESPINOSA, EVA", 1, 3, [](rt::Record& r) {
            r.set(PAG.TRASLADO, 1);
            r.set(PAG.KMS, 8.0);
        });
        acutePatient(26, 6, "FUNES, FABIO", 1, 3, [](rt::Record& r) { r.set(PAG.CONSULTA, 1); });
        acutePatient(26, 7, "GOMEZ, GABRIEL", 1, 3, [](rt::Record& r) { r.set(PAG.CODIGOCENTRO, 7); });
        acutePatient(26, 8, "HERRERA, HUGO", 1, 3, [](rt::Record& r) { r.set(PAG.ESTADO, 2); });
    }

    // The practice code each line carries.
    std::vector<long> codes(long invoice) {
        const auto& FAC1 = rec::FacCue();
        rt::FileCursor c(rt::fileOf(FAC1));
        c.rec().set(FAC1.CODIGO, invoice);
        c.setFromRecord(FAC1.KeyCodigoRelacion);
        std::vector<long> out;
        while (c.next() == 0 && c.rec().getLong(FAC1.CODIGO) == invoice) out.push_back(long(c.rec().getLong(FAC1.OTRONUMAUX1)));
        return out;
    }
};

TEST_F(Acute, BillsEachPatientsSessionsAndExtras) {
    month();
    ASSERT_TRUE(run("FACTURAAGUDOS", 26, rt::date(2024, 3, 9)));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              // 3 sessions at the coverage's HDA price of 1000.
                              {"ALVAREZ, ANA", 0, "AGUDOS", 3, "3000.00", "HDA", 1},
                              // The same plus the coverage's 10 %, and the phlebotomy of module "6" with it.
                              {"BENITEZ, BRUNO", 0, "AGUDOS", 3, "3300.00", "HDA", 1},
                              {"BENITEZ, BRUNO", 0, "AGUDOS", 3, "550.00", "FT", 1},
                              // Paediatric HDVCE: module "2" of 2000 for each of 2 sessions.
                              {"CASTRO, CARLA", 0, "AGUDOS", 2, "4000.00", "HDVCE.PP", 2},
                              // DPCAA: module "8" once; 25 km less 10 included, there and back, at 2.00.
                              {"DIAZ, DIEGO", 0, "AGUDOS", 1, "3000.00", "DPCAA", 6},
                              {"DIAZ, DIEGO", 3, "25", 1, "60.00", "DPCAA", 6},
                              // Within the included distance: no transport line.
                              {"ESPINOSA, EVA", 0, "AGUDOS", 3, "3000.00", "HDA", 1},
                          }));
    EXPECT_EQ(codes(121), (std::vector<long>{279012, 279012, 78175, 279107, 279103, 279103, 279012}));
    EXPECT_EQ(headers(), (std::vector<Header>{{121, 1, 90, "16910.00", "5.00", "Periodo 03/2024 - 5 Afiliados", "0.00"}}));
    expectText("types/acute/expected/month.txt");
}

TEST_F(Acute, ACentreInTheZoneBillsTheSurcharge) {
    centre(1);
    acutePatient(26, 1, "ALVAREZ, ANA", 1, 3);
    ASSERT_TRUE(run("FACTURAAGUDOS", 26, period));
    // (1000 x 30 / 100 + 1000) x 3, the zone's practice code and line kind 6.
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 6, "AGUDOS", 3, "3900.00", "HDA", 1}}));
    EXPECT_EQ(codes(121), (std::vector<long>{279133}));
}

TEST_F(Acute, Coverage7304AddsTheCovidLine) {
    acutePatient(7304, 1, "ALVAREZ, ANA", 1, 3, [](rt::Record& r) { r.set(PAG.ADICIONAL, 1.0); });
    ASSERT_TRUE(run("FACTURAAGUDOS", 7304, period));
    // The percentage goes on the dialysis line, not on the COVID-19 one (800 x 3).
    EXPECT_EQ(lines(121), (std::vector<Line>{{"ALVAREZ, ANA", 0, "AGUDOS", 3, "3300.00", "HDA", 1},
                                             {"ALVAREZ, ANA", 5, "C19", 3, "2400.00", "HDA", 1}}));
}

TEST_F(Acute, StopsLeaveNothingOfTheRun) {
    struct Case {
        const char* what;
        int type;
        bool child;
        std::string message;
    } cases[] = {
        {"paediatric module missing", 4, true,
         "Error al localizar Módulo del Paciente Pédiatrico - Dialisis Agudas .... ABORTANDO"},
        {"no dialysis type", 0, false,
         "NO SE HA ESPECIFICADO EL TIPO DE DIÁLISIS DEL PACIENTE: ZAPATA, ZOE EL PROCESO ABORTARÁ"},
    };
    acutePatient(26, 1, "ALVAREZ, ANA", 1, 3);
    long affiliate = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        acutePatient(26, ++affiliate, "ZAPATA, ZOE", c.type, 2,
                     [&](rt::Record& r) { r.set(PAG.PEDIATRICO, c.child ? 1 : 0); });
        const auto before = snapshot();
        EXPECT_FALSE(run("FACTURAAGUDOS", 26, period));
        EXPECT_EQ(texts().back(), c.message);
        EXPECT_EQ(snapshot(), before);
        auto& f = file(PAG);
        f.rec().set(PAG.CODIGOMUTUAL, 26);
        f.rec().set(PAG.NROAFILIADO, rt::Decimal(affiliate));
        f.rec().set(PAG.LETRA, "");
        f.rec().set(PAG.CODIGOCENTRO, testing_support::kCentre);
        ASSERT_EQ(f.get(PAG.KeyVarios), 0);
        ASSERT_EQ(f.erase(), 0);
    }
}

TEST_F(Acute, AFailedWriteLeavesTheFolderAsItWas) {
    month();
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FacCue", 3,
             "Error al actualizar registro cuerpo de factura al intentar agregar Flebotomía Transcutanea... "
             "Abortando"},
            {"FacCue", 6, "Error al intentar actualizar Factura Cuerpo...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...90"},
        },
        [&](const testing_support::EngineFolder::ForcedFailure&) { return run("FACTURAAGUDOS", 26, period); });
}

}  // namespace
