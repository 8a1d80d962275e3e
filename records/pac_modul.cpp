#include "records/pac_modul.h"

namespace rec {

const PacModulFile& PacModul() {
    static const PacModulFile file;
    return file;
}

}  // namespace rec
