// The ambulance-fund complement of coverage 5702: one fund line on the confirmed count,
// and a failed write that leaves the folder as it was.
#include <gtest/gtest.h>

#include "factura/support/engine_folder.h"
#include "records/mutuales.h"
#include "runtime/values/date.h"

namespace {

using namespace testing_support;
// Used by the SetUp lambda to set the mutual's session value.
const rec::MutualesFile& MUT = rec::Mutuales();
constexpr const char* kEngine = "COMPLEMENTOFONDOAMBULANCIA";

class AmbulanceFund : public EngineFolder {
public:
    AmbulanceFund() : EngineFolder(4) {}
    void SetUp() override {
        period = rt::date(2024, 3, 1);
        // The lambda sets VALORSESIONHT to 100.00 on the 5702 coverage row, the rate each fund
        // amount is built on.
        coverage(5702, 9000, [](rt::Record& c) { c.set(MUT.VALORSESIONHT, 100.0); });
    }
};

// Each case expects the next invoice code, from 121 onward, and numbers the invoice before the
// next case runs. For example, 4 patients x 13 sessions x 100.00 = 5200.00, and 6 give 7800.00.
TEST_F(AmbulanceFund, BillsTheFundOnTheConfirmedCount) {
    struct Case {
        int patients;
        const char* amount;  // patients x 13 sessions x 100.00
        const char* text;
    } cases[] = {{4, "5200.00", "Periodo 03/2024 - 4 Afiliados"}, {6, "7800.00", "Periodo 03/2024 - 6 Afiliados"}};
    long code = 120;
    for (const auto& c : cases) {
        vars.pacientesMarcados = c.patients;
        ASSERT_TRUE(run(kEngine, 5702, period, 2));
        ++code;
        EXPECT_EQ(lines(code), (std::vector<Line>{{"ZZ**FONDO AMBULANCIA**ZZ", 11, "", 0, c.amount, "Fondo Ambulancia", 0}}));
        EXPECT_EQ(headers().back(), (Header{code, code - 120, 2, c.amount, std::to_string(c.patients) + ".00", c.text, "0.00"}));
        numberInvoices();
    }
}

// With no marked patients the run still succeeds, but it writes no header or line and shows only
// the notice.
TEST_F(AmbulanceFund, AFundOfNobodyAddsNoInvoice) {
    vars.pacientesMarcados = 0;
    ASSERT_TRUE(run(kEngine, 5702, period, 2));
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(lines(121).empty());
    EXPECT_EQ(texts(), std::vector<std::string>{"SIN AFILIADOS PARA FACTURAR"});
}

// Each listed failure is forced in turn on its table and write number, and the lambda reruns the
// engine; the folder must be unchanged afterwards and the run must end with that failure's
// message.
TEST_F(AmbulanceFund, AFailedWriteLeavesTheFolderAsItWas) {
    vars.pacientesMarcados = 4;
    expectEachFailureLeavesTheFolder(
        {
            {"FacCue", 1, "Error al intentar actualizar Factura Cuerpo (FONDO AMBULANCIA)...90"},
            {"FactCab", 1, "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...90"},
        },
        [&](const ForcedFailure&) { return run(kEngine, 5702, period, 2); });
}

}  // namespace
