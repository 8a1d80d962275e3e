#include "records/pac_lab.h"

namespace rec {

const PacLabFile& PacLab() {
    static const PacLabFile file;
    return file;
}

}  // namespace rec
