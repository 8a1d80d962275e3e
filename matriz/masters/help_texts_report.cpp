/*
 * Prints one help question and its answers through a band report layout. The constructor builds
 * the layout from printout() and gives it field() as the source of the "centre", "heading" and
 * "answer" values. open() takes the three files, reads the centre's name once and sets up a
 * question cursor and an answer cursor. readNext() walks the questions and, for the matching one,
 * steps through its answers by key. printRecord() wraps each answer and prints it in detail bands
 * of up to kMaxLines lines. close() drops both cursors before releasing the files, and
 * IMPRIMEAYUDA drives the whole sequence through the shared report runner.
 */
#include "matriz/masters/help_texts_report.h"

#include "matriz/masters/help_texts.h"
#include "records/ayuda.h"
#include "records/ayuda_cuerpo.h"
#include "records/centros.h"
#include "records/globals.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace matriz::help_texts {

namespace {

using namespace rt::report;

// kLine is the height of one printed answer line, and every detail band is sized in multiples of
// it.
constexpr Unit kLine = mm(4);
constexpr std::size_t kHeaderChars = 80;

// Band names run from "answer1" to "answer50", and printRecord picks the one matching a piece's
// line count. With n = 3 the band is 3 × 4 mm + 3 mm = 15 mm high and holds a 12 mm wrapped value
// placed 1 mm down.
std::string detailName(std::size_t lines) { return "answer" + std::to_string(lines); }

ReportDefinition printout() {
    const Font plain{"Arial", 9};
    ReportDefinition d;
    d.title = "AYUDA OPERATIVA SISTEMA TARVIO";
    // The page header is 32 mm tall: the centre's name on top, the fixed title, the "TEMA:" label
    // with the question's heading beside it, and a rule at 28 mm.
    d.pageHeader = {"header",
                    mm(32),
                    {BandItem::value({0, 0, mm(190), mm(5)}, "centre", {"Arial", 10, true}),
                     BandItem::label({0, mm(8), mm(190), mm(8)}, "AYUDA OPERATIVA SISTEMA TARVIO", {"Arial", 14, true},
                                     Align::Center),
                     BandItem::label({0, mm(20), mm(15), mm(5)}, "TEMA:", {"Arial", 10, true}),
                     BandItem::value({mm(16), mm(20), mm(174), mm(5)}, "heading", {"Arial", 10, true}),
                     BandItem::line(0, mm(28), mm(190), mm(28))}};
    // One detail per number of lines, so that an answer takes the height it needs.
    for (int n = 1; n <= HelpPrintout::kMaxLines; ++n)
        d.details.push_back(Band{detailName(std::size_t(n)),
                                 n * kLine + mm(3),
                                 {BandItem::value({0, mm(1), mm(190), n * kLine}, "answer", plain).wrapped()}});
    return d;
}

}  // namespace

