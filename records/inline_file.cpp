/*
 * INLINE returns one InlineFile made on first call and is listed through Registered.
 */
#include "records/inline_file.h"
#include "records/registry.h"

namespace rec {

const InlineFile& INLINE() {
    static const InlineFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(INLINE)};
}  // namespace

}  // namespace rec
