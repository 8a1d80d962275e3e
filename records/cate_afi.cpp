#include "records/cate_afi.h"

namespace rec {

const CateAfiFile& CateAfi() {
    static const CateAfiFile file;
    return file;
}

}  // namespace rec
