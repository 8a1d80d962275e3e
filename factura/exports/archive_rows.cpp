#include "factura/exports/archive_rows.h"

#include <atomic>
#include <chrono>
#include <unistd.h>

#include "records/hclinicas.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"

namespace factura::exports {

namespace fs = std::filesystem;

bool readMemberRows(const rt::FileDef& def, const fs::path& file, std::vector<rt::Record>& rows) {
    rows.clear();
    // A reading of its own: the process-wide buffer of the copy may be staged elsewhere.
    rt::DataFile f(rt::fileOf(def).storage(), def.decl());
    f.setStandalone(file);
    if (f.open(rt::ReadOnlyDenyNone) != 0) return false;
    f.setOrder();
    int rc;
    while ((rc = f.next()) == 0) {
        rows.emplace_back(def.decl());
        rows.back().copyValues(f.rec());
    }
    (void)f.close();
    return rc == rt::RecordNotAvailable;  // the end of the file, not a read error
}

void keepFirstHistoryText(rt::Record& history) {
    const auto& H = rec::HClinicas();
    for (rt::Fld memo : {H.INFORME2, H.INFORME3, H.INFORME4, H.INFORME5, H.INFORME6, H.INFORME7, H.INFORME8, H.INFORME9,
                         H.INFORME10, H.INFORME11, H.INFORME12, H.INFORME13, H.INFORME14, H.INFORME15})
        history.set(memo, "");
}

ExtractFolder::ExtractFolder(const fs::path& base) : base_(base / ".lectura") {
    static std::atomic<int> runs{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = base_ / (std::to_string(::getpid()) + "-" + std::to_string(++runs) + "-" + std::to_string(stamp));
    std::error_code ec;
    made_ = fs::create_directories(base_, ec) || fs::is_directory(base_, ec);
}

ExtractFolder::~ExtractFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::remove(base_, ec);  // only when no other run is using it
}

}  // namespace factura::exports
