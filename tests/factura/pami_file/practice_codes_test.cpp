// The practice codes of the blocks: dialysis by type, the incentive by access, the
// laboratory thresholds and the transport quantities.
#include <gtest/gtest.h>

#include "factura/pami_file/practice_codes.h"

namespace {

using namespace factura::pami_file;

// Dereferences the parse result unchecked, so only parsable literals may be passed.
rt::Decimal dec(const char* text) { return *rt::Decimal::parse(text); }

TEST(PracticeCodes, DialysisAndIncentiveFollowTheTypeAndAccess) {
    const long codes[] = {0, 270205, 270204, 0, 0, 270206, 270207, 270213, 270214, 0};
    // codes is indexed by dialysis type 0 to 9; value_or(0) makes an absent code compare as 0.
    for (long type = 0; type <= 9; ++type) EXPECT_EQ(dialysisPracticeCode(type).value_or(0), codes[type]) << type;
    const struct {
        long type, access, code;
    } incentives[] = {{2, 1, 270208}, {6, 2, 270208}, {2, 5, 0},      {1, 5, 270209}, {5, 5, 270209},
                      {7, 5, 270209}, {8, 5, 270209}, {1, 1, 0},      {3, 1, 0},      {2, 3, 0}};
    // Each row is a type, an access and the expected code, where 0 means no incentive. Type 2
    // gives 270208 with access 1 but 0 with access 5, while type 1 with access 5 gives 270209.
    for (const auto& i : incentives) EXPECT_EQ(incentivePracticeCode(i.type, i.access), i.code) << i.type << " " << i.access;
}

// The results of one indicator and the verdict of each, everything else entered.
TEST(PracticeCodes, LaboratoryThresholdsAndResultsOutsideTheTable) {
    // The same results PamiFolder::report writes, with a waiting list of 0; every case starts from
    // this copy.
    const LabResults complete{dec("11.2"), dec("4.1"), dec("3.9"), 1.4, "-", "-", "-", 0};
    const struct {
        const char* name;
        std::function<void(LabResults&)> set;
        long dialysis;
        int indicator;  // 0-based
        LabVerdict verdict;
        long code;
    } cases[] = {
        {"Hb 9.99", [](LabResults& r) { r.haemoglobin = dec("9.99"); }, 2, 0, LabVerdict::Line, 270301},
        {"Hb 10", [](LabResults& r) { r.haemoglobin = dec("10"); }, 2, 0, LabVerdict::Line, 270302},
        {"Hb 0", [](LabResults& r) { r.haemoglobin = dec("0"); }, 2, 0, LabVerdict::NotEntered, 0},
        {"P 2.69", [](LabResults& r) { r.phosphate = dec("2.69"); }, 2, 1, LabVerdict::Line, 270303},
        {"P 2.7", [](LabResults& r) { r.phosphate = dec("2.7"); }, 2, 1, LabVerdict::Line, 270304},
        {"P 5", [](LabResults& r) { r.phosphate = dec("5"); }, 2, 1, LabVerdict::Line, 270304},
        {"P 5.01", [](LabResults& r) { r.phosphate = dec("5.01"); }, 2, 1, LabVerdict::Line, 270305},
        {"Alb 3.49", [](LabResults& r) { r.albumin = dec("3.49"); }, 2, 2, LabVerdict::Line, 270306},
        {"Alb 3.5", [](LabResults& r) { r.albumin = dec("3.5"); }, 2, 2, LabVerdict::Line, 270307},
        {"KtV 1.19 HD", [](LabResults& r) { r.ktv = 1.19; }, 2, 3, LabVerdict::Line, 270308},
        {"KtV 1.2 HD", [](LabResults& r) { r.ktv = 1.2; }, 2, 3, LabVerdict::Line, 270309},
        {"KtV 1.2 HDF", [](LabResults& r) { r.ktv = 1.2; }, 6, 3, LabVerdict::Line, 270309},
        {"KtV 1.69 DPCA", [](LabResults& r) { r.ktv = 1.69; }, 1, 3, LabVerdict::Line, 270310},
        {"KtV 1.7 DPCA", [](LabResults& r) { r.ktv = 1.7; }, 1, 3, LabVerdict::Line, 270311},
        {"KtV 1.7 type 8", [](LabResults& r) { r.ktv = 1.7; }, 8, 3, LabVerdict::Line, 270311},
        {"KtV of type 3", [](LabResults& r) { r.ktv = 1.7; }, 3, 3, LabVerdict::OutOfTable, 0},
        {"KtV 0", [](LabResults& r) { r.ktv = 0; }, 2, 3, LabVerdict::NotEntered, 0},
        {"HIV +", [](LabResults& r) { r.hiv = "+"; }, 2, 4, LabVerdict::Line, 270312},
        {"HIV blank", [](LabResults& r) { r.hiv = " "; }, 2, 4, LabVerdict::NotEntered, 0},
        {"HIV ?", [](LabResults& r) { r.hiv = "?"; }, 2, 4, LabVerdict::OutOfTable, 0},
        {"HBsAg +", [](LabResults& r) { r.hbsag = "+"; }, 2, 5, LabVerdict::Line, 270314},
        {"HCV +", [](LabResults& r) { r.hcv = "+"; }, 2, 6, LabVerdict::Line, 270316},
        {"HCV -", [](LabResults& r) { r.hcv = "-"; }, 2, 6, LabVerdict::Line, 270317},
        {"list 7", [](LabResults& r) { r.waitingList = 7; }, 2, 7, LabVerdict::Line, 270325},
        {"list 6", [](LabResults& r) { r.waitingList = 6; }, 2, 7, LabVerdict::NoLine, 0},
    };
    // Each case changes one result on a copy and checks only the indicator at its 0-based index.
    // For example, Hb 9.99 and 10 fall on either side of a threshold: 270301 against 270302.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabResults r = complete;
        c.set(r);
        const auto indicators = labIndicators(r, c.dialysis);
        // Asserting eight indicators first keeps the indexing below in range.
        ASSERT_EQ(indicators.size(), 8u);
        EXPECT_EQ(indicators[std::size_t(c.indicator)].verdict, c.verdict);
        EXPECT_EQ(indicators[std::size_t(c.indicator)].code, c.code);
    }
    // The complete report of an HD patient: seven lines, in the table's order.
    std::vector<long> codes;
    // Of the eight indicators, only the first seven give a line here; the eighth, a waiting list
    // of 0, gives none.
    for (const auto& i : labIndicators(complete, 2))
        if (i.verdict == LabVerdict::Line) codes.push_back(i.code);
    EXPECT_EQ(codes, (std::vector<long>{270302, 270304, 270307, 270309, 270313, 270315, 270317}));
}

