#pragma once
// Users, their rights and the doors (protected areas) the rights are asked for.
#include "runtime/storage/decl.h"

namespace rec {

struct UserFile : rt::FileDef {
    UserFile() : FileDef("User_", "U_", {}, 2) {}  // layout 2: text keys in the Spanish order
    rt::Fld NO = shortField("NO");
    rt::Fld LNAME = stringField("LNAME", 25);
    // The salted slow hash of the password (blank: no password). Wider than the eight
    // characters of old, since no readable form of a password is ever stored.
    rt::Fld PASSWORD = stringField("PASSWORD", 128);
    rt::Key NoKey = key("NoKey", {NO});
    rt::Key LFNameKey = key("LFNameKey", {LNAME}, rt::NoCase | rt::Opt);
    rt::Key LevelNdx = key("LevelNdx", {NO, LNAME});
};
const UserFile& User_();

struct AccessFile : rt::FileDef {
    AccessFile() : FileDef("Access_", "A_") {}
    rt::Fld USERNO = shortField("USERNO");
    rt::Fld DOORNO = shortField("DOORNO");
    rt::Key U_D_Key = key("U_D_Key", {USERNO, DOORNO});
};
const AccessFile& Access_();

struct DoorFile : rt::FileDef {
    DoorFile() : FileDef("Door_", "D_1") {}
    rt::Fld NO = shortField("NO");
    rt::Fld DESCRIPTION = stringField("DESCRIPTION", 50);
    rt::Fld TAGGED = byteField("TAGGED");
    rt::Key NoKey = key("NoKey", {NO});
};
const DoorFile& Door_();

}  // namespace rec
