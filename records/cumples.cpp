#include "records/cumples.h"

namespace rec {

const CumplesFile& Cumples() {
    static const CumplesFile file;
    return file;
}

}  // namespace rec
