/*
 * Reads a notice file in slices for a progress window, and turns the lines read into a report.
 * NoticeReader counts bytes read against the file size so a percentage can be shown. NoticeLoad
 * wraps it with the standard warnings for a file that cannot be opened, is empty, or whose load is
 * being cancelled. Callers run start, then tick until it returns false, and may call cancel in
 * between.
 */
#include "shell/updates/notice.h"

#include <algorithm>

#include "runtime/ini/ini_file.h"
#include "runtime/messages/buttons.h"
#include "runtime/report/band_layout.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/warnings/standard_warning.h"

namespace sh {

namespace fs = std::filesystem;

NoticeReader::Opened NoticeReader::open() {
    std::error_code ec;
    in_.open(file_, std::ios::binary);
    if (!in_) return Opened::CannotOpen;
    // A size that cannot be taken counts as a file that cannot be opened, and the stream is closed
    // again.
    size_ = fs::file_size(file_, ec);
    if (ec) {
        in_.close();
        return Opened::CannotOpen;
    }
    if (size_ == 0) {
        in_.close();
        return Opened::Empty;
    }
    // Resets the counters so a reader can be opened again.
    read_ = 0;
    atEnd_ = false;
    return Opened::Ready;
}

bool NoticeReader::readSlice(std::vector<std::string>& lines, std::size_t slice) {
    std::size_t inSlice = 0;
    std::string line;
    while (!atEnd_ && inSlice < slice) {
        if (!std::getline(in_, line)) {
            atEnd_ = true;
            break;
        }
        // Adds back the newline that getline dropped, unless the line ended the file without one.
        // For example, "ab\r\n" counts 3 + 1 = 4 bytes, so read_ reaches size_ exactly at the end.
        // A line is counted whole even when it crosses the slice, so a slice may exceed its byte
        // target.
        const std::size_t taken = line.size() + (in_.eof() ? 0 : 1);
        inSlice += taken;
        read_ += taken;
        // The carriage return is stripped only after it was counted, so the byte total still
        // matches the file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The maker writes its notices in the Windows code page.
        lines.push_back(std::string(rt::cut(rt::ini::toUtf8(line), kNoticeLineChars)));
        if (in_.eof()) atEnd_ = true;
    }
    return !atEnd_;
}

int NoticeReader::percent() const {
    if (size_ == 0) return 0;
    // Caps the result at 100; for example, 5000 bytes read of 20000 gives 25.
    return int(std::min<std::uintmax_t>(read_ * 100 / size_, 100));
}

std::string NoticeLoad::fileName() const { return reader_.file().filename().string(); }

bool NoticeLoad::start() {
    lines_.clear();
    enabled_ = true;
    switch (reader_.open()) {
    case NoticeReader::Opened::Ready: return true;
    case NoticeReader::Opened::CannotOpen:
        enabled_ = false;
        sh::STANDARDWARNING(26, fileName());
        return false;
    case NoticeReader::Opened::Empty:
        enabled_ = false;
        sh::STANDARDWARNING(28, fileName());
        return false;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

bool NoticeLoad::tick() {
    if (reader_.readSlice(lines_)) return true;
    reader_.close();
    return false;
}

bool NoticeLoad::cancel() {
    // Any answer but OK keeps the load running.
    if (sh::STANDARDWARNING(27, fileName()) != rt::ButtonOk) return false;
    reader_.close();
    return true;
}

std::string NoticeLoad::percentText() const { return rt::format(percent(), "@N3") + "% Completed"; }

rt::report::Document noticeReport(const std::vector<std::string>& lines) {
    using namespace rt::report;
    ReportDefinition d;
    d.title = "Aviso";
    const Font fixed{"Courier New", 9};
    d.details = {{"linea", mm(4.5), {BandItem::value({0, 0, mm(190), mm(4.5)}, "linea", fixed)}}};
    const std::string* current = nullptr;
    // Every field name receives the line being printed; current points at the loop's line while
    // printDetail runs.
    BandLayout layout(d, [&](std::string_view) { return current ? *current : std::string(); });
    for (const auto& line : lines) {
        current = &line;
        layout.printDetail();
    }
    return layout.finish();
}

}  // namespace sh
