/*
 * Spreads keys evenly between a low and a high key. STRINGSTEPSETUP builds the sort alphabet from
 * the flags and takes the prefix the two keys share. It reads the next four characters of each key
 * as digits in base alphabet size plus one, and divides their difference by 99. Each
 * STRINGSTEPNEXT call then returns the prefix and the four characters of the next step's value:
 * the low key at step 0 and the high key at step 99. scrollStops runs one setup and kStops calls
 * on a fresh object.
 */
#include "shared/widgets/string_steps.h"

#include <algorithm>

namespace sh {

namespace {

constexpr std::size_t kSortField = 255;  // the sort characters are a STRING(255)
constexpr std::size_t kDigits = 4;

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the count of continuation bytes; a sequence cut off by the end of
        // the text keeps the bits read so far.
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Letters of the runtime's character set: ASCII and the Latin-1 letters, as rt::upper
// knows them (× and ÷ are not letters; ß and ÿ have no capital).
bool isUpperLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool isLowerLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }
char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

std::u32string_view clip(std::u32string_view s) {
    const auto end = s.find_last_not_of(U' ');
    return end == std::u32string_view::npos ? std::u32string_view{} : s.substr(0, end + 1);
}

// Positions past the end read as blanks, so keys compare as if blank-padded.
char32_t at(std::u32string_view s, std::size_t i) { return i < s.size() ? s[i] : U' '; }

// Four characters from position `from`, blank-padded as a STRING(4) takes them.
std::u32string four(std::u32string_view s, std::size_t from) {
    std::u32string out;
    for (std::size_t i = 0; i < kDigits; ++i) out.push_back(at(s, from + i));
    return out;
}

}  // namespace

void StringSteps::STRINGSTEPSETUP(long KEYLENGTH, long FLAGS, int OVERRIDE, std::string_view LOW,
                                  std::string_view HIGH) {
    // A nonzero OVERRIDE replaces the flags with capital letters alone.
    if (OVERRIDE != 0) FLAGS = StepUpperLetters;
    // A negative key length counts as 0.
    const std::size_t keyLength = std::size_t(std::max(KEYLENGTH, 0L));

    SORTCHARACTERS.clear();
    // Characters are taken in code order, so a character's place in the alphabet follows its code;
    // each one is tested once, so none repeats.
    for (char32_t c = 1; c <= 255; ++c) {
        bool take;
        if ((FLAGS & StepDigits) && CS::NUMERICCHARACTERS.find(c) != std::u32string_view::npos)
            take = true;
        else if ((FLAGS & StepPunctuation) && CS::OVERRIDECHARACTERS.find(c) != std::u32string_view::npos)
            take = true;
        else
            take = ((FLAGS & StepUpperLetters) && isUpperLetter(c)) || ((FLAGS & StepLowerLetters) && isLowerLetter(c));
        if (take) SORTCHARACTERS.push_back(c);
    }
    SORTCHARACTERCOUNT = long(SORTCHARACTERS.size());
    // Counted and read before the padding blanks are added.
    const char32_t lastSort = SORTCHARACTERS.empty() ? U' ' : SORTCHARACTERS.back();
    SORTCHARACTERS.resize(kSortField, U' ');

    std::u32string low = decode(LOW), high = decode(HIGH);
    if (low.size() > keyLength) low.resize(keyLength);
    if (high.size() > keyLength) high.resize(keyLength);
    // A short high value stands for the highest key of its prefix.
    const std::size_t highLength = clip(high).size();
    if (highLength < keyLength && SORTCHARACTERCOUNT > 0) {
        high.resize(highLength);
        // Key length 5 and high "AB": the two characters are kept, then four copies of the last
        // sort character follow, six characters in all.
        high.append(keyLength - highLength + 1, lastSort);
    }

    // Low "SMITH" and high "SMYTHE" under key length 6 share the root "SM", of length 2.
    std::size_t rootLength = 0;
    while (rootLength < keyLength && at(low, rootLength) == at(high, rootLength)) ++rootLength;
    std::u32string root;
    for (std::size_t i = 0; i < rootLength; ++i) root.push_back(at(low, i));
    STRINGROOT = encode(root);
    STRINGROOTLEN = long(rootLength);

    LOWSTRING = four(low, rootLength);
    HIGHSTRING = four(high, rootLength);
    // With capitals only, lower-case letters would have no digit, so both strings are raised.
    if ((FLAGS & StepUpperLetters) && !(FLAGS & StepLowerLetters)) {
        std::transform(LOWSTRING.begin(), LOWSTRING.end(), LOWSTRING.begin(), toUpper);
        std::transform(HIGHSTRING.begin(), HIGHSTRING.end(), HIGHSTRING.begin(), toUpper);
    }

    // A character's digit is its place among the sort characters; the search runs over the
    // whole blank-padded field, so a blank that is no sort character finds the padding.
    auto digit = [this](char32_t c) -> long {
        const auto p = SORTCHARACTERS.find(c);
        return p == std::u32string::npos ? 0 : long(p) + 1;
    };
    // Digit 0 stands for no character, so clipped trailing blanks add 0. With 26 sort characters
    // (base 27), a lone first character of digit 2 gives 2 × 27³ = 39366.
    const long base = SORTCHARACTERCOUNT + 1;
    const std::size_t lowLength = clip(LOWSTRING).size(), highLength4 = clip(HIGHSTRING).size();
    LOWVALUE = 0;
    HIGHVALUE = 0;
    for (std::size_t i = 0; i < kDigits; ++i) {
        LOWVALUE *= base;
        HIGHVALUE *= base;
        if (i < lowLength) LOWVALUE += digit(LOWSTRING[i]);
        if (i < highLength4) HIGHVALUE += digit(HIGHSTRING[i]);
    }
    // Integer division drops the remainder, so the formula's step 99 can fall short of HIGHVALUE;
    // STRINGSTEPNEXT returns HIGHSTRING for it directly.
    STEPVALUE = (HIGHVALUE - LOWVALUE) / 99;
    CURRENTSTEP = 0;
}

std::string StringSteps::STRINGSTEPNEXT() {
    // Counts on past 99 without a limit until the next setup.
    const long n = CURRENTSTEP++;
    std::u32string chars;
    if (n == 0) {
        chars = LOWSTRING;
    } else if (n == 99) {
        chars = HIGHSTRING;
    } else {
        const long base = SORTCHARACTERCOUNT + 1;
        long v = LOWVALUE + STEPVALUE * n;
        for (std::size_t i = 0; i < kDigits; ++i) {
            // Kept in 0..base−1 even when v is negative, which a negative step can make it.
            const long d = ((v % base) + base) % base;
            v = (v - d) / base;
            // A zero digit writes no character.
            if (d != 0) chars.insert(chars.begin(), SORTCHARACTERS[std::size_t(d - 1)]);
        }
        // Digits come out last first and go in front; after skipped zeros the characters close up,
        // and blanks fill the four places.
        chars.resize(kDigits, U' ');
    }
    return STRINGROOTLEN != 0 ? STRINGROOT + encode(chars) : encode(chars);
}

std::vector<std::string> scrollStops(long keyLength, long flags, int override, std::string_view low,
                                     std::string_view high) {
    StringSteps steps;
    steps.STRINGSTEPSETUP(keyLength, flags, override, low, high);
    std::vector<std::string> stops;
    stops.reserve(StringSteps::kStops);
    for (int i = 0; i < StringSteps::kStops; ++i) stops.push_back(steps.STRINGSTEPNEXT());
    return stops;
}

}  // namespace sh
