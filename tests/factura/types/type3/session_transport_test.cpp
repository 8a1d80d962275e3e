// One modules-and-transport patient: the transport sessions and their question, the module
// price and transport amount by module code, the distance and coverage-5703 transport
// lines, the extra sessions with their transport and the additional module.
#include <gtest/gtest.h>

#include "factura/types/type3/extra_sessions.h"
#include "factura/support/probe_engine.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
using namespace factura::type3;
const rec::PacientesFile& PAC = rec::Pacientes();
const rec::PacModulFile& PAC3 = rec::PacModul();
const rec::FacCueFile& FAC1 = rec::FacCue();

rt::Decimal dec(const char* text) { return *rt::Decimal::parse(text); }

// The active patient's body of the modules-and-transport run, as far as these routines go.
void activeBody(factura::RunFrame& frame) {
    PatientTransport t;
    CONTROLSESIONESTRASLADOS(frame, t);
    rt::Record& line = frame.lines().rec();
    const rt::Record& module = rt::fileOf(PAC3).rec();
    line.set(FAC1.CLAVE, std::to_string(rt::fileOf(rec::Modulos()).rec().getLong(rec::Modulos().CODIGOFACTURACION)));
    if (frame.vars().coverage == 5703)
        line.set(FAC1.FACTURA, 0);
    else
        line.setFrom(FAC1.FACTURA, module, PAC3.TIPOMODULO);
    if (module.getString(PAC3.OTROTEXTO3).empty() && module.getLong(PAC3.NOFACTURAMODULO) == 0)
        frame.writeLine(t.moduleAmount, "Error al intentar actualizar Factura Cuerpo...");
    TRASLADOSENTRANSITO(frame, t);
    SESIONESEXTRAS(frame, t);
}

class SessionTransport : public EngineFolder {
public:
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        coverage(5703, 0, [](rt::Record& r) { r.set(rec::Mutuales().VALORTRASLADOSESION, 50.0); });
        coverage(60);
        coverage(43);
        coverage(7301);
        price(5703, "A", "100", 570200, "2.50");
        price(5703, "K", "300", 570210);
        price(5703, "E", "700", 570220);
        price(60, "M", "1000", 600100, "3");
        price(60, "A", "60", 600110, "3");
        price(60, "R", "5000", 600120, "9");
        price(60, "1", "90000", 600130);
        price(43, "A", "100", 430100, "2");
        price(43, "B", "500", 430200, "4");
        price(43, "X", "300.10", 430300);
        price(7301, "C", "400", 730300, "2");
        price(7301, "B", "0", 730200, "1.50");
    }
    bool bill(int coverage) { return runProbe(*this, coverage, activeBody); }
};

TEST_F(SessionTransport, Coverage5703TransportLines) {
    patient(5703, 1, "UNO", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.DISTANCIA, dec("25"));
        m.set(PAC3.OTROTEXTO2, "12");
    });
    patient(5703, 2, "DOS", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 2);
        m.set(PAC3.DISTANCIA, dec("30"));
    });
    patient(5703, 3, "TRES", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPOPACIENTE, 3);
        m.set(PAC3.MODULO, "K");
        m.set(PAC3.DISTANCIA, dec("30"));
    });
    patient(5703, 4, "CUATRO", [](rt::Record&, rt::Record& m) { m.set(PAC3.DISTANCIA, dec("10")); });
    patient(5703, 5, "CINCO", [](rt::Record&, rt::Record& m) { m.set(PAC3.MODULO, "K"); });
    station.messages().answer(rt::ButtonYes);  // 12 transport sessions
    station.messages().answer(rt::ButtonNo);   // no transport for the patient in transit
    ASSERT_TRUE(bill(5703));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"UNO", 0, "570200", 12, "1200.00", "", 2},
                              // (25 - 10) x 4 x 12 x 2.50, plus 12 sessions x 50
                              {"UNO", 3, "570201", 12, "2400.00", "", 2},
                              {"DOS", 0, "570200", 12, "1200.00", "", 2},
                              {"TRES", 0, "570210", 12, "3600.00", "PA", 2},
                              {"CUATRO", 0, "570200", 12, "1200.00", "", 2},
                              {"CUATRO", 3, "", 12, "600.00", "", 2},
                              {"CINCO", 0, "570210", 12, "0.00", "", 2},
                          }));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "SE HAN MODIFICADO LA CANTIDAD DE SESIONES|A FACTURAR SOBRE LOS TRASLADOS RESPECTO |DE LAS "
                           "SESIONES PRESCRIPTAS PARA LAS DIÁLISIS|Se facturarán: 12 sesiones sobre los traslados |del "
                           "paciente: UNO||ESTÁ UD. DE ACUERDO ?",
                           "Desea facturar traslados sobre el paciente EN TRANSITO: DOS", "PROCESO FINALIZADO"}));
    EXPECT_EQ(station.messages().shown()[0].captions, "OK,SI,NO,&Abort,&Retry,&Ignore,Cancel,&Help");
}