TEST(PracticeCodes, TransportsAreCountedThereAndBackTimesTheSessions) {
    const struct {
        long kind, coverage;
        const char* distance;
        const char* sessions;
        long code;
        long long quantity;
    } cases[] = {
        {3, 27, "12.5", "10", 270222, 250},   {4, 2728, "12.5", "10", 270223, 250}, {11, 2728, "20", "4", 270220, 160},
        {11, 27, "7.25", "3.5", 270220, 51},  // 50.75 to the nearest
        {3, 27, "", "10", 270222, 0},         {3, 27, "10/SE", "10", 270222, 200}, {3, 99, "10", "10", 0, 0},
        {5, 27, "10", "10", 0, 200},
    };
    // The quantity is the distance there and back times the sessions. For example, 12.5 × 2 × 10 =
    // 250, and 7.25 × 2 × 3.5 = 50.75, which rounds to 51. "10/SE" counts as 10, giving 200, and
    // an empty distance gives 0. Kind 5 has no code yet still gets a quantity, while coverage 99
    // gets neither.
    for (const auto& c : cases) {
        // Labels each failure with its kind and distance.
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.distance);
        EXPECT_EQ(transportPracticeCode(c.kind, c.coverage), c.code);
        EXPECT_EQ(transportQuantity(c.distance, dec(c.sessions), c.coverage), c.quantity);
    }
}

}  // namespace
