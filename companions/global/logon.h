#pragma once
// The logon and the rights check: a user holds door D when the row (user, D) exists in
// Access_. Doors: 1 users, 4 billing window, 5 coverages, 6 professionals, 8 billing
// parameters, 10 coverages' accounting parameters, 11 coverages' billing notes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glo {

struct Credentials {
    std::string name;
    std::string password;
};

// What the logon asks the person at the keyboard; nullopt when they cancel. The main
// program installs its window; tests install a script.
using CredentialsPrompt = std::function<std::optional<Credentials>(const std::string& message)>;
void setCredentialsPrompt(CredentialsPrompt prompt);

// The user logged on (0 when none).
short currentUserNumber();

// Checks a name and password against User_; the user's number, or nullopt.
std::optional<short> checkLogon(const Credentials& c);

}  // namespace glo

// Asks for a user until one logs on (three tries). A cancelled or failed logon ends the
// program: nothing runs without a user. Sets UserName_.
void Logon_(std::optional<long> unused = std::nullopt);

// 0 refuses, 1 allows. `request` 1 insert, 2 change, 3 delete, 0 a window asking once.
// The two middle parameters of old are never passed and are left out.
std::uint8_t ChkPass_(short door, std::uint8_t request = 0);

// The longest password the entries take; every character of it counts.
inline constexpr int kPasswordChars = 128;

// The stored form of a password: a salted slow hash of the whole text (blank stays
// blank). It is not reversible; compare with CheckPassword_.
std::string EncryptPassword_(std::string_view password);
bool CheckPassword_(std::string_view password, std::string_view stored);