TEST_F(SessionTransport, DistanceLinesOfCoverage60) {
    patient(60, 1, "DIECISEIS", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, "M");
        m.set(PAC3.DISTANCIA, dec("16"));
    });
    patient(60, 2, "QUINCE", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, "M");
        m.set(PAC3.DISTANCIA, dec("15"));
    });
    // Its code has no transport price: 0 with a warning, not the patient's before.
    patient(60, 3, "ERRE", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULO, "R");
        m.set(PAC3.DISTANCIA, dec("40"));
    });
    patient(60, 4, "UNO", [](rt::Record& p, rt::Record& m) {
        p.set(PAC.TIPODIALISIS, 5);
        m.set(PAC3.MODULO, "1");
    });
    // Dated sessions only: the module's 4 sessions, and the switch is not kept on disk.
    patient(60, 5, "FECHADO", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.CONFECHASDESDEHASTA, 1);
        m.set(PAC3.SINEXTRAS, 1);
        m.set(PAC3.OTRONUMAUX3, 4);
        m.set(PAC3.FECHAPRIMERADIALISIS, 0);
    });
    station.messages().answer(rt::ButtonOk);     // the warning
    station.messages().answer(rt::ButtonOk);     // the missing date
    station.messages().answer(rt::ButtonRetry);  // Corregir
    windows.correctedDate = rt::date(2024, 3, 5);
    ASSERT_TRUE(bill(60));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"DIECISEIS", 1, "600100", 12, "12000.00", "M", 2},
                              {"DIECISEIS", 1, "600101", 12, "72.00", "M", 2},
                              {"QUINCE", 1, "600100", 12, "12000.00", "M", 2},
                              {"QUINCE", 1, "", 12, "0.00", "M", 2},
                              {"ERRE", 1, "600120", 12, "5000.00", "R", 2},
                              {"ERRE", 1, "", 12, "0.00", "R", 2},
                              {"UNO", 1, "600130", 12, "90000.00", "1", 51},
                              {"FECHADO", 1, "600110", 12, "720.00", "A", 2},
                              {"FECHADO", 1, "600111", 4, "12.00", "A", 2},
                          }));
    EXPECT_EQ(texts()[0], "El módulo R del Paciente: ERRE no tiene importe de traslado|El traslado se factura en 0");
    rt::FileCursor m(file(PAC3));
    m.rec().set(PAC3.CODIGOMUTUAL, 60);
    m.rec().set(PAC3.NROAFILIADO, rt::Decimal(5));
    m.rec().set(PAC3.CODIGOCENTRO, kCentre);
    ASSERT_EQ(m.get(PAC3.KeyMutualAfiCentro), 0);
    EXPECT_EQ(m.rec().getLong(PAC3.FECHAPRIMERADIALISIS), rt::date(2024, 3, 5));
    EXPECT_EQ(m.rec().getLong(PAC3.SINEXTRAS), 1);
}

TEST_F(SessionTransport, ExtraSessionsAndTheirTransport) {
    const auto extras = [](const char* code, int sessions, const char* km) {
        return [=](rt::Record&, rt::Record& m) {
            m.set(PAC3.MODULOTRASLADO, code);
            m.set(PAC3.SESIONESAGUDAS, sessions);
            m.set(PAC3.DISTANCIA, dec(km));
        };
    };
    patient(43, 1, "SI", [&](rt::Record& p, rt::Record& m) {
        extras("B", 2, "20")(p, m);
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "X");
        m.set(PAC3.SESIONESADICIONALES, 2);
    });
    patient(43, 2, "NO", extras("B", 2, "20"));
    station.messages().answer(rt::ButtonYes);
    station.messages().answer(rt::ButtonNo);
    ASSERT_TRUE(bill(43));
    // The extras' transport is 2 x 4 per session; the module's is 12 x 2.
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"SI", 1, "430100", 12, "1200.00", "A", 2},
                              {"SI", 1, "430101", 12, "24.00", "A", 2},
                              {"SI", 1, "2701021", 2, "1000.00", "B", 2},
                              {"SI", 1, "430201", 2, "8.00", "B", 2},
                              {"SI", 1, "430300-SD", 2, "600.20", "X", 2},
                              {"NO", 1, "430100", 12, "1200.00", "A", 2},
                              {"NO", 1, "430101", 12, "24.00", "A", 2},
                              {"NO", 1, "2701021", 2, "1000.00", "B", 2},
                          }));
    EXPECT_EQ(texts()[0], "Desea Facturar el TRASLADO DE |LAS SESIONES EXTRAS ||del Paciente:SI");
    EXPECT_EQ(station.messages().shown()[0].captions, "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help");
}

