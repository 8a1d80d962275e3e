/*
 * Tests detached signatures for update packages. The fixture makes a key pair and a package named
 * ACTUAL1505.exe, larger than one read slice. writeSignature stores the signature at signaturePath
 * beside the package. verifyFile checks the file against a public key and the text from
 * updatePackageSignedAs, so the package number is part of what is signed. It returns a Verdict
 * that tells an altered file apart from a missing or malformed file, signature or key, and
 * signTool wraps keygen, sign and verify as a command with exit codes.
 */
#include "runtime/security/signature.h"
#include "runtime/security/sign_tool.h"
#include "runtime/security/sodium.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sodium.h>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using rt::security::Verdict;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

class SignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        keys = rt::security::generateKeyPair();
        package = dir / "ACTUAL1505.exe";
        // Larger than one read slice, so every slice must reach the signature.
        std::string content;
        for (int i = 0; i < 20000; ++i) content += "paquete " + std::to_string(i) + "\n";
        writeFile(package, content);
    }

    testing_support::TempFolder tmp;
    fs::path dir = tmp.path(), package;
    rt::security::KeyPair keys;
    // Given to both writeSignature and verifyFile, this text ties each signature to number 1505.
    const std::string as1505 = rt::security::updatePackageSignedAs(1505);
};

TEST_F(SignatureTest, SignedFileVerifiesWithKeysInHexOrBase64) {
    ASSERT_TRUE(rt::security::writeSignature(package, as1505, keys.secretKey));
    EXPECT_EQ(rt::security::signaturePath(package), dir / "ACTUAL1505.exe.sig");

    // Decodes the hex public key into its 32 bytes so the same key can also be given in base64.
    auto pk = rt::security::decodeKeyText(keys.publicKey, 32);
    ASSERT_TRUE(pk);
    const std::string base64 = rt::security::toBase64(pk->data(), pk->size());
    // The base64 text cut at its first '='; padded, unpadded and whitespace-wrapped forms must all
    // verify.
    const std::string unpadded = base64.substr(0, base64.find('='));
    for (const std::string& key : {keys.publicKey, base64, unpadded, "  " + base64 + "\n"})
        EXPECT_EQ(rt::security::verifyFile(package, as1505, key), Verdict::Valid) << key;
}

TEST_F(SignatureTest, TheSeedAloneSignsLikeTheFullSecretKey) {
    // The first 64 hex characters of the secret key, 32 bytes; publicKeyOf must derive the same
    // public key from them alone.
    const std::string seed = keys.secretKey.substr(0, 64);
    EXPECT_EQ(rt::security::publicKeyOf(seed), keys.publicKey);
    auto sig = rt::security::signFile(package, as1505, seed);
    ASSERT_TRUE(sig);
    writeFile(dir / "seed.sig", *sig);
    // The fourth argument points verifyFile at a signature file other than the default beside the
    // package.
    EXPECT_EQ(rt::security::verifyFile(package, as1505, keys.publicKey, dir / "seed.sig"), Verdict::Valid);
}

TEST_F(SignatureTest, AnyChangeToTheFileIsCaught) {
    ASSERT_TRUE(rt::security::writeSignature(package, as1505, keys.secretKey));
    const std::string original = readFile(package);
    struct Case {
        const char* what;
        std::string content;
    };
    std::string lastByte = original;
    // Flips the lowest bit of the final byte.
    lastByte.back() ^= 1;
    std::string firstByte = original;
    // Flips bit 0x20 of the first byte, turning the content's leading 'p' into 'P'.
    firstByte.front() ^= 0x20;
    const Case cases[] = {
        {"last byte", lastByte},
        {"first byte", firstByte},
        {"appended", original + "x"},
        {"truncated", original.substr(0, original.size() - 1)},
        {"emptied", ""},
    };
    for (const auto& c : cases) {
        writeFile(package, c.content);
        EXPECT_EQ(rt::security::verifyFile(package, as1505, keys.publicKey), Verdict::Invalid) << c.what;
    }
}

