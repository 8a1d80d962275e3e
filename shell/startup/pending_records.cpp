/*
 * Hands out one shared constant ActualFile and one ParametrosFile, each built on its first call as
 * a function-local static and reused afterwards.
 */
#include "shell/startup/pending_records.h"

namespace sh::pending {

const ActualFile& Actual() {
    static const ActualFile f;
    return f;
}
const ParametrosFile& Parametros() {
    static const ParametrosFile f;
    return f;
}

}  // namespace sh::pending
