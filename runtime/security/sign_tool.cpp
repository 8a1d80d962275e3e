/*
 * Runs the package signing tool, whose command is chosen in signTool by the first argument and the
 * argument count. keygen writes a fresh secret key to a new owner-only file and prints the public
 * key. sign reads the secret key from its file and writes a signature beside each package. verify
 * checks one package against its signature. Both sign and verify take what a package is signed as
 * from its file name through packageSignedAs.
 */
#include "runtime/security/sign_tool.h"

#include "runtime/security/signature.h"

#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

namespace rt::security {

namespace {

int usage(std::ostream& err) {
    err << "uso: tarvio-sign keygen ARCHIVO_CLAVE_SECRETA\n"
           "     tarvio-sign sign ARCHIVO_CLAVE_SECRETA ACTUAL<número>.exe...\n"
           "     tarvio-sign verify CLAVE_PUBLICA ACTUAL<número>.exe\n";
    return 2;
}

int keygen(const std::string& keyFile, std::ostream& out, std::ostream& err) {
    // O_EXCL: an existing key is never overwritten by accident.
    int fd = ::open(keyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        err << "no se pudo crear " << keyFile << " (¿ya existe?)\n";
        return 1;
    }
    KeyPair pair = generateKeyPair();
    std::string text = pair.secretKey + "\n";
    // A short write counts as a failure. close is still called and its result counts too, so a key
    // that did not fully reach the file is reported.
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        err << "no se pudo escribir " << keyFile << "\n";
        return 1;
    }
    out << pair.publicKey << "\n";
    return 0;
}

// A package is signed as the name and number it carries, so it must carry them.
std::optional<std::string> packageSignedAs(const std::string& file, std::ostream& err) {
    // Only the final name is parsed: some/dir/ACTUAL1505.exe gives 1505, whatever folder the
    // package lies in.
    const auto number = updatePackageNumber(std::filesystem::path(file).filename().string());
    if (!number) {
        err << file
            << ": un paquete de actualización se firma con su nombre, ACTUAL seguido del número y .exe "
               "(ACTUAL1505.exe)\n";
        return std::nullopt;
    }
    return updatePackageSignedAs(*number);
}

int sign(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::ifstream in(args[1], std::ios::binary);
    if (!in) {
        err << "no se pudo leer la clave secreta " << args[1] << "\n";
        return 1;
    }
    std::stringstream key;
    key << in.rdbuf();
    // The key is checked once before any package, so a bad key file fails the run without writing
    // a single signature.
    if (!publicKeyOf(key.str())) {
        err << args[1] << " no contiene una clave secreta\n";
        return 1;
    }
    int result = 0;
    // Every package is tried even after one fails; the result is 1 if any of them failed.
    for (size_t i = 2; i < args.size(); ++i) {
        const auto signedAs = packageSignedAs(args[i], err);
        if (signedAs && writeSignature(args[i], *signedAs, key.str())) {
            out << signaturePath(args[i]).string() << "\n";
        } else {
            // A rejected name has already been reported by packageSignedAs, so only a failed
            // signing is reported here.
            if (signedAs) err << "no se pudo firmar " << args[i] << "\n";
            result = 1;
        }
    }
    return result;
}

int verify(const std::string& publicKey, const std::string& file, std::ostream& out, std::ostream& err) {
    const auto signedAs = packageSignedAs(file, err);
    if (!signedAs) return 1;
    const Verdict v = verifyFile(file, *signedAs, publicKey);
    (v == Verdict::Valid ? out : err) << file << ": " << verdictText(v) << "\n";
    return v == Verdict::Valid ? 0 : 1;
}

}  // namespace

int signTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 2 && args[0] == "keygen") return keygen(args[1], out, err);
    if (args.size() >= 3 && args[0] == "sign") return sign(args, out, err);
    if (args.size() == 3 && args[0] == "verify") return verify(args[1], args[2], out, err);
    return usage(err);
}

}  // namespace rt::security
