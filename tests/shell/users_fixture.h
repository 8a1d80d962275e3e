#pragma once
// A data folder with the five doors, three users and their rights, the files held open as
// the main program holds them, and the user's part in the user form without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/users.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "shell/users/user_form.h"
#include "support/station.h"

namespace users_test {

using Strings = std::vector<std::string>;

// One opening of UPDATEUSUARIOS, driven by the test.
class Session {
public:
    explicit Session(long request, int listRows = 10);

    sh::users::UserForm form;
    bool opened() const { return opened_; }
    bool closed() const { return closed_; }
    rt::Record& record() { return form.form().record(); }
    // The rights list's marks as shown, "*" or "", row by row.
    Strings shownMarks();
    int selectedRow() { return form.rights() ? form.rights()->current() : 0; }

    void ok();
    void cancel();

private:
    void settle();
    void tryClose();

    bool opened_ = false;
    bool closed_ = false;
};

class UsersTest : public ::testing::Test {
protected:
    UsersTest();
    ~UsersTest() override;

    void addUser(int no, const std::string& name, const std::string& password = {});
    void grant(int user, std::vector<int> doors);
    void setTagged(int door, int tagged);
    // The record the list hands to the form for a change or a delete: read again by its
    // number with change detection armed.
    void handOver(int user);

    Strings users();   // "number|name" in stored order
    Strings rights();  // "user:door" in key order
    Strings marked();  // the doors whose mark is set, in stored order
    std::string passwordOf(int user);
    Strings titles();  // of the messages shown

    testing_support::Station st;
    const rec::UserFile& U = rec::User_();
    const rec::AccessFile& A = rec::Access_();
    const rec::DoorFile& D = rec::Door_();
    sh::OpenFiles held;
};

}  // namespace users_test
