/*
 * Keeps the coverage code of the selection window and decides what a typed or looked-up code
 * becomes. A typed code is checked against the Mutuales file. An unknown code falls back to the
 * lookup, which reads its answer back from the Mutuales record buffer. The shown name is then
 * refreshed from the final code.
 */
#include "matriz/sessions/coverage_prompt.h"

#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"

namespace matriz::sessions::coverage_prompt {

namespace {

// The coverage's name, or nullopt when the code is no coverage.
std::optional<std::string> coverageName(long code) {
    const auto& MUT = rec::Mutuales();
    rt::FileCursor c(rt::fileOf(MUT));
    c.rec().set(MUT.CODIGO, code);
    // A nonzero result from get means no coverage has this code, so the caller gets nullopt rather
    // than an empty name.
    if (c.get(MUT.KeyCodigoMutual) != 0) return std::nullopt;
    return std::string(rt::clip(c.rec().getString(MUT.NOMBRE)));
}

}  // namespace

CoveragePrompt::CoveragePrompt(long code, std::function<void()> picker) : code_(code), picker_(std::move(picker)) {}

bool CoveragePrompt::pick() {
    const auto& MUT = rec::Mutuales();
    // Seeds the shared Mutuales buffer with the current code before the picker runs; on completion
    // the picked code is read back from that same buffer.
    rt::fileOf(MUT).rec().set(MUT.CODIGO, code_);
    GlobalRequest = glo::SelectRecord;
    picker_();
    if (GlobalResponse != glo::RequestCompleted) return false;
    code_ = rt::fileOf(MUT).rec().getLong(MUT.CODIGO);
    return true;
}

void CoveragePrompt::describe() {
    // Code 0 never touches the file and leaves the name hidden.
    const auto name = code_ != 0 ? coverageName(code_) : std::nullopt;
    nameShown_ = name.has_value();
    name_ = name.value_or(std::string());
}

bool CoveragePrompt::accepted(long typed) {
    code_ = typed;
    // Example: typed 0 is taken at once. Typed 12 with no coverage 12 opens the lookup; cancelling
    // it returns false with code_ left at 12 and the old name unchanged.
    if (code_ != 0 && !coverageName(code_) && !pick()) return false;
    describe();
    return true;
}

void CoveragePrompt::lookup() {
    pick();
    describe();
}

bool CoveragePrompt::proceed() {
    if (code_ != 0) return true;
    rt::beep();
    rt::setButtonCaptions(",SI,NO,,,,,");
    const int answer =
        rt::message(kAllCoverages, kAllCoveragesTitle, rt::Icon::Information, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    // Any answer other than No, not just Yes, counts as agreeing to print every coverage.
    return answer != rt::ButtonNo;
}

}  // namespace matriz::sessions::coverage_prompt
