/*
 * Writes the exchange file through a QSaveFile, which writes beside the target until commit. The
 * expected order is construct, check opened(), write title() and line() calls, then publish().
 * line() checks every field with fitsTheFile before anything goes through write(), which adds
 * Latin-1 text and CR LF. A failed write sets broken_, so publish() then refuses to commit, and
 * the destructor cancels any file that was never published.
 */
#include "factura/pami_file/exchange_file.h"

#include <QSaveFile>

#include "factura/pami_file/exchange_values.h"

namespace factura::pami_file {

namespace {
// Shared by every ExchangeFile: after failLine(3), the third write from then on fails.
int linesBeforeFault = 0;  // 0: no fault asked for

constexpr const char* kNotCreated = "no se pudo crear el archivo";
constexpr const char* kNotWritten = "falló la escritura en el disco";
constexpr const char* kNotReplaced = "otro puesto puede estar usándolo";
}  // namespace

void ExchangeFile::failLine(int nth) { linesBeforeFault = nth; }

ExchangeFile::ExchangeFile(const std::filesystem::path& folder) : target_(folder / kExchangeFileName) {
    file_ = std::make_unique<QSaveFile>(QString::fromStdString(target_.string()));
    // Never fall back to writing the target itself: a half file would stand under its name.
    file_->setDirectWriteFallback(false);
    if (!file_->open(QIODevice::WriteOnly)) {
        file_.reset();
        // A file already there that cannot be written over is one another station may hold.
        std::error_code ec;
        cause_ = std::filesystem::exists(target_, ec) ? kNotReplaced : kNotCreated;
    }
}

ExchangeFile::~ExchangeFile() {
    if (file_) file_->cancelWriting();
}

bool ExchangeFile::opened() const { return file_ != nullptr; }

ExchangeFile::Added ExchangeFile::write(const std::string& text) {
    if (!file_) return Added::Failed;
    const std::string bytes = latin1(text) + "\r\n";
    // The counter is decremented only while it is positive, so 0 stays 0 and never faults.
    const bool faulted = linesBeforeFault > 0 && --linesBeforeFault == 0;
    if (faulted || file_->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        broken_ = true;
        cause_ = kNotWritten;
        return Added::Failed;
    }
    return Added::Done;
}

ExchangeFile::Added ExchangeFile::title(std::string_view name) { return write(std::string(name)); }

ExchangeFile::Added ExchangeFile::line(const std::vector<std::string>& fields) {
    // Reset so that a line that passes reports 0.
    refusedField_ = 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!fitsTheFile(fields[i])) {
            refusedField_ = int(i + 1);
            return Added::Refused;
        }
    return write(joined(fields));
}

bool ExchangeFile::publish() {
    // One failed write keeps the file out of place, even if later writes succeeded.
    if (!file_ || broken_) return false;
    const bool done = file_->commit();
    if (!done) cause_ = file_->error() == QFileDevice::RenameError ? kNotReplaced : kNotWritten;
    // Dropped after commit so the destructor does not cancel a published file.
    file_.reset();
    return done;
}

}  // namespace factura::pami_file
