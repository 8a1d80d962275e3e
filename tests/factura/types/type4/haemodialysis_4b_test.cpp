// The type-4B haemodialysis line by the session range, paediatric prices and the zone.
#include <gtest/gtest.h>

#include "factura/types/type4/haemodialysis_4b.h"

namespace {

using namespace factura::type4;
using rt::Decimal;

// Each case keeps the same range, module and session prices and checks the amount, practice code,
// extra sessions and text. For example, 8 paediatric sessions in the zone give 8 x 100 = 800, plus
// 30 % = 1040.
TEST(Haemodialysis4B, ByTheSessionRangeThePatientAndTheZone) {
    // Range 12 to 13, module 1000, session 90; paediatric modules "21" 1500 and "20" 100;
    // a zone surcharge of 30 %.
    struct Case {
        const char* what;
        long sessions;
        bool child, zone;
        const char* amount;
        long practice, extra;
    } cases[] = {
        {"within the range", 13, false, false, "1000", 279006, 0},
        {"above it: the module and 2 sessions apart", 15, false, false, "1000", 279006, 2},
        {"below it: by session", 8, false, false, "720", 270102, 0},
        {"paediatric within", 12, true, false, "1500", 279141, 0},
        {"paediatric below", 8, true, false, "800", 279139, 0},
        {"zone within", 13, false, true, "1300", 279115, 0},
        {"zone above keeps the sessions apart", 15, false, true, "1300", 279115, 2},
        {"zone below", 8, false, true, "936", 279116, 0},  // (90 + 27) x 8
        {"zone paediatric within", 12, true, true, "1950", 279142, 0},
        {"zone paediatric below", 8, true, true, "1040", 279140, 0},
    };
    for (const auto& c : cases) {
        HdInputs in{c.sessions, 12, 13, Decimal(1000), Decimal(90), std::nullopt, c.child, Decimal(1500), Decimal(100)};
        // With zone left unset there is no surcharge; setting it to 30 raises the prices by 30 %,
        // so the module goes from 1000 to 1300.
        if (c.zone) in.zone = Decimal(30);
        const HdLine l = haemodialysis4B(in);
        EXPECT_EQ(l.amount, *Decimal::parse(c.amount)) << c.what;
        EXPECT_EQ(l.practice, c.practice) << c.what;
        // Above the range the amount stays at the module, and only extraSessions counts the 2
        // sessions beyond 13.
        EXPECT_EQ(l.extraSessions, c.extra) << c.what;
        EXPECT_EQ(l.text, c.child ? "HD.PP" : "HD") << c.what;
        // An empty missing text means the line was priced; any text in it stops the billing.
        EXPECT_TRUE(l.missing.empty()) << c.what;
    }
}

TEST(Haemodialysis4B, APaediatricPatientWithoutItsModuleStops) {
    HdInputs in{8, 12, 13, Decimal(1000), Decimal(90), std::nullopt, true, Decimal(1500), std::nullopt};
    // With 8 sessions and the last paediatric price absent, the message names HD; setting the zone
    // switches it to Dialisis Agudas.
    EXPECT_EQ(haemodialysis4B(in).missing, "Error al localizar Módulo del Paciente Pédiatrico - HD .... ABORTANDO");
    in.zone = Decimal(30);
    EXPECT_EQ(haemodialysis4B(in).missing,
              "Error al localizar Módulo del Paciente Pédiatrico - Dialisis Agudas .... ABORTANDO");
    // Back within the range, with childMonth cleared, the message names HD again.
    in.sessions = 12;
    in.childMonth.reset();
    EXPECT_EQ(haemodialysis4B(in).missing, "Error al localizar Módulo del Paciente Pédiatrico - HD .... ABORTANDO");
}

}  // namespace