// Splits the text at '\n' into paragraphs and drops a trailing '\r' from each. Each clipped
// paragraph is then broken greedily at the last blank that fits. An empty paragraph becomes an
// empty line, so blank lines inside an answer are kept.
std::vector<std::string> wrapLines(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `<=` lets an empty text, or one ending in '\n', still yield a last empty paragraph; the
    // check after each paragraph ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string_view rest = rt::clip(paragraph);
        if (rest.empty()) lines.emplace_back();
        while (!rest.empty()) {
            if (rt::charCount(rest) <= width) {
                lines.emplace_back(rest);
                break;
            }
            // This takes width + 1 characters so that a blank just past the width still counts as
            // a break point. With width 5, "hello world" gives the head "hello " and breaks after
            // "hello".
            const std::string_view head = rt::cut(rest, width + 1);
            std::size_t cutAt = head.rfind(' ');
            std::string_view line;
            // When no blank is found, or only one at the very start, the word is cut hard at the
            // width. Breaking at 0 would emit an empty line and make no progress.
            if (cutAt == std::string_view::npos || cutAt == 0) {
                line = rt::cut(rest, width);  // a word longer than the line
                cutAt = line.size();
            } else {
                line = rest.substr(0, cutAt);
            }
            lines.emplace_back(rt::clip(line));
            // The text resumes after the break, and the blanks there are skipped so the next line
            // does not start with them.
            rest = rest.substr(cutAt);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    // Blank lines at the end show nothing.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// layout_ is the last member, so the fields that field() reads are constructed before the layout
// that calls back into them.
HelpPrintout::HelpPrintout(long question)
    : question_(question), layout_(printout(), [this](std::string_view f) { return field(f); }) {}

// Any name other than the three bound by the layout goes to rt::report::unknownField.
std::string HelpPrintout::field(std::string_view name) const {
    if (name == "centre") return centre_;
    if (name == "heading") return heading_;
    if (name == "answer") return piece_;
    rt::report::unknownField(name);
}

// Must run before readNext. The centre is looked up by GLO::Cuenta; when it is not found, the
// header's centre text is empty, otherwise the name is cut to 80 characters.
void HelpPrintout::open() {
    auto& questions = files_.take(rt::fileOf(rec::Ayuda()));
    auto& answers = files_.take(rt::fileOf(rec::AyudaCuerpo()));
    auto& centres = files_.take(rt::fileOf(rec::Centros()));
    const auto& CEN = rec::Centros();
    rt::FileCursor centre(centres);
    centre.rec().set(CEN.CODIGOCENTRO, GLO::Cuenta);
    centre_ = centre.get(CEN.KeyCodigo) == 0 ? std::string(rt::cut(centre.rec().getString(CEN.NOMBREEST), kHeaderChars))
                                             : std::string();
    questions_.emplace(questions);
    questions_->setOrder();
    answers_.emplace(answers);
}

long HelpPrintout::recordCount() { return long(rt::fileOf(rec::Ayuda()).records()); }

void HelpPrintout::quickScan(bool on) {
    (void)rt::fileOf(rec::Ayuda()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");  // a hint: always accepted
}

// inAnswers_ means the answer cursor is inside the current question's answers. Each call returns
// at the next answer whose ORDEN equals question_. When the answers run out or reach another
// ORDEN, the scan of the questions resumes. The call returns false once the questions end.
bool HelpPrintout::readNext() {
    const auto& AYU = rec::Ayuda();
    const auto& AYU1 = rec::AyudaCuerpo();
    for (;;) {
        if (inAnswers_) {
            if (answers_->next() == 0 && answers_->rec().getLong(AYU1.ORDEN) == question_) return true;
            inAnswers_ = false;
        }
        if (questions_->next() != 0) return false;
        // Questions with another number are skipped. Each matching question restarts its answers
        // from the first one with that number.
        if (questions_->rec().getLong(AYU.ORDEN) != question_) continue;
        heading_ = questions_->rec().getString(AYU.CABEZAL);
        // Clearing the record and then setting only ORDEN positions the key, so the next next()
        // yields the first answer of this question.
        answers_->rec().clear();
        answers_->rec().set(AYU1.ORDEN, question_);
        answers_->setFromRecord(AYU1.KeyOrden);
        inAnswers_ = true;
    }
}

void HelpPrintout::printRecord() {
    std::vector<std::string> lines = wrapLines(answers_->rec().getString(rec::AyudaCuerpo().DESCRIPCION), kLineChars);
    // An empty answer still prints one blank detail.
    if (lines.empty()) lines.emplace_back();
    // The lines go out in chunks of at most kMaxLines. For example, 120 lines print as 50, 50 and
    // 20 lines, through the bands answer50, answer50 and answer20.
    for (std::size_t from = 0; from < lines.size(); from += kMaxLines) {
        const std::size_t to = std::min(lines.size(), from + kMaxLines);
        piece_.clear();
        for (std::size_t i = from; i < to; ++i) piece_ += (i > from ? "\n" : "") + lines[i];
        layout_.printDetail(detailName(to - from));
    }
}

// The cursors are reset before the files they read are released.
void HelpPrintout::close() {
    answers_.reset();
    questions_.reset();
    files_.release();
}

}  // namespace matriz::help_texts

namespace matriz {

void IMPRIMEAYUDA(long ORDEN) {
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "Vista Previa", "Desea efectuar una vista Previa del reporte ?");
    help_texts::HelpPrintout report(ORDEN);
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

}  // namespace matriz
