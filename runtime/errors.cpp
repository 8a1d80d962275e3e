/*
 * Keeps one error state per thread. The setters overwrite it, currentError and errorCode read it,
 * and clearError and restoreError reset it or put the whole of it back. A disk-full error carries
 * its own text in fileText. untoldReason hands that text out at most once after each
 * setDiskFullError, tracked by the thread's told flag.
 */
#include "runtime/errors.h"

namespace rt {

namespace {
thread_local ErrorState current;
// Whether the current full disk was told to the clerk already.
thread_local bool told = false;

// Whether `text` shows the number `code` on its own (not inside a longer number).
bool shows(std::string_view text, int code) {
    // Tries every occurrence of the code's digits and accepts one with no digit on either side;
    // with code 90, "error 190" fails and "error 90." matches.
    const std::string number = std::to_string(code);
    for (size_t at = text.find(number); at != std::string_view::npos; at = text.find(number, at + 1)) {
        const size_t after = at + number.size();
        const auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
        if ((at == 0 || !digit(at - 1)) && (after == text.size() || !digit(after))) return true;
    }
    return false;
}
}  // namespace

std::string errorText(int code) {
    switch (code) {
    // Code 0 has no text; any code not listed reads as the unknown-error text.
    case 0: return "";
    case 2: return "File Not Found";
    case 3: return "Path Not Found";
    case 4: return "Too Many Open Files";
    case 5: return "Access Denied";
    case 8: return "Insufficient Memory";
    case 30: return "Entry Not Found";
    case 32: return "File Is Already Locked";
    case 33: return "Record Not Available";
    case 35: return "Record Not Found";
    case 36: return "Invalid Data File";
    case 37: return "File Not Open";
    case 38: return "Invalid Key File";
    case 40: return "Creates Duplicate Key";
    case 43: return "Record Is Already Held";
    case 45: return "Invalid Filename";
    case 46: return "Key Files Must Be Rebuilt";
    case 47: return "Invalid Record Declaration";
    case 48: return "Unable To Log Transaction";
    case 52: return "File Already Open";
    case 54: return "No Create Attribute";
    case 56: return "LOGOUT Already Active";
    case 63: return "Exclusive Access Required";
    case 64: return "Sharing Violation";
    case 80: return "Function Not Supported";
    case 89: return "Record Changed By Another Station";
    case 90: return "File System Error";
    case 91: return "No Logout Active";
    default: return "Unknown Error Posted";
    }
}

const ErrorState& currentError() { return current; }
int errorCode() { return current.code; }

void setError(int code) { setError(code, errorText(code)); }

void setError(int code, std::string_view text) {
    current.code = code;
    current.text = std::string(text);
    current.fileCode = 0;
    current.fileText.clear();
}

void setFileError(int driverCode, std::string_view driverText) {
    current.code = FileSystemError;
    current.text = errorText(FileSystemError);
    current.fileCode = driverCode;
    current.fileText = std::string(driverText);
}

void setDiskFullError(int driverCode, std::string_view where) {
    // setFileError fills code 90 and the driver's fields; the flag and told are set after it, so
    // each new full disk is told afresh.
    setFileError(driverCode, diskFullText(where));
    current.diskFull = true;
    told = false;
}

std::string diskFullText(std::string_view where) {
    return "No hay espacio en el disco para escribir en " + std::string(where) +
           " ... libere espacio y repita el proceso";
}

std::string untoldReason(std::string_view message) {
    // Nothing to add unless a full disk is pending and not yet told.
    if (!current.diskFull || told) return {};
    // A message that already holds the disk-full text counts as telling it.
    if (message.find(current.fileText) != std::string_view::npos) {
        told = true;
        return {};
    }
    // A message not showing the current code concerns another error: told stays false, so a later
    // message can still carry the reason.
    if (!shows(message, current.code)) return {};
    told = true;
    return current.fileText;
}

void clearError() {
    // Every read that succeeds clears: most find nothing to clear.
    if (current.code == 0 && current.fileCode == 0 && !current.diskFull && current.text.empty() &&
        current.fileText.empty())
        return;
    current = ErrorState{};
}

void restoreError(const ErrorState& kept) { current = kept; }

}  // namespace rt
