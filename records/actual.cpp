#include "records/actual.h"

namespace rec {

const ActualFile& Actual() {
    static const ActualFile f;
    return f;
}

}  // namespace rec
