/*
 * Tests the process-wide button captions: eight comma-separated entries for button values 1, 2, 4
 * up to 128, in the order OK, Yes, No, Abort, Retry, Ignore, Cancel, Help. setButtonCaptions
 * relabels only the entries that are not empty, buttonCaption gives the caption of a single-bit
 * value, offeredButtons splits a sum into its buttons, and effectiveDefaultButton picks the
 * default. The fixture resets the captions before and after each test because they are shared
 * state.
 */
#include "runtime/messages/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSpanish = "&Aceptar,&Si,&No,A&bortar,&Reintentar,&Ignorar,&Cancelar,A&yuda";

class ButtonCaptions : public ::testing::Test {
protected:
    void SetUp() override { rt::setButtonCaptions(rt::kDefaultButtonCaptions); }
    void TearDown() override { rt::setButtonCaptions(rt::kDefaultButtonCaptions); }
};

struct RelabelCase {
    const char* before;
    const char* relabel;
    const char* after;
};

TEST_F(ButtonCaptions, RelabelChangesOnlyTheNamedEntries) {
    // Each case first sets the captions in force, then relabels. Entries past the eighth are
    // ignored, and an empty text changes nothing.
    const RelabelCase cases[] = {
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", kSpanish, kSpanish},
        {kSpanish, "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help"},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", ",Si,,,,,,", "OK,Si,&No,&Abort,&Retry,&Ignore,Cancel,&Help"},
        // The empty entries keep whatever is in force, not the English set.
        {kSpanish, ",SI,NO,,,,,", "&Aceptar,SI,NO,A&bortar,&Reintentar,&Ignorar,&Cancelar,A&yuda"},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", ",,,Opción A,Opción B,,Cancelar,",
         "OK,&Yes,&No,Opción A,Opción B,&Ignore,Cancelar,&Help"},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", "OPCIÓN 1,OPCIÓN 2,,OPCIÓN 3,OPCIÓN 4,OPCIÓN 5,CANCELAR,",
         "OPCIÓN 1,OPCIÓN 2,&No,OPCIÓN 3,OPCIÓN 4,OPCIÓN 5,CANCELAR,&Help"},
        // Fewer entries than buttons, and more.
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", ",Sí", "OK,Sí,&No,&Abort,&Retry,&Ignore,Cancel,&Help"},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", "a,b,c,d,e,f,g,h,i,j", "a,b,c,d,e,f,g,h"},
        {"OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help", "", "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help"},
    };
    for (const auto& c : cases) {
        rt::setButtonCaptions(c.before);
        rt::setButtonCaptions(c.relabel);
        EXPECT_EQ(rt::buttonCaptions(), c.after) << "relabel \"" << c.relabel << "\" over \"" << c.before << "\"";
    }
}

TEST_F(ButtonCaptions, ButtonNOfTheCaptionTextHasValueTwoToTheNMinusOne) {
    // The first three entries are empty, so OK, Yes and No keep the defaults, and entries 4 to 8
    // relabel values 8 to 128.
    rt::setButtonCaptions(",,,OPCIÓN 1,OPCIÓN 2,OPCIÓN 3,OPCIÓN 4,CANCELAR");
    EXPECT_EQ(rt::buttonCaption(rt::ButtonOk), "OK");
    EXPECT_EQ(rt::buttonCaption(rt::ButtonNo), "&No");
    EXPECT_EQ(rt::buttonCaption(8), "OPCIÓN 1");
    EXPECT_EQ(rt::buttonCaption(16), "OPCIÓN 2");
    EXPECT_EQ(rt::buttonCaption(32), "OPCIÓN 3");
    EXPECT_EQ(rt::buttonCaption(64), "OPCIÓN 4");
    EXPECT_EQ(rt::buttonCaption(128), "CANCELAR");
    // 3 is two buttons and 256 is past the eighth, so neither has a caption.
    EXPECT_EQ(rt::buttonCaption(3), "");
    EXPECT_EQ(rt::buttonCaption(256), "");
}

TEST(OfferedButtons, SumSplitsIntoButtonsInOrderAndNoneMeansOk) {
    // Yes (2), No (4) and Cancel (64) come back in rising value order.
    EXPECT_EQ(rt::offeredButtons(rt::ButtonYes + rt::ButtonNo + rt::ButtonCancel), (std::vector<int>{2, 4, 64}));
    EXPECT_EQ(rt::offeredButtons(8 + 16 + 32 + 64 + 128), (std::vector<int>{8, 16, 32, 64, 128}));
    EXPECT_EQ(rt::offeredButtons(0), (std::vector<int>{1}));
    // The 256 bit names no button and is dropped.
    EXPECT_EQ(rt::offeredButtons(256 + 2), (std::vector<int>{2}));
}

TEST(OfferedButtons, DefaultFallsBackToTheFirstOfferedButton) {
    struct Case {
        int buttons, asked, expected;
    };
    // A default not offered, or not one single button, falls back to the first offered one. With
    // nothing offered, OK is both offered and default.
    const Case cases[] = {
        {rt::ButtonYes + rt::ButtonNo, rt::ButtonNo, rt::ButtonNo},
        {rt::ButtonYes + rt::ButtonNo, 0, rt::ButtonYes},
        {rt::ButtonYes + rt::ButtonNo, rt::ButtonCancel, rt::ButtonYes},
        {rt::ButtonRetry + rt::ButtonCancel, rt::ButtonCancel, rt::ButtonCancel},
        {rt::ButtonYes + rt::ButtonNo, rt::ButtonYes + rt::ButtonNo, rt::ButtonYes},
        {0, 0, rt::ButtonOk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::effectiveDefaultButton(c.buttons, c.asked), c.expected) << c.buttons << "/" << c.asked;
}

}  // namespace
