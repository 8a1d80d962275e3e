#include "runtime/report/text_lines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace rt::report {

namespace {

// The length in bytes of the UTF-8 character that starts at `p`.
std::size_t charLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

void breakParagraph(std::string_view text, Unit width, const Font& font, const TextMeasure& measure,
                    std::vector<std::string>& out) {
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        // Words are separated by blanks; a run of them, or the blanks a fixed-width field
        // pads with, breaks like one.
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(i, end - i);
        const std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(tried, font) <= width) {
            line = tried;
            i = end;
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
            continue;
        }
        // A word wider than the line: as many characters as fit, at least one.
        std::size_t cut = 0;
        while (cut < word.size()) {
            const std::size_t next = cut + charLength(static_cast<unsigned char>(word[cut]));
            if (cut > 0 && measure(word.substr(0, next), font) > width) break;
            cut = next;
        }
        out.emplace_back(word.substr(0, cut));
        i += cut;
    }
    if (!line.empty()) out.push_back(line);
}

}  // namespace

Unit measureText(std::string_view text, const Font& font) {
    // A device of 254 dots per inch: one dot is one report unit.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        return image;
    }();
    QFont q(QString::fromStdString(font.family));
    q.setPointSizeF(font.size);
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(q, &device);
    return static_cast<Unit>(metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))) + 0.999);
}

std::vector<std::string> breakLines(std::string_view text, Unit width, const Font& font, const TextMeasure& measure) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view paragraph = text.substr(start, nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        const std::size_t before = out.size();
        breakParagraph(paragraph, width, font, measure, out);
        if (out.size() == before && nl < text.size()) out.emplace_back();  // an empty line kept
        start = nl + 1;
    }
    return out;
}

}  // namespace rt::report
