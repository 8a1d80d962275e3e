/*
 * Keeps one definition each for users, their rights and doors, each built on its first call, and
 * registers all three accessors in one array at load.
 */
#include "records/users.h"
#include "records/registry.h"

namespace rec {

const UserFile& User_() {
    static const UserFile f;
    return f;
}
const AccessFile& Access_() {
    static const AccessFile f;
    return f;
}
const DoorFile& Door_() {
    static const DoorFile f;
    return f;
}

namespace {
const Registered registered[] = {Registered(User_), Registered(Access_), Registered(Door_)};
}  // namespace

}  // namespace rec
