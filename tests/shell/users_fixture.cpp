/*
 * Seeds a station with five doors stored out of number order and gives tests helpers that add
 * users, grant rights, mark doors and read each file back as comparable strings. Session wraps one
 * opening of the user form. A test first loads the User_ file's own record, by handOver for a
 * change or delete or by clearing it for an insert, and then constructs a Session. After the
 * opening and after each ok() or cancel(), settle() closes the form only when it asks to, so
 * closed() shows whether the step was taken.
 */
#include "users_fixture.h"

#include "companions/global/logon.h"
#include "records/globals.h"

namespace users_test {

// ---- Session ----------------------------------------------------------------------------

Session::Session(long request, int listRows) {
    // The globals are set before open() so the opening sees this request; VCRRequest is zeroed so
    // a value left by an earlier Session is not carried over.
    GlobalRequest = request;
    VCRRequest = 0;
    opened_ = form.open();
    // A refused opening, such as a delete answered Cancel at its confirmation, leaves closed()
    // false and skips windowOpened() and settle().
    if (!opened_) return;
    form.windowOpened(listRows);
    settle();
}

Strings Session::shownMarks() {
    Strings out;
    if (form.rights())
        for (const auto& row : form.rights()->rows()) out.push_back(row.cells.at(0));
    return out;
}

void Session::ok() {
    form.accept();
    settle();
}

void Session::cancel() {
    form.cancel();
    settle();
}

void Session::settle() {
    if (form.wantsClose()) tryClose();
}

// The closed_ guard keeps closed() from being called on the form a second time.
void Session::tryClose() {
    if (closed_) return;
    if (form.mayClose()) {
        form.closed();
        closed_ = true;
        return;
    }
    // "Yes" to warning 33 saved: a successful save asks to close again.
    if (form.wantsClose()) tryClose();
}

// ---- UsersTest --------------------------------------------------------------------------

UsersTest::UsersTest() : held{&st.file(rec::User_()), &st.file(rec::Access_()), &st.file(rec::Door_())} {
    GlobalRequest = 0;
    GlobalResponse = 0;
    VCRRequest = 0;
    // Stored out of number order, so that stored order shows.
    const std::pair<int, const char*> doors[] = {{1, "Usuarios"},
                                                 {4, "Ventana de Facturación"},
                                                 {8, "Parámetros de Facturación"},
                                                 {5, "Coberturas"},
                                                 {6, "Profesionales"}};
    for (const auto& [no, text] : doors) {
        rt::FileCursor w(st.file(D));
        w.rec().clear();
        w.rec().set(D.NO, no);
        w.rec().set(D.DESCRIPTION, text);
        EXPECT_EQ(w.add(), 0);
    }
}

UsersTest::~UsersTest() { st.storage().clearFaults(); }

void UsersTest::addUser(int no, const std::string& name, const std::string& password) {
    rt::FileCursor w(st.file(U));
    w.rec().clear();
    w.rec().set(U.NO, no);
    w.rec().set(U.LNAME, name);
    w.rec().set(U.PASSWORD, EncryptPassword_(password));
    ASSERT_EQ(w.add(), 0) << name;
}

void UsersTest::grant(int user, std::vector<int> doors) {
    for (int door : doors) {
        rt::FileCursor w(st.file(A));
        w.rec().clear();
        w.rec().set(A.USERNO, user);
        w.rec().set(A.DOORNO, door);
        ASSERT_EQ(w.add(), 0);
    }
}

void UsersTest::setTagged(int door, int tagged) {
    rt::FileCursor c(st.file(D));
    c.rec().set(D.NO, door);
    ASSERT_EQ(c.get(D.NoKey), 0);
    c.rec().set(D.TAGGED, tagged);
    ASSERT_EQ(c.put(), 0);
}

// Unlike the other helpers this reads into the file's own record, not a FileCursor's, so the user
// stays loaded in st.file(U) for the Session, erase() or link rule that follows; a missing user
// fails the test.
void UsersTest::handOver(int user) {
    rt::DataFile& f = st.file(U);
    f.rec().clear();
    f.rec().set(U.NO, user);
    f.watch();
    ASSERT_EQ(f.get(U.NoKey), 0);
}

Strings UsersTest::users() {
    Strings out;
    rt::FileCursor c(st.file(U));
    c.setOrder();
    while (c.next() == 0) out.push_back(c.rec().getString(U.NO) + "|" + c.rec().getString(U.LNAME));
    return out;
}

Strings UsersTest::rights() {
    Strings out;
    rt::FileCursor c(st.file(A));
    // Key order sorts by user, then door: the fixture's rights read 1:1, 1:4, 1:5, 1:6, 1:8, 2:4,
    // 2:8, 3:5.
    c.set(A.U_D_Key);
    while (c.next() == 0) out.push_back(c.rec().getString(A.USERNO) + ":" + c.rec().getString(A.DOORNO));
    return out;
}

Strings UsersTest::marked() {
    Strings out;
    rt::FileCursor c(st.file(D));
    c.setOrder();
    while (c.next() == 0)
        if (c.rec().getLong(D.TAGGED)) out.push_back(c.rec().getString(D.NO));
    return out;
}

std::string UsersTest::passwordOf(int user) {
    rt::FileCursor c(st.file(U));
    c.rec().set(U.NO, user);
    // "?" marks a missing user, apart from the "" stored for a cleared password.
    if (c.get(U.NoKey) != 0) return "?";
    return c.rec().getString(U.PASSWORD);
}

Strings UsersTest::titles() {
    Strings out;
    for (const auto& m : st.messages().shown()) out.push_back(m.title);
    return out;
}

}  // namespace users_test
