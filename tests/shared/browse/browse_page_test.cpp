// The list window's page: fill, scrolling and the thumb, locators, tabs, filter and the
// refresh on the focus coming back.
#include <gtest/gtest.h>

#include <memory>

#include "code_table.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"

namespace browse_test {
namespace {

using sh::browse::BrowseLogic;
using sh::browse::Button;
using sh::browse::ListKey;
using sh::browse::LocatorKind;
using sh::browse::Scroll;
using Strings = std::vector<std::string>;

// Three records fit in five rows, so no scroll move shows the bar or moves the thumb off 0, even
// at the ends.
TEST_F(Browse, ShortListHasNoScrollBarAndItsThumbStaysAtZero) {
    addMany(3);
    auto b = open(0, 5);
    EXPECT_EQ(shown(*b), (Strings{"t01", "t02", "t03"}));
    EXPECT_FALSE(b->scrollBarVisible());
    for (Scroll s : {Scroll::LineDown, Scroll::LineDown, Scroll::LineDown, Scroll::PageDown, Scroll::PageUp,
                     Scroll::Last, Scroll::First}) {
        b->scroll(s);
        EXPECT_EQ(b->thumb(), 0);
        EXPECT_FALSE(b->scrollBarVisible());
    }
}

TEST_F(Browse, ScrollingShiftsThePageAndSetsTheThumb) {
    addMany(12);
    auto b = open(0, 5);
    EXPECT_EQ(shown(*b), (Strings{"t01", "t02", "t03", "t04", "t05"}));
    EXPECT_TRUE(b->scrollBarVisible());
    // Each step gives the page, the 1-based highlighted row and the thumb expected after one
    // scroll.
    struct Step {
        Scroll s;
        Strings page;
        int current;
        int thumb;
    } steps[] = {
        {Scroll::LineUp, {"t01", "t02", "t03", "t04", "t05"}, 1, 0},     // ran out at the start
        {Scroll::LineDown, {"t01", "t02", "t03", "t04", "t05"}, 2, 50},  // within the page
        {Scroll::PageDown, {"t06", "t07", "t08", "t09", "t10"}, 2, 50},
        {Scroll::PageDown, {"t08", "t09", "t10", "t11", "t12"}, 5, 100},  // two left: the highlight moves 3
        {Scroll::LineDown, {"t08", "t09", "t10", "t11", "t12"}, 5, 100},
        {Scroll::PageUp, {"t03", "t04", "t05", "t06", "t07"}, 5, 50},
        {Scroll::PageUp, {"t01", "t02", "t03", "t04", "t05"}, 2, 0},  // two left: the highlight moves 3
        {Scroll::Last, {"t08", "t09", "t10", "t11", "t12"}, 5, 50},
        {Scroll::LineUp, {"t08", "t09", "t10", "t11", "t12"}, 4, 50},
        {Scroll::First, {"t01", "t02", "t03", "t04", "t05"}, 1, 50},
    };
    for (const auto& s : steps) {
        b->scroll(s.s);
        EXPECT_EQ(shown(*b), s.page);
        EXPECT_EQ(b->current(), s.current);
        EXPECT_EQ(b->thumb(), s.thumb);
        // current counts from 1, so the buffer must hold the text of page[current - 1].
        EXPECT_EQ(b->buffer().getString(C.TEXTO), s.page[s.current - 1]);
    }
    // At the bottom edge one record is read and the page shifts by one.
    b->rowChosen(5);
    b->scroll(Scroll::LineDown);
    EXPECT_EQ(shown(*b), (Strings{"t02", "t03", "t04", "t05", "t06"}));
    EXPECT_EQ(b->current(), 5);
    // The thumb dragged to the ends acts as first and last; between them it does nothing.
    b->thumbDropped(40);
    EXPECT_EQ(shown(*b).front(), "t02");
    b->thumbDropped(100);
    EXPECT_EQ(shown(*b).back(), "t12");
    // A drop at 1, not only at 0, counts as the top end.
    b->thumbDropped(1);
    EXPECT_EQ(shown(*b).front(), "t01");
}

TEST_F(Browse, APageMoveReadsOnePagePlusOneRecord) {
    addMany(40);
    auto b = open(0, 10);
    // Paging down once first gives PageUp room to move a full page.
    b->scroll(Scroll::PageDown);
    for (Scroll s : {Scroll::PageDown, Scroll::PageUp, Scroll::LineDown}) {
        b->rowChosen(s == Scroll::LineDown ? 10 : 5);
        const auto before = b->rowsRead();
        b->scroll(s);
        // A page move in ten rows reads 11 records. A line down from the bottom row reads 2.
        EXPECT_EQ(b->rowsRead() - before, s == Scroll::LineDown ? 2 : 11);
    }
}

TEST_F(Browse, TypedLocatorPositionsOnTheFirstKeyNotBelowTheText) {
    // Codes run 1 to 10. Text order places "abc" between "Ab" and "Ac", so it ignores case.
    for (const char* t : {"Aa", "Ab", "abc", "Ac", "B", "C", "D", "E", "F", "G"}) add(int(stored().size()) + 1, t);
    browse.orders[0].locator.kind = LocatorKind::Typed;
    auto b = open(0, 4);
    // The page is moved away first, so the locator has to bring the list back.
    b->scroll(Scroll::PageDown);
    b->key(ListKey::Character, "a");
    EXPECT_EQ(b->locatorText(), "a");
    EXPECT_EQ(highlighted(*b), "Aa");
    b->key(ListKey::Character, "b");
    EXPECT_EQ(b->locatorText(), "ab");
    // "ab" locates on the first key not below it, "Ab". The page starts there with row 1
    // highlighted.
    EXPECT_EQ(shown(*b), (Strings{"Ab", "abc", "Ac", "B"}));
    EXPECT_EQ(b->current(), 1);
    b->key(ListKey::Backspace);
    EXPECT_EQ(b->locatorText(), "a");
    EXPECT_EQ(highlighted(*b), "Aa");
    // Past the last key: the last page, its last row highlighted.
    b->key(ListKey::Backspace);
    b->key(ListKey::Character, "z");
    // "z" is past every key, so the list shows the last page with its last row highlighted.
    EXPECT_EQ(shown(*b), (Strings{"D", "E", "F", "G"}));
    EXPECT_EQ(b->current(), 4);
    // Near the end the page is completed upwards, the located record highlighted.
    b->key(ListKey::Backspace);
    b->key(ListKey::Character, "f");
    // Starting the page at F would leave only two rows, so D and E fill it from above.
    EXPECT_EQ(shown(*b), (Strings{"D", "E", "F", "G"}));
    EXPECT_EQ(highlighted(*b), "F");
    // Any scroll empties the text.
    b->scroll(Scroll::LineUp);
    EXPECT_EQ(b->locatorText(), "");
}

TEST_F(Browse, LocatorTextHoldsThirtyCharactersAndBackspaceOnEmptyDoesNothing) {
    addMany(3);
    browse.orders[0].locator.kind = LocatorKind::Typed;
    auto b = open(0, 5);
    const auto read = b->rowsRead();
    b->key(ListKey::Backspace);
    EXPECT_EQ(b->rowsRead(), read);
    // Thirty-two keys are taken but only thirty characters are kept in the text.
    for (int i = 0; i < 32; ++i) b->key(ListKey::Character, "x");
    EXPECT_EQ(b->locatorText(), std::string(30, 'x'));
    b->key(ListKey::Backspace);
    b->key(ListKey::Backspace);
    // The count is still above thirty after two backspaces, so the text does not shrink yet.
    EXPECT_EQ(b->locatorText(), std::string(30, 'x'));  // the length was 32
    b->key(ListKey::Backspace);
    EXPECT_EQ(b->locatorText(), std::string(29, 'x'));
}

TEST_F(Browse, NumericLocatorTakesTheNumberOfTheText) {
    for (int code : {5, 12, 120, 125, 130, 200}) add(code, "c" + std::to_string(code));
    // A Typed locator on CODIGO under KeyCodigo turns the typed text into a number.
    browse.orders[0] = sh::browse::Order{"", C.KeyCodigo, sh::browse::Locator{LocatorKind::Typed, C.CODIGO}};
    auto b = open(0, 3);
    for (const char* k : {"1", "2", "3"}) b->key(ListKey::Character, k);
    // The digits make 123, and the first code not below it is 125. After a backspace, 12 matches
    // c12 exactly.
    EXPECT_EQ(highlighted(*b), "c125");
    b->key(ListKey::Backspace);
    EXPECT_EQ(highlighted(*b), "c12");
}

TEST_F(Browse, StepLocatorWalksThroughTheRecordsOfALetter) {
    for (const char* t : {"Casado", "Separado", "Soltero", "Viudo"}) add(int(stored().size()) + 1, t);
    browse.orders[0].locator = sh::browse::Locator{LocatorKind::Step, C.TEXTO};
    auto b = open(0, 10);
    // Row 2 is Separado.
    b->rowChosen(2);
    b->key(ListKey::Character, "s");
    // From Separado, "s" steps to the next record that begins with S.
    EXPECT_EQ(highlighted(*b), "Soltero");
    // After the last of them it locates on the letter itself: back to the first.
    b->key(ListKey::Character, "s");
    EXPECT_EQ(highlighted(*b), "Separado");
    // A letter the highlighted record does not begin with locates on it.
    b->key(ListKey::Character, "v");
    EXPECT_EQ(highlighted(*b), "Viudo");
    // On the last record of the file it stays.
    b->key(ListKey::Character, "v");
    EXPECT_EQ(highlighted(*b), "Viudo");
}

// Accepted entry text locates the list and stays as the locator text. Text of only blanks reads
// nothing and keeps the highlight.
TEST_F(Browse, LocatorEntryLocatesOnANonBlankValue) {
    addMany(12);
    auto b = open(0, 5);
    b->locatorEntryAccepted("t07");
    EXPECT_EQ(shown(*b).front(), "t07");
    EXPECT_EQ(b->locatorText(), "t07");
    const auto read = b->rowsRead();
    b->locatorEntryAccepted("   ");
    EXPECT_EQ(b->rowsRead(), read);
    EXPECT_EQ(highlighted(*b), "t07");
}

TEST_F(Browse, RegainingTheFocusRereadsThePageFromTheHighlightedRecord) {
    addMany(12);
    auto b = open(0, 5);
    b->rowChosen(3);
    b->gotFocus();
    // The highlighted t03 becomes the top of the page, at row 1.
    EXPECT_EQ(shown(*b).front(), "t03");
    EXPECT_EQ(b->current(), 1);
    b->scroll(Scroll::Last);
    b->rowChosen(2);
    b->gotFocus();
    // Re-reading from t09 would fill only four rows, so t08 completes the page and t09 stays
    // highlighted.
    EXPECT_EQ(shown(*b), (Strings{"t08", "t09", "t10", "t11", "t12"}));
    EXPECT_EQ(highlighted(*b), "t09");
    // A larger window reads the page again at its new size.
    b->resized(8);
    EXPECT_EQ(shown(*b).size(), 8u);
    EXPECT_EQ(highlighted(*b), "t09");
}

TEST_F(Browse, TabsChooseTheKeyOrderAndKeepTheHighlightedRecord) {
    for (const char* t : {"D", "C", "B", "A"}) add(int(stored().size()) + 1, t);
    // Tabs count from 1, so tab 1 is orders[0] (text) and tab 2 is this code order.
    browse.orders.push_back(sh::browse::Order{"Código", C.KeyCodigo, {}});
    auto b = open(0, 3);
    EXPECT_EQ(shown(*b), (Strings{"A", "B", "C"}));
    b->rowChosen(2);
    b->tabChosen(2);
    EXPECT_EQ(b->order(), 2);
    // Under code order, the page C, B, A holds codes 2, 3, 4. The highlighted B (code 3) is kept.
    EXPECT_EQ(shown(*b), (Strings{"C", "B", "A"}));  // codes 2, 3, 4
    EXPECT_EQ(highlighted(*b), "B");
    b->rowChosen(1);
    b->tabChosen(1);
    EXPECT_EQ(shown(*b), (Strings{"B", "C", "D"}));
    EXPECT_EQ(highlighted(*b), "C");
}

TEST_F(Browse, FilterShowsOnlyTheRecordsItAccepts) {
    addMany(10);
    int limit = 20;
    // limit is captured by reference, so changing it and calling filterChanged applies the new
    // bound.
    browse.filter = [&](const rt::Record& r) {
        return r.getLong(codes().CODIGO) % 2 == 0 && r.getLong(codes().CODIGO) < limit;
    };
    auto b = open(0, 3);
    EXPECT_EQ(shown(*b), (Strings{"t02", "t04", "t06"}));
    b->scroll(Scroll::Last);
    EXPECT_EQ(shown(*b), (Strings{"t06", "t08", "t10"}));
    limit = 5;
    b->filterChanged();
    // Under the new bound only codes 2 and 4 pass, and the highlight returns to row 1.
    EXPECT_EQ(shown(*b), (Strings{"t02", "t04"}));
    EXPECT_EQ(b->current(), 1);
}

TEST_F(Browse, LookupOpensOnTheCallersValueUnlessItsOrderHasALocator) {
    addMany(12);
    f.rec().set(C.TEXTO, "t09");
    auto withLocator = open(glo::SelectRecord, 5);
    // This order has a locator, so the caller's text t09 is not used and the list opens at t01.
    EXPECT_EQ(shown(*withLocator).front(), "t01");
    withLocator.reset();

    browse.orders[0].locator = {};
    // The record is cleared and set again, so the second open starts from t09 alone.
    f.rec().clear();
    f.rec().set(C.TEXTO, "t09");
    auto plain = open(glo::SelectRecord, 5);
    // A page started at t09 would hold four rows, so t08 completes it and t09 is highlighted.
    EXPECT_EQ(shown(*plain), (Strings{"t08", "t09", "t10", "t11", "t12"}));
    EXPECT_EQ(highlighted(*plain), "t09");
}

TEST_F(Browse, RecordOrderLookupStartsAtTheFilesCurrentRecord) {
    for (const char* t : {"Z", "Y", "X", "W"}) add(int(stored().size()) + 1, t);
    // An empty Order has no key, so the list follows record order. f.get places the file on code
    // 3, X.
    browse.orders[0] = sh::browse::Order{};
    f.rec().set(C.CODIGO, 3);
    ASSERT_EQ(f.get(C.KeyCodigo), 0);
    auto b = open(glo::SelectRecord, 3);
    // In record order Z, Y, X, W are codes 1 to 4. The page starts at Y, with X highlighted.
    EXPECT_EQ(shown(*b), (Strings{"Y", "X", "W"}));
    EXPECT_EQ(highlighted(*b), "X");
}

}  // namespace
}  // namespace browse_test
