#include "shared/files/checkopen.h"

#include "runtime/errors.h"
#include "runtime/process/halt.h"
#include "shared/warnings/standard_warning.h"

namespace sh {

namespace {
constexpr int kDefaultOpenMode = 66;  // read/write, deny none
}

void CHECKOPEN(rt::DataFile& file, std::optional<int> OVERRIDECREATE, std::optional<int> OVERRIDEOPENMODE) {
    const int OPENMODE = OVERRIDEOPENMODE.value_or(kDefaultOpenMode);
    // Each step is judged by the current error it leaves, as the runtime's routine does.
    (void)file.open(OPENMODE);
    if (rt::errorCode() == rt::FileLocked) {
        (void)file.send("Recover=10");
        (void)file.open(OPENMODE);
    }
    int error = rt::errorCode();
    if (error == rt::NoError || error == rt::FileAlreadyOpen) return;
    if (error == rt::FileNotFound) {
        if (OVERRIDECREATE && *OVERRIDECREATE == 1) {
            // CREATEFILE
            if (file.create() != 0) STANDARDWARNING(4, file.name());
            if (file.open(OPENMODE) != 0) STANDARDWARNING(5, file.name());
            return;
        }
        if (OVERRIDECREATE) STANDARDWARNING(4, file.name());
        // Left out: falls through to the failure it cannot mend.
    } else if (error == rt::InvalidRecordDeclaration) {
        STANDARDWARNING(1, file.name());
    } else if (error == rt::KeysNeedRebuild) {
        STANDARDWARNING(2, file.name());  // No halts the program
        if (file.build() != 0) STANDARDWARNING(3, file.name());
        (void)file.open(OPENMODE);
    }
    if (rt::errorCode() != rt::NoError && rt::errorCode() != rt::FileAlreadyOpen) {
        STANDARDWARNING(30, file.name());
        rt::halt(0, "Error en disco");
    }
}

rt::DataFile& OpenFiles::take(rt::DataFile& file) {
    if (file.used == 0) CHECKOPEN(file, 1);
    ++file.used;
    files_.push_back(&file);
    return file;
}

void OpenFiles::release() {
    for (auto* f : files_) {
        if (--f->used == 0) (void)f->close();  // open: close cannot fail
    }
    files_.clear();
}

}  // namespace sh
