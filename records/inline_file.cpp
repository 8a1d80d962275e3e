#include "records/inline_file.h"

namespace rec {

const InlineFile& INLINE() {
    static const InlineFile f;
    return f;
}

}  // namespace rec