TEST_F(SessionTransport, ExtrasOfThe7300GroupTakeTheLowerModulesValueWithinItsDistance) {
    // Coverage 7302 has no module B: its value per kilometre reads 0.
    coverage(7302);
    price(7302, "C", "400", 730300, "2");
    const struct {
        int coverage;
        const char* km;
        const char* amount;
    } cases[] = {{7301, "55", "120.00"}, {7301, "56", "164.00"}, {7302, "55", "0.00"}};
    for (const auto& [cov, km, amount] : cases) {
        SCOPED_TRACE(km);
        ASSERT_EQ(file(PAC).empty(), 0);
        ASSERT_EQ(file(PAC3).empty(), 0);
        patient(cov, 1, "P", [km = km](rt::Record&, rt::Record& m) {
            m.set(PAC3.MODULO, "C");
            m.set(PAC3.MODULOTRASLADO, "C");
            m.set(PAC3.SESIONESAGUDAS, 1);
            m.set(PAC3.DISTANCIA, dec(km));
        });
        station.messages().answer(rt::ButtonYes);
        ASSERT_TRUE(bill(cov));
        const auto written = lines(headers().back().code);
        ASSERT_EQ(written.size(), 3u);
        EXPECT_EQ(written[2].amount, amount);
        numberInvoices();
    }
}

TEST_F(SessionTransport, Coverage5703ExtrasOnlyInTheDischargedBody) {
    patient(5703, 1, "P", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULOTRASLADO, "E");
        m.set(PAC3.SESIONESAGUDAS, 2);
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "K");
        m.set(PAC3.SESIONESADICIONALES, 1);
        m.set(PAC3.OTROTEXTO1, "PC");
    });
    ASSERT_TRUE(runProbe(*this, 5703, [](factura::RunFrame& frame) {
        PatientTransport t;
        frame.lines().rec().set(FAC1.OTROTEXTO1, "PC");
        SESIONESEXTRAS(frame, t);
        SESIONESEXTRASPACIENTE(frame, t);
        additionalModuleLine(frame);
    }));
    EXPECT_EQ(lines(121), (std::vector<Line>{
                              {"P", 1, "2701021", 2, "1400.00", "PC", 2},
                              {"P", 1, "570210-SD", 1, "300.00", "K", 2},
                          }));
}

TEST_F(SessionTransport, AFailedWriteLeavesTheFolderAsItWas) {
    patient(43, 1, "P", [](rt::Record&, rt::Record& m) {
        m.set(PAC3.MODULOTRASLADO, "B");
        m.set(PAC3.SESIONESAGUDAS, 2);
        m.set(PAC3.DISTANCIA, dec("20"));
        m.set(PAC3.CONMODULOADICIONAL, 1);
        m.set(PAC3.MODULOADICIONAL, "X");
        m.set(PAC3.SESIONESADICIONALES, 2);
    });
    const std::pair<int, std::string> cases[] = {
        {2, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
        {3, "Error al intentar agregar registro Factura Cuerpo (Extras)...90"},
        {4, "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...90"},
        {5, "Error al intentar agregar registro Factura Cuerpo (SIN DISTANCIA)...90"},
    };
    for (const auto& [nth, message] : cases) {
        SCOPED_TRACE(nth);
        const auto before = snapshot();
        if (nth > 3) station.messages().answer(rt::ButtonYes);
        station.storage().failWrite("FacCue", nth, 90);
        EXPECT_FALSE(bill(43));
        station.storage().clearFaults();
        EXPECT_EQ(station.messages().last().text, message);
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