TEST_F(SignatureTest, AnotherKeyOrAChangedSignatureIsRefused) {
    ASSERT_TRUE(rt::security::writeSignature(package, as1505, keys.secretKey));
    EXPECT_EQ(rt::security::verifyFile(package, as1505, rt::security::generateKeyPair().publicKey), Verdict::Invalid);

    // The .sig file holds text; decoding it must give exactly 64 bytes.
    auto sig = rt::security::decodeKeyText(readFile(rt::security::signaturePath(package)), 64);
    ASSERT_TRUE(sig);
    (*sig)[10] ^= 1;
    // Writes the signature back in base64 with one bit of byte 10 flipped, so its form stays valid
    // and only its content is wrong.
    writeFile(rt::security::signaturePath(package), rt::security::toBase64(sig->data(), sig->size()));
    EXPECT_EQ(rt::security::verifyFile(package, as1505, keys.publicKey), Verdict::Invalid);
}

// A package renamed to another number keeps its bytes: what it is signed as must differ.
TEST_F(SignatureTest, TheSameBytesCheckedAsAnotherPackageAreRefused) {
    ASSERT_TRUE(rt::security::writeSignature(package, as1505, keys.secretKey));
    // 1504 differs by one digit, 15050 and 150 extend or cut the number, and the empty text names
    // nothing; each must fail against a signature made as 1505.
    for (const std::string& as : {rt::security::updatePackageSignedAs(1504), rt::security::updatePackageSignedAs(15050),
                                  rt::security::updatePackageSignedAs(150), std::string()})
        EXPECT_EQ(rt::security::verifyFile(package, as, keys.publicKey), Verdict::Invalid) << as;
}

TEST(UpdatePackageName, OnlyThePackagesOwnNameCarriesANumber) {
    const struct {
        const char* name;
        std::optional<long> number;
    } cases[] = {
        {"ACTUAL1505.exe", 1505},
        {"ACTUAL7.exe", 7},
        {"ACTUAL.exe", std::nullopt},
        {"ACTUAL01505.exe", std::nullopt},
        {"actual1505.exe", std::nullopt},
        {"ACTUAL15a5.exe", std::nullopt},
        {"ACTUAL1505.exe.parte", std::nullopt},
        {"ACTUAL-1505.exe", std::nullopt},
        {"ACTUAL1234567890.exe", std::nullopt},
    };
    // A number is read only from "ACTUAL", digits without a leading zero, and ".exe"; lowercase,
    // an extra suffix, a dash, a letter among the digits or a ten-digit number give none.
    for (const auto& c : cases) EXPECT_EQ(rt::security::updatePackageNumber(c.name), c.number) << c.name;
    EXPECT_EQ(rt::security::updatePackageName(1505), "ACTUAL1505.exe");
}

TEST_F(SignatureTest, MissingOrMalformedInputsHaveTheirOwnVerdict) {
    ASSERT_TRUE(rt::security::writeSignature(package, as1505, keys.secretKey));
    // Signature files that are short or empty must give BadSignatureText rather than Invalid.
    writeFile(dir / "short.sig", "c2hvcnQ=");
    writeFile(dir / "empty.sig", "");
    struct Case {
        const char* what;
        fs::path file;
        std::string key;
        fs::path sig;
        Verdict expected;
    };
    // An empty signature path means the default .sig beside the file.
    const Case cases[] = {
        {"no file", dir / "missing.exe", keys.publicKey, {}, Verdict::FileMissing},
        {"no signature", package, keys.publicKey, dir / "missing.sig", Verdict::SignatureMissing},
        {"short signature", package, keys.publicKey, dir / "short.sig", Verdict::BadSignatureText},
        {"empty signature", package, keys.publicKey, dir / "empty.sig", Verdict::BadSignatureText},
        {"short key", package, keys.publicKey.substr(2), {}, Verdict::BadPublicKey},
        {"secret key as public", package, keys.secretKey, {}, Verdict::BadPublicKey},
        {"blank key", package, "   ", {}, Verdict::BadPublicKey},
        {"not a key", package, std::string(64, 'z'), {}, Verdict::BadPublicKey},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::security::verifyFile(c.file, as1505, c.key, c.sig), c.expected) << c.what;
    // signFile yields no signature for an unusable key or a missing file.
    EXPECT_FALSE(rt::security::signFile(package, as1505, "not a key"));
    EXPECT_FALSE(rt::security::signFile(dir / "missing.exe", as1505, keys.secretKey));
}

