/*
 * Tests the logon companion on a test station. SetUp stores two users with their door grants and
 * swaps the credentials prompt for a script that hands out queued answers and records each message
 * it is shown. Each test runs Logon_ and reads the outcome through UserName_, the current user
 * number and ChkPass_. Once the script is empty the prompt returns nothing, which acts as a
 * cancelled logon. The EncryptPassword tests need no station.
 */
#include "companions/global/logon.h"

#include <gtest/gtest.h>

#include "records/globals.h"
#include "records/users.h"
#include "shared/files/checkopen.h"
#include "support/station.h"

namespace {

class Logon : public ::testing::Test {
protected:
    testing_support::Station st;
    // Answers handed to the prompt in order, each used once; an empty optional stands for a
    // cancelled prompt.
    std::vector<std::optional<glo::Credentials>> script;
    // Every message the prompt was called with, one per call, so the tests can count the tries.
    std::vector<std::string> asked;

    void SetUp() override {
        addUser(1, "ana", "clave");
        addUser(2, "beto", "");
        // User 1 gets doors 1 and 6, user 2 only door 4; no one gets door 5.
        grant(1, 1);
        grant(1, 6);
        grant(2, 4);
        glo::setCredentialsPrompt([this](const std::string& message) -> std::optional<glo::Credentials> {
            asked.push_back(message);
            if (script.empty()) return std::nullopt;
            auto c = script.front();
            script.erase(script.begin());
            return c;
        });
    }
    // The prompt lambda captures this fixture, so it is cleared here and no later test reaches a
    // fixture that is gone.
    void TearDown() override { glo::setCredentialsPrompt({}); }

    void addUser(int no, const char* name, const char* password) {
        const auto& U = rec::User_();
        sh::OpenFiles open{&st.file(U)};
        auto& f = st.file(U);
        f.rec().clear();
        f.rec().set(U.NO, no);
        f.rec().set(U.LNAME, name);
        // The stored password is EncryptPassword_'s result, so logon must check the typed text
        // against a hash, and a blank password is stored as "".
        f.rec().set(U.PASSWORD, EncryptPassword_(password));
        ASSERT_EQ(f.add(), 0);
    }
    void grant(int user, int door) {
        const auto& A = rec::Access_();
        sh::OpenFiles open{&st.file(A)};
        auto& f = st.file(A);
        f.rec().set(A.USERNO, user);
        f.rec().set(A.DOORNO, door);
        ASSERT_EQ(f.add(), 0);
    }
};

TEST_F(Logon, RightsFollowTheAccessRowsOfTheUserLoggedOn) {
    // The name is typed in capitals while "ana" is stored, and user 1 is still found.
    script = {glo::Credentials{"ANA", "clave"}};
    Logon_();
    EXPECT_EQ(UserName_, "ANA");
    EXPECT_EQ(glo::currentUserNumber(), 1);
    struct Case {
        short door;
        int allowed;
    };
    // Doors 1 and 6 are allowed for user 1, door 4 only for user 2, and door 5 for nobody.
    for (Case c : {Case{1, 1}, Case{6, 1}, Case{4, 0}, Case{5, 0}}) EXPECT_EQ(ChkPass_(c.door, 2), c.allowed) << c.door;
}

TEST_F(Logon, WrongPasswordIsAskedAgainAndBlankPasswordMatchesOnlyBlank) {
    // The first try has the wrong password; the second, blank, matches the blank one stored for
    // beto.
    script = {glo::Credentials{"beto", "x"}, glo::Credentials{"beto", ""}};
    Logon_();
    EXPECT_EQ(glo::currentUserNumber(), 2);
    ASSERT_EQ(asked.size(), 2u);
    // The second prompt carries the refusal of the first try.
    EXPECT_EQ(asked[1], "Usuario o contraseña incorrectos");
    EXPECT_EQ(ChkPass_(4, 0), 1);
}

TEST_F(Logon, CancelledOrFailedLogonEndsTheProgram) {
    // Two cases: a prompt cancelled at once, and three wrong passwords in a row; both must halt.
    for (auto attempts : {std::vector<std::optional<glo::Credentials>>{std::nullopt},
                          std::vector<std::optional<glo::Credentials>>(3, glo::Credentials{"ana", "mala"})}) {
        script = attempts;
        EXPECT_THROW(Logon_(), rt::HaltCalled);
        // After a halt no user is logged on, so every door is refused.
        EXPECT_EQ(glo::currentUserNumber(), 0);
        EXPECT_EQ(ChkPass_(1, 1), 0);
    }
}

TEST(EncryptPassword, StoresOnlyASaltedHash) {
    std::string a = EncryptPassword_("secreto"), b = EncryptPassword_("secreto");
    // Two hashes of the same text differ, so each carries its own salt.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("secreto"), std::string::npos);
    EXPECT_TRUE(CheckPassword_("secreto", a));
    EXPECT_FALSE(CheckPassword_("secret", a));
    EXPECT_EQ(EncryptPassword_(""), "");
}

TEST(EncryptPassword, EveryCharacterOfALongPasswordCounts) {
    const std::string twenty = "Diálisis-Centro-2026";
    const std::string longest(kPasswordChars, 'k');
    const std::string stored = EncryptPassword_(twenty), storedLongest = EncryptPassword_(longest);
    struct Case {
        std::string typed;
        const std::string& stored;
        bool accepted;
    };
    const Case cases[] = {
        {twenty, stored, true},
        {twenty.substr(0, 8), stored, false},
        {twenty.substr(0, 8) + "-Otro-Final", stored, false},
        {twenty.substr(0, 19), stored, false},
        {longest, storedLongest, true},
        {longest.substr(0, kPasswordChars - 1) + "x", storedLongest, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckPassword_(c.typed, c.stored), c.accepted) << c.typed;
}

}  // namespace
