/*
 * Builds the one PacUnicos declaration on first call and keeps returning that same object.
 */
#include "records/pac_unicos.h"

namespace rec {

const PacUnicosFile& PacUnicos() {
    static const PacUnicosFile file;
    return file;
}

}  // namespace rec
