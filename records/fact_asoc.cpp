#include "records/fact_asoc.h"

namespace rec {

const FactAsocFile& FactAsoc() {
    static const FactAsocFile file;
    return file;
}

}  // namespace rec
