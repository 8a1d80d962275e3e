#pragma once
// What the start-up learns from the data once the centre is chosen: the installed update,
// the authorisation warning and the centre's options.
#include <filesystem>
#include <optional>
#include <string>

namespace sh {

// The largest update number over the whole update log, in record order; 0 when empty.
long installedUpdateNumber();

// The warning for an authorisation that expired before `today`; none for a date of 0 or
// of today or later.
std::optional<std::string> authorisationWarning(long expiry, long today);
// Sounds the beep and shows it, titled "ATENCIÓN !!!"; the start-up goes on after it.
void showAuthorisationWarning(const std::string& text);

// The centre's options row (code 1 and the centre) as the start-up uses it.
struct CentreOptions {
    bool found = false;
    std::string accountingPath;       // for GLO:PathSCont, trailing blanks removed
    std::filesystem::path wallpaper;  // the row's picture, or the data folder's "Cascada.jpg"
    bool showTips = false;            // the tips switch equals 1
};
CentreOptions readCentreOptions(short cuenta, const std::filesystem::path& dataFolder);

}  // namespace sh
