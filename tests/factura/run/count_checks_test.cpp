// A sessions count a clinic cannot have stops the run, naming the patient, before a line
// multiplies a price by it: a negative count would bill a negative amount and still end
// with "PROCESO FINALIZADO".
#include <gtest/gtest.h>

#include "factura/run/count_checks.h"
#include "factura/types/type3/transport_folder.h"

namespace {

// The whole refusal for ARCE LUCAS at -13. The loop checks only the part with the name and count,
// and the last check compares every character of this text.
const char* const kStopped =
    "La cantidad de sesiones del Paciente: ARCE LUCAS es -13|Debe estar entre 0 y 999; corríjala en los datos del "
    "paciente y refacture|El proceso abortará...";

// The cases sit at both edges. 0 and 999 are accepted, and -1 and 1000 are the first counts
// refused on each side. -32768 tests a large negative count.
TEST(SessionsCount, OnlyCountsFromNoneToWhatTheEntryHoldsAreSound) {
    const struct {
        long long sessions;
        bool sound;
    } cases[] = {{-13, false}, {-1, false}, {0, true}, {13, true}, {999, true}, {1000, false}, {-32768, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sessions);
        const auto refusal = factura::sessionsCountRefusal(c.sessions, "ARCE LUCAS");
        // A sound count gives an empty refusal, so `!refusal` must equal `sound` for every case.
        EXPECT_EQ(!refusal, c.sound);
        if (refusal) {
            // Each refusal names the patient and repeats the count as given, sign included, for
            // example "es -13".
            EXPECT_NE(refusal->find("Paciente: ARCE LUCAS es " + std::to_string(c.sessions)), std::string::npos);
        }
    }
    EXPECT_EQ(factura::sessionsCountRefusal(-13, "ARCE LUCAS"), kStopped);
}

// Two patients bill under module A. ALBA BIEN has a sound count, and only ARCE LUCAS carries -13,
// so one bad count is enough to stop the run.
class NegativeSessions : public testing_support::TransportFolder {
protected:
    void SetUp() override {
        counterAt(7);
        modules({{60, "A", "1000.00", "10.00", 601, 691}});
        patient(60, {500, "ALBA BIEN"}, {.module = "A"});
        patient(60, {501, "ARCE LUCAS", -13}, {.module = "A"});
    }
};

TEST_F(NegativeSessions, EveryTypeThreeOriginalStopsAndLeavesTheFolderAsItWas) {
    // The snapshot and message count are taken again for each engine, so each is checked against
    // the folder it started from.
    for (const char* engine : {"FACTURATIPO3MYT", "FACTURATIPO3MODULOS"}) {
        SCOPED_TRACE(engine);
        const auto before = snapshot();
        const auto shown = station.messages().shown().size();
        EXPECT_FALSE(run(engine));
        EXPECT_EQ(snapshot(), before);
        ASSERT_EQ(station.messages().shown().size(), shown + 1) << ::testing::PrintToString(texts());
        EXPECT_EQ(station.messages().last().text, kStopped);
    }
}

}  // namespace
