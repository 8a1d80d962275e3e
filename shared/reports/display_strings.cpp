/*
 * Builds the report text set. Each of the 23 keys is read from the INI section, with either its
 * built-in default or the caller's, and then cut to its width less one, counted in UTF-8
 * characters. The library keeps one set behind a mutex: LOADDISPLAYSTRINGS reads a new set outside
 * the lock and moves it in, and displayStrings hands out a copy under the same lock.
 */
#include "shared/reports/display_strings.h"

#include <mutex>

#include "runtime/ini/ini.h"

namespace sh {

namespace {

// At most `chars` characters of UTF-8 `text`: the texts were one byte per character.
std::string cut(std::string text, std::size_t chars) {
    // Only lead bytes are counted, and continuation bytes (10xxxxxx) are skipped, so the cut
    // always falls on a character boundary. Example: cut("añob", 2) has bytes a, C3, B1, o, b.
    // Count goes 0 to 1 at a and 1 to 2 at C3, B1 is skipped, and at o count equals 2, so the
    // string is resized to 3 bytes: "añ". A text of at most `chars` characters is returned whole.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == chars) {
            text.resize(i);
            break;
        }
    }
    return text;
}

std::string trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

std::mutex& setMutex() {
    static std::mutex m;
    return m;
}

DisplayStrings& librarySet() {
    static DisplayStrings set;
    return set;
}

}  // namespace

const std::array<DisplayStringKey, 23>& displayStringKeys() {
    using D = DisplayStrings;
    // Widths include the terminator, so 64 keeps 63 characters, 128 keeps 127 and 255 keeps 254.
    // The three entries with a null default take the caller's texts.
    static const std::array<DisplayStringKey, 23> keys{{
        {"ProgWinTitlePrvw", 64, "Generating Report", &D::ProgWinTitlePrvw},
        {"ProgWinTitlePrnt", 64, "Printing Report", &D::ProgWinTitlePrnt},
        {"ProgWinPctText", 64, "% Completed", &D::ProgWinPctText},
        {"ProgWinRecText", 64, "Records Read", &D::ProgWinRecText},
        {"ProgWinUsrText", 64, nullptr, &D::ProgWinUsrText},
        {"PrinterDlgTitle", 64, "Report Destination", &D::PrinterDlgTitle},
        {"AskPrvwDialogTitle", 64, nullptr, &D::AskPrvwDialogTitle},
        {"AskPrvwDialogText", 64, nullptr, &D::AskPrvwDialogText},
        {"CancelAreYouSureTitle", 64, "Question", &D::CancelAreYouSureTitle},
        {"CancelAreYouSureText", 64, "Are you sure you want to CANCEL this Report?", &D::CancelAreYouSureText},
        {"CancelPrvwPartialTitle", 64, "Question", &D::CancelPrvwPartialTitle},
        {"CancelPrvwPartialText", 128, "Report Cancellation Requested!||Preview Report generated so far?",
         &D::CancelPrvwPartialText},
        {"NoDfltPrtrTitle", 64, "WARNING!", &D::NoDfltPrtrTitle},
        {"NoDfltPrtrText", 255,
         "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at "
         "all)|without a Default printer assigned.||Use CONTROL PANEL (PRINTERS) to set "
         "a|printer as your Default.||Continue with report anyway?",
         &D::NoDfltPrtrText},
        {"NothingToPrvwTitle", 64, "NOTE...", &D::NothingToPrvwTitle},
        {"NothingToPrvwText", 64, "Nothing to Preview.", &D::NothingToPrvwText},
        {"NothingToPrntTitle", 64, "NOTE...", &D::NothingToPrntTitle},
        {"NothingToPrntText", 64, "Nothing to Print.", &D::NothingToPrntText},
        {"AsciiOutTitle", 64, "Save to what Filename?", &D::AsciiOutTitle},
        {"AsciiOutMasks", 64, "Text|*.TXT|All Files|*.*", &D::AsciiOutMasks},
        {"DynLblErrTitle", 64, "Problem!", &D::DynLblErrTitle},
        {"DynLblErrText1", 64, "Sorry!||", &D::DynLblErrText1},
        {"DynLblErrText2", 64, "||Does not support paper type:", &D::DynLblErrText2},
    }};
    return keys;
}

DisplayStrings loadDisplayStrings(std::string_view iniFile, std::string_view progressText,
                                  std::string_view questionTitle, std::string_view question) {
    // The file name is trimmed on the right and limited to 63 characters before it is used for
    // every read.
    const std::string file = cut(trimRight(iniFile), 63);
    DisplayStrings set;
    for (const DisplayStringKey& k : displayStringKeys()) {
        // A built-in default wins. Otherwise ProgWinUsrText takes progressText and
        // AskPrvwDialogTitle takes questionTitle; the only other null entry, AskPrvwDialogText,
        // takes question.
        std::string_view fallback = k.fallback                                      ? std::string_view(k.fallback)
                                    : k.text == &DisplayStrings::ProgWinUsrText     ? progressText
                                    : k.text == &DisplayStrings::AskPrvwDialogTitle ? questionTitle
                                                                                    : question;
        // The cut applies to the default as well as to a read value, e.g. a long NoDfltPrtrText
        // ends at 254 characters.
        set.*k.text =
            cut(rt::ini::read(file, kDisplayStringsSection, k.key, fallback), static_cast<std::size_t>(k.width - 1));
    }
    return set;
}

void LOADDISPLAYSTRINGS(std::string_view iniFile, std::string_view progressText, std::string_view questionTitle,
                        std::string_view question) {
    // The INI reads happen before the lock, so a displayStrings call during them waits only for
    // the move and gets the previous set.
    DisplayStrings set = loadDisplayStrings(iniFile, progressText, questionTitle, question);
    std::lock_guard lock(setMutex());
    librarySet() = std::move(set);
}

DisplayStrings displayStrings() {
    std::lock_guard lock(setMutex());
    // The copy is taken under the lock, so a caller never sees a set that a concurrent load is
    // halfway through assigning.
    return librarySet();
}

}  // namespace sh
