#include "factura/exports/archive_rows.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <set>
#include <vector>

#include "records/hclinicas.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/stored_values.h"

namespace factura::exports {

namespace fs = std::filesystem;

std::optional<std::string> memberRefusal(const rt::FileDef& def, const fs::path& file, const std::string& member) {
    const auto unfit = rt::firstUnfitValue(file, def.decl());
    if (!unfit) return std::nullopt;
    if (unfit->row == 0) return member + ": " + unfit->why;
    return member + ", fila " + std::to_string(unfit->row) + ", campo " + unfit->field + ": " + unfit->why;
}

MemberRows::MemberRows(const rt::FileDef& def, fs::path file)
    // A reading of its own: the process-wide buffer of the copy may be staged elsewhere.
    : file_(std::make_unique<rt::DataFile>(rt::fileOf(def).storage(), def.decl())) {
    file_->setStandalone(file);
}

MemberRows::~MemberRows() {
    if (file_->isOpen()) (void)file_->close();
}

bool MemberRows::open() {
    if (file_->open(rt::ReadOnlyDenyNone) != 0) {
        const auto& e = rt::currentError();
        why_ = "no se puede abrir como tabla " + file_->decl().name + ": " +
               (e.code == rt::FileSystemError ? e.fileText : e.text);
        return false;
    }
    file_->setOrder();
    return true;
}

bool MemberRows::next(std::vector<rt::Record>& batch, size_t most) {
    batch.clear();
    if (!file_->isOpen() || failed_) return false;
    // Rows read back to back: a write between two reads would make the cursor read again.
    while (batch.size() < most) {
        const int rc = file_->next();
        if (rc != 0) {
            failed_ = rc != rt::RecordNotAvailable;  // the end of the file is no failure
            break;
        }
        batch.emplace_back(file_->decl());
        batch.back().copyValues(file_->rec());
    }
    return !batch.empty() && !failed_;
}

void keepFirstHistoryText(rt::Record& history) {
    const auto& H = rec::HClinicas();
    for (rt::Fld memo : {H.INFORME2, H.INFORME3, H.INFORME4, H.INFORME5, H.INFORME6, H.INFORME7, H.INFORME8, H.INFORME9,
                         H.INFORME10, H.INFORME11, H.INFORME12, H.INFORME13, H.INFORME14, H.INFORME15})
        history.set(memo, "");
}

namespace {

constexpr const char* kReading = ".lectura";

fs::path lockOf(const fs::path& run) { return fs::path(run.string() + ".lock"); }

}  // namespace

ExtractFolder::ExtractFolder(const fs::path& base) : base_(base / kReading) {
    removeLeftovers(base);
    static std::atomic<int> runs{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = base_ / (std::to_string(::getpid()) + "-" + std::to_string(++runs) + "-" + std::to_string(stamp));
    std::error_code ec;
    made_ = fs::create_directories(base_, ec) || fs::is_directory(base_, ec);
    // Taken before the folder exists: a folder without a held lock is a dead run's.
    alive_ = std::make_unique<rt::LockFile>(lockOf(path_));
    if (made_) (void)alive_->lock(true);
}

ExtractFolder::~ExtractFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::remove(lockOf(path_), ec);
    alive_.reset();
    fs::remove(base_, ec);  // only when no other run is using it
}

void ExtractFolder::removeLeftovers(const fs::path& base) {
    const fs::path reading = base / kReading;
    std::error_code ec;
    // A run's folder, its lock, or both: a run killed while making or removing them
    // leaves either.
    std::set<fs::path> runs;
    for (fs::directory_iterator it(reading, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path run = it->path();
        if (run.extension() == ".lock") run.replace_extension();
        runs.insert(run);
    }
    for (const fs::path& run : runs) {
        rt::LockFile lock(lockOf(run));
        if (!lock.lock(true)) continue;  // alive, or no lock can tell: left alone
        fs::remove_all(run, ec);
        fs::remove(lockOf(run), ec);
    }
    fs::remove(reading, ec);  // only when nothing else is left in it
}

}  // namespace factura::exports
