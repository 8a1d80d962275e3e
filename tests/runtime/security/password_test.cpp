/*
 * Checks hashPassword and verifyPassword together. A hash starts with "$argon2id$", holds no plain
 * password, and uses a fresh salt each time. Verification accepts only the exact password and
 * returns false, without failing, for stored texts that are not hashes.
 */
#include "runtime/security/password.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
    const std::string stored = rt::security::hashPassword("Clave 2024");
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    EXPECT_EQ(stored.find("Clave"), std::string::npos);
    EXPECT_TRUE(rt::security::verifyPassword("Clave 2024", stored));
    // A change of case, a trailing space, a missing character and an empty password each fail.
    for (const char* wrong : {"clave 2024", "Clave 2024 ", "Clave 202", ""})
        EXPECT_FALSE(rt::security::verifyPassword(wrong, stored)) << wrong;
}

TEST(PasswordHash, TwoHashesOfOnePasswordDifferAndBothVerify) {
    const std::string a = rt::security::hashPassword("año");
    const std::string b = rt::security::hashPassword("año");
    // Each call draws its own salt, so two hashes of one password differ, yet both verify.
    EXPECT_NE(a, b);
    EXPECT_TRUE(rt::security::verifyPassword("año", a));
    EXPECT_TRUE(rt::security::verifyPassword("año", b));
}

TEST(PasswordHash, AStoredTextThatIsNoHashNeverVerifies) {
    // Empty, plain, damaged and oversized stored texts.
    const std::vector<std::string> notHashes = {"", "Clave 2024", "$argon2id$v=19$m=65536,t=2,p=1$garbage",
                                                std::string(300, 'x')};
    for (const auto& stored : notHashes) EXPECT_FALSE(rt::security::verifyPassword("Clave 2024", stored)) << stored;
    // An empty password is still hashed and checked like any other.
    EXPECT_TRUE(rt::security::verifyPassword("", rt::security::hashPassword("")));
}

}  // namespace