TEST_F(SignatureTest, SigningToolMakesKeysSignsAndVerifies) {
    const fs::path keyFile = dir / "firma.key";
    std::ostringstream out, err;
    ASSERT_EQ(rt::security::signTool({"keygen", keyFile.string()}, out, err), 0) << err.str();
    // keygen leaves the key file readable and writable by its owner only.
    EXPECT_EQ(fs::status(keyFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // keygen prints the public key as its first output line.
    const std::string publicKey = out.str().substr(0, out.str().find('\n'));
    EXPECT_EQ(rt::security::publicKeyOf(readFile(keyFile)), publicKey);
    // The secret key never shows on the output.
    EXPECT_EQ(out.str().find(readFile(keyFile).substr(0, 64)), std::string::npos);

    std::ostringstream again;
    // keygen refuses with exit 1 to overwrite an existing key file, and the key stays unchanged.
    EXPECT_EQ(rt::security::signTool({"keygen", keyFile.string()}, again, again), 1);
    EXPECT_EQ(rt::security::publicKeyOf(readFile(keyFile)), publicKey);

    // sign takes the key file and the package, and writes the .sig that verifyFile reads by
    // default.
    EXPECT_EQ(rt::security::signTool({"sign", keyFile.string(), package.string()}, out, err), 0);
    EXPECT_EQ(rt::security::verifyFile(package, as1505, publicKey), Verdict::Valid);
    EXPECT_EQ(rt::security::signTool({"verify", publicKey, package.string()}, out, err), 0);

    // Renamed to another number with its signature, it no longer checks.
    fs::copy_file(package, dir / "ACTUAL1504.exe");
    fs::copy_file(rt::security::signaturePath(package), dir / "ACTUAL1504.exe.sig");
    // The copy's name says 1504, so it is checked as 1504 and fails, though its bytes and
    // signature are the original's.
    EXPECT_EQ(rt::security::signTool({"verify", publicKey, (dir / "ACTUAL1504.exe").string()}, out, err), 1);
    // A file that does not carry a package's name is not signed.
    writeFile(dir / "programa.exe", "binario");
    std::ostringstream unnamed;
    EXPECT_EQ(rt::security::signTool({"sign", keyFile.string(), (dir / "programa.exe").string()}, out, unnamed), 1);
    // The error output must mention ACTUAL1505.exe, and no signature file may be left behind.
    EXPECT_NE(unnamed.str().find("ACTUAL1505.exe"), std::string::npos) << unnamed.str();
    EXPECT_FALSE(fs::exists(dir / "programa.exe.sig"));

    writeFile(package, "otro contenido");
    EXPECT_EQ(rt::security::signTool({"verify", publicKey, package.string()}, out, err), 1);
    // Signing a package that does not exist fails with 1, as does passing a package where the key
    // file is expected.
    EXPECT_EQ(rt::security::signTool({"sign", keyFile.string(), (dir / "ACTUAL9.exe").string()}, out, err), 1);
    EXPECT_EQ(rt::security::signTool({"sign", package.string(), package.string()}, out, err), 1);
    // Missing arguments exit with 2, apart from the 1 used for refusals.
    EXPECT_EQ(rt::security::signTool({}, out, err), 2);
    EXPECT_EQ(rt::security::signTool({"sign", keyFile.string()}, out, err), 2);
}

}  // namespace
