/*
 * Keeps the logged-on user as a file-local number and checks names, passwords and door rights
 * against the User_ and Access_ files. Logon_ asks through the installed prompt and passes each
 * answer to checkLogon. On success it stores the user's number and name, which ChkPass_ then
 * reads. Passwords are clipped of trailing blanks, then hashed or verified through rt::security.
 */
#include "companions/global/logon.h"

#include "records/globals.h"
#include "records/users.h"
#include "runtime/process/halt.h"
#include "runtime/security/password.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace glo {

namespace {
// A function-local static, so the prompt exists on first use whatever the order of static
// initialisation.
CredentialsPrompt& prompt() {
    static CredentialsPrompt p;
    return p;
}
short loggedOn = 0;
constexpr int kTries = 3;
}  // namespace

void setCredentialsPrompt(CredentialsPrompt p) { prompt() = std::move(p); }

short currentUserNumber() { return loggedOn; }

std::optional<short> checkLogon(const Credentials& c) {
    const auto& U = rec::User_();
    auto& users = rt::fileOf(U);
    sh::OpenFiles open{&users};
    rt::FileCursor reader(users);
    reader.rec().set(U.LNAME, c.name);
    reader.setFromRecord(U.LFNameKey);
    // The cursor starts at the first key not below the name, so several users sharing a name are
    // tried in key order. The first whose password verifies wins.
    while (reader.next() == 0) {
        // The key orders by name, so the first row with another name ends the run of same-named
        // users.
        if (rt::compareText(reader.rec().getString(U.LNAME), c.name, true) != 0) break;
        if (CheckPassword_(c.password, reader.rec().getString(U.PASSWORD)))
            return static_cast<short>(reader.rec().getLong(U.NO));
    }
    return std::nullopt;
}

}  // namespace glo

void Logon_(std::optional<long>) {
    std::string message = "Ingrese su usuario y contraseña";
    for (int i = 0; i < glo::kTries; ++i) {
        // With no prompt installed, the attempt counts as a cancel.
        auto c = glo::prompt() ? glo::prompt()(message) : std::nullopt;
        if (!c) break;
        if (auto no = glo::checkLogon(*c)) {
            glo::loggedOn = *no;
            // The name is cut to 30 characters before its trailing blanks are clipped.
            UserName_ = std::string(rt::clip(rt::cut(c->name, 30)));
            return;
        }
        message = "Usuario o contraseña incorrectos";
    }
    // Reached after a cancel or after kTries failed attempts. The user is reset before the program
    // halts.
    glo::loggedOn = 0;
    UserName_.clear();
    rt::halt(0);
}

std::uint8_t ChkPass_(short door, std::uint8_t) {
    // With nobody logged on, every door is refused without reading Access_.
    if (glo::loggedOn == 0) return 0;
    const auto& A = rec::Access_();
    auto& access = rt::fileOf(A);
    sh::OpenFiles open{&access};
    rt::FileCursor reader(access);
    reader.rec().set(A.USERNO, glo::loggedOn);
    reader.rec().set(A.DOORNO, door);
    // Only the existence of the (user, door) row matters; the request argument is not read.
    return reader.get(A.U_D_Key) == 0 ? 1 : 0;
}

std::string EncryptPassword_(std::string_view password) {
    // Trailing blanks never counted in a fixed-width entry; everything before them does.
    const std::string_view typed = rt::clip(password);
    return typed.empty() ? std::string() : rt::security::hashPassword(typed);
}

bool CheckPassword_(std::string_view password, std::string_view stored) {
    const std::string_view typed = rt::clip(password);
    // An empty stored password matches only a typed one that is blank after clipping.
    if (stored.empty()) return typed.empty();
    return rt::security::verifyPassword(typed, stored);
}
