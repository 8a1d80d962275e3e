/*
 * Builds the single MotivosNoIncucaiFile on first use and passes its accessor to Registered while
 * static objects are initialized, before main.
 */
#include "records/motivos_no_incucai.h"
#include "records/registry.h"

namespace rec {

const MotivosNoIncucaiFile& MotivosNoIncucai() {
    static const MotivosNoIncucaiFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(MotivosNoIncucai)};
}  // namespace

}  // namespace rec
