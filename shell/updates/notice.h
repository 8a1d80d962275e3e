#pragma once
// The notice viewer's reading of the notice copy: the list fills in slices of at least
// 20000 bytes per timer tick behind a progress window, so that a long notice neither
// freezes the window nor holds the user without a way out. And the notice report: one
// line of the list per detail, in a fixed-pitch face.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/report/document.h"

namespace sh {

inline constexpr std::size_t kNoticeSlice = 20000;
inline constexpr std::size_t kNoticeLineChars = 255;

class NoticeReader {
public:
    enum class Opened { Ready, CannotOpen, Empty };

    explicit NoticeReader(std::filesystem::path file) : file_(std::move(file)) {}

    // Opens the file and takes its size; an empty file is closed again.
    Opened open();
    // Reads lines until at least `slice` bytes were read or the file ends; each line,
    // in UTF-8 and cut to 255 characters, is appended to `lines`. True while more remain.
    bool readSlice(std::vector<std::string>& lines, std::size_t slice = kNoticeSlice);
    // Bytes read so far as a whole percentage of the size, never above 100.
    int percent() const;
    bool atEnd() const { return atEnd_; }
    void close() { in_.close(); }

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ifstream in_;
    std::uintmax_t size_ = 0;
    std::uintmax_t read_ = 0;
    bool atEnd_ = false;
};

// VERAVISO's load of the notice: the warnings of a file that cannot be read or is empty,
// the slices, the percent line and the cancel button's question.
class NoticeLoad {
public:
    explicit NoticeLoad(std::filesystem::path file) : reader_(std::move(file)) {}

    // Empties the list and opens the file. False, after warning 26 (cannot open) or 28
    // (empty), when there is nothing to read; the list is then disabled.
    bool start();
    // One tick of the progress window: reads a slice. True while more remain; at the end
    // the file is closed.
    bool tick();
    // The progress window's "Cancelar": warning 27; true when the user confirmed, which
    // ends the load and keeps the lines read so far.
    bool cancel();

    const std::vector<std::string>& lines() const { return lines_; }
    bool listEnabled() const { return enabled_; }
    int percent() const { return reader_.percent(); }
    // The percentage as the progress window shows it: "@N3" and "% Completed".
    std::string percentText() const;

private:
    std::string fileName() const;

    NoticeReader reader_;
    std::vector<std::string> lines_;
    bool enabled_ = true;
};

// The notice report's pages: one detail per entry, in list order. An empty list gives a
// document without pages.
rt::report::Document noticeReport(const std::vector<std::string>& lines);

}  // namespace sh
