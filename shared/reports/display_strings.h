#pragma once
// The report text set: the preview question, the progress window and the notices every
// report shows, read from section "DISPLAY STRINGS 2.0" of an INI file so that an
// installer may translate them.
#include <array>
#include <string>
#include <string_view>

namespace sh {

struct DisplayStrings {
    std::string ProgWinTitlePrvw;
    std::string ProgWinTitlePrnt;
    std::string ProgWinPctText;
    std::string ProgWinRecText;
    std::string ProgWinUsrText;
    std::string PrinterDlgTitle;
    std::string AskPrvwDialogTitle;
    std::string AskPrvwDialogText;
    std::string CancelAreYouSureTitle;
    std::string CancelAreYouSureText;
    std::string CancelPrvwPartialTitle;
    std::string CancelPrvwPartialText;
    std::string NoDfltPrtrTitle;
    std::string NoDfltPrtrText;
    std::string NothingToPrvwTitle;
    std::string NothingToPrvwText;
    std::string NothingToPrntTitle;
    std::string NothingToPrntText;
    std::string AsciiOutTitle;
    std::string AsciiOutMasks;
    std::string DynLblErrTitle;
    std::string DynLblErrText1;
    std::string DynLblErrText2;
};

inline constexpr std::string_view kDisplayStringsSection = "DISPLAY STRINGS 2.0";

// One text of the set: its INI key, its width (terminator included, so a text holds one
// character less) and its built-in default; no default where the calling report gives it.
struct DisplayStringKey {
    std::string_view key;
    int width;
    const char* fallback;
    std::string DisplayStrings::*text;
};

// The 23 keys in the order they are read.
const std::array<DisplayStringKey, 23>& displayStringKeys();

// The set as read from `iniFile` (blank: WIN.INI), with the caller's progress text and
// preview question as the defaults of ProgWinUsrText, AskPrvwDialogTitle and
// AskPrvwDialogText.
DisplayStrings loadDisplayStrings(std::string_view iniFile, std::string_view progressText,
                                  std::string_view questionTitle, std::string_view question);

// Loads the library's one set, which every report reloads before it runs.
void LOADDISPLAYSTRINGS(std::string_view iniFile, std::string_view progressText, std::string_view questionTitle,
                        std::string_view question);
// A copy of the library's set as the last load left it. Each run works on its own copy,
// so a load on another thread never changes the texts of a report under way.
DisplayStrings displayStrings();

}  // namespace sh
