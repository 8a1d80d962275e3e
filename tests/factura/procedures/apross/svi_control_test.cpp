// The SVI findings a line earns against its month's codes: which codes count, what a
// missing code is, and the module line's single code.
#include <gtest/gtest.h>

#include "factura/procedures/apross/svi_control.h"

namespace {

using namespace factura::apross;

// Codes 1 to `given` present, with `code` at `at` (1-based) instead.
SviCodes codes(int given, int at = 0, const char* code = "") {
    // Positions 1 to `given` get "5" followed by their number, so codes(3) holds "51", "52" and
    // "53"; positions past `given` keep whatever a default-built SviCodes holds. An `at` of 0
    // leaves the codes as filled.
    SviCodes c;
    for (int i = 1; i <= given; ++i) c[size_t(i - 1)] = "5" + std::to_string(i);
    // The override writes after the fill, so codes(12, 7, "0") holds "51" to "56", then "0", then
    // "57" to "512". It can also place a code past `given`, as codes(0, 1, "-3") does.
    if (at) c[size_t(at - 1)] = code;
    return c;
}

// As the cases show, practice 270103 reads only code 1, while 270102 and 270104 read one code per
// session. Reading stops at 14 codes even with 16 sessions, and a blank, "0" or negative code
// counts as missing per session.
TEST(SviControl, TheDialysisFindingOfALine) {
    const std::optional<std::string> none;
    struct Case {
        const char* what;
        SviCodes codes;
        long sessions;
        long practice;
        std::optional<std::string> finding;
    } cases[] = {
        {"sessions 1 to 12 present", codes(12), 12, 270102, none},
        {"codes beyond the count are not read", codes(12, 13, "0"), 12, 270102, none},
        {"code 7 blank", codes(12, 7, "   "), 12, 270102, kSessionsOmitted},
        {"code 7 zero", codes(12, 7, "0"), 12, 270102, kSessionsOmitted},
        {"code 7 negative", codes(12, 7, "-4"), 12, 270102, kSessionsOmitted},
        {"16 sessions are checked on 14 codes", codes(14), 16, 270102, none},
        {"14 sessions, code 14 missing", codes(13), 14, 270102, kSessionsOmitted},
        {"no sessions: nothing checked", codes(0), 0, 270102, none},
        {"a module's own practice is checked session by session", codes(3), 12, 270104, kSessionsOmitted},
        {"by module: code 1 alone counts", codes(1), 12, 270103, none},
        {"by module: code 1 blank", codes(0), 12, 270103, kModuleOmitted},
        {"by module: code 1 zero", codes(5, 1, "0"), 12, 270103, kModuleOmitted},
        {"by module: a negative code 1 is present", codes(0, 1, "-3"), 12, 270103, none},
        {"by module without sessions: nothing checked", codes(0), 0, 270103, none},
    };
    // Each case's label is streamed into the failure so that a broken row names itself.
    for (const Case& c : cases) EXPECT_EQ(dialysisFinding(c.codes, c.sessions, c.practice), c.finding) << c.what;
}

TEST(SviControl, TheTransportFindingOfALine) {
    // The transport count sets how many codes are read, and a count of 20 still passes on 14
    // codes, as the sessions do.
    EXPECT_EQ(transportFinding(codes(10), 10), std::nullopt);
    EXPECT_EQ(transportFinding(codes(10), 12), kTransportsOmitted);
    EXPECT_EQ(transportFinding(codes(14), 20), std::nullopt);
    EXPECT_EQ(transportFinding(codes(0), 0), std::nullopt);
    EXPECT_EQ(transportFinding(codes(3, 2, "0"), 3), kTransportsOmitted);
}

}  // namespace
