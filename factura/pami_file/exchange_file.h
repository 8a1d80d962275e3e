#pragma once
// The exchange file "DatFact.txt" of the data folder as it is written: one line per
// record, fields joined by ";", Latin-1 text, CR LF at each line's end. A run writes into
// a file of its own beside it and only a finished run puts it in place under the file's
// name; a run that failed leaves nothing behind (no patient's data in a half file).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSaveFile;

namespace factura::pami_file {

inline constexpr const char* kExchangeFileName = "DatFact.txt";

class ExchangeFile {
public:
    // Starts the run's own file in `folder`; see opened().
    explicit ExchangeFile(const std::filesystem::path& folder);
    ~ExchangeFile();  // a file not published is removed
    ExchangeFile(const ExchangeFile&) = delete;
    ExchangeFile& operator=(const ExchangeFile&) = delete;

    bool opened() const;
    std::filesystem::path target() const { return target_; }

    enum class Added { Done, Refused, Failed };
    // A title line.
    Added title(std::string_view name);
    // A data line. Refused, and nothing written, when a value holds ";", a line break or
    // a character outside Latin-1; refusedField() is then its number (from 1).
    Added line(const std::vector<std::string>& fields);
    int refusedField() const { return refusedField_; }

    // Puts the finished file in place of "DatFact.txt" in one step; false when it cannot
    // (the folder is not writable, another station holds the old file).
    bool publish();

    // Why the file is not in place, as the clerk is told it; empty while nothing failed.
    const std::string& cause() const { return cause_; }

    // Tests: the nth line from now fails as a write that did not reach the disk.
    static void failLine(int nth);

private:
    Added write(const std::string& text);

    std::filesystem::path target_;
    std::unique_ptr<QSaveFile> file_;
    int refusedField_ = 0;
    bool broken_ = false;
    std::string cause_;
};

}  // namespace factura::pami_file
