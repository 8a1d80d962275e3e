/*
 * Adds user 1 named ADMIN, optionally grants it the administrator door in the access file, and
 * logs on through a scripted prompt that answers ADMIN with an empty password.
 */
#include "factura/support/administrator.h"

#include <gtest/gtest.h>

#include "companions/global/logon.h"
#include "factura/admin/admin_doors.h"
#include "records/users.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace testing_support {

void logOnAdministrator(bool holdsDoor) {
    const auto& U = rec::User_();
    const auto& A = rec::Access_();
    // Both files stay open until the function returns, including during Logon_.
    sh::OpenFiles open{&rt::fileOf(U), &rt::fileOf(A)};
    rt::fileOf(U).rec().clear();
    rt::fileOf(U).rec().set(U.NO, 1);
    rt::fileOf(U).rec().set(U.LNAME, "ADMIN");
    ASSERT_EQ(rt::fileOf(U).add(), 0);
    if (holdsDoor) {
        rt::fileOf(A).rec().clear();
        rt::fileOf(A).rec().set(A.USERNO, 1);
        rt::fileOf(A).rec().set(A.DOORNO, factura::admin::kAdminDoor);
        ASSERT_EQ(rt::fileOf(A).add(), 0);
    }
    glo::setCredentialsPrompt([](const std::string&) { return glo::Credentials{"ADMIN", ""}; });
    Logon_();
}

}  // namespace testing_support
