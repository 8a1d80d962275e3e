#pragma once
// Scroll stops for a list ordered by a text key: 100 evenly spread key values between the
// first and the last key, so that a scroll-bar thumb at position p can jump to stop p.
//
// The first four characters after the common prefix of the two extremes are read as a
// four-digit number whose digits are the characters that can occur in the key, and the
// range between the two numbers is cut into 99 equal steps. Texts are UTF-8; characters
// are counted as the key counts them (code points), and only codes 1 to 255 can be digits.
//
// The state lives in each StringSteps object rather than in one set for the whole
// program, so two lists can never mix their stops.
#include <string>
#include <string_view>
#include <vector>

namespace sh {

namespace CS {
inline constexpr std::u32string_view NUMERICCHARACTERS = U"0123456789";
// The punctuation class, in this order.
inline constexpr std::u32string_view OVERRIDECHARACTERS = U"`!\"\u00A3$%^&*()'-=_+][#;~@:/.,?\\| ";
}  // namespace CS

// Which characters can occur in the key.
enum StringStepFlags : long {
    StepUpperLetters = 1,  // letters, upper case only unless StepLowerLetters too
    StepPunctuation = 2,
    StepDigits = 4,
    StepLowerLetters = 8,  // a case-sensitive key
};

class StringSteps {
public:
    static constexpr int kStops = 100;

    // Prepares the stops between LOW and HIGH, the keys of the first and the last record
    // in key order. A non-zero OVERRIDE replaces the flags by StepUpperLetters.
    void STRINGSTEPSETUP(long KEYLENGTH, long FLAGS, int OVERRIDE, std::string_view LOW, std::string_view HIGH);
    // The next stop: stop 0 on the first call after the preparation, stop 99 on the
    // 100th; later calls keep counting steps past the high value.
    std::string STRINGSTEPNEXT();

    // The state, for the curious and for tests.
    const std::u32string& sortCharacters() const { return SORTCHARACTERS; }  // 255, blank-padded
    long sortCharacterCount() const { return SORTCHARACTERCOUNT; }
    const std::string& root() const { return STRINGROOT; }
    long lowValue() const { return LOWVALUE; }
    long highValue() const { return HIGHVALUE; }
    long stepValue() const { return STEPVALUE; }

private:
    std::u32string SORTCHARACTERS;
    long SORTCHARACTERCOUNT = 0;
    std::string STRINGROOT;
    long STRINGROOTLEN = 0;
    std::u32string LOWSTRING;
    std::u32string HIGHSTRING;
    long LOWVALUE = 0;
    long HIGHVALUE = 0;
    long STEPVALUE = 0;
    long CURRENTSTEP = 0;
};

// The 100 stops of a text key, lowest first.
std::vector<std::string> scrollStops(long keyLength, long flags, int override, std::string_view low,
                                     std::string_view high);

}  // namespace sh
