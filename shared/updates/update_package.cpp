/*
 * Fetches one numbered update package and its detached signature from the servers in the settings,
 * into a separate ".parte" file. It checks the signature against the settings' public key as that
 * package number. Only a valid package is renamed to its final name, with its signature moved
 * beside it. Every failure removes the partial files and warns the user, adding the caller's
 * `then` text when given.
 */
#include "shared/updates/update_package.h"

#include <fmt/format.h>

#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/messages/message_service.h"
#include "runtime/net/transfer.h"
#include "runtime/security/signature.h"

namespace sh {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kServerFolder = "/actualizaciones/";

// Beeps, then shows an OK-only exclamation message.
void warn(const std::string& text) {
    rt::beep();
    rt::message(text, "ATENCIÓN!", rt::Icon::Exclamation, rt::ButtonOk, rt::ButtonOk);
}

void removeQuietly(const fs::path& file) {
    std::error_code ec;
    // Errors are ignored, so removing a missing file is not a failure.
    fs::remove(file, ec);
}

// Puts `from` in the place of `to` at once; false when it could not.
bool moveInto(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // If the target file exists, rename replaces it. An earlier package of that name therefore
    // stays until this moment.
    fs::rename(from, to, ec);
    return !ec;
}

// Why a package's signature did not check, in words for the person at the station.
std::string refusalReason(rt::security::Verdict verdict, const std::string& name) {
    using rt::security::Verdict;
    // Only Invalid and BadPublicKey get their own wording. BadPublicKey also tells where the
    // [firmas] key is entered.
    switch (verdict) {
    case Verdict::Invalid:
        return fmt::format(
            "La firma no corresponde al paquete {}: fue modificado, o firmado con otra clave o para otra "
            "actualización",
            name);
    case Verdict::BadPublicKey:
        return fmt::format("{} ([{}]).|Se ingresa en: {}", rt::security::verdictText(verdict), kSignatures,
                           rt::ini::kSettingsPlace);
    default: return std::string(rt::security::verdictText(verdict));
    }
}

}  // namespace

std::string packagePublicKey(const fs::path& settingsFile) {
    return rt::ini::IniFile::load(settingsFile).get(kSignatures, "public_key").value_or("");
}

std::string packageName(long number) { return rt::security::updatePackageName(number); }

bool fetchCheckedPackage(const fs::path& settingsFile, long number, const fs::path& folder, std::string_view then) {
    const auto refuse = [then](const std::string& text) {
        // The `then` text follows the reason after "||" only when the caller gave one.
        warn(then.empty() ? text : text + "||" + std::string(then));
    };
    const std::string name = packageName(number);
    const fs::path package = folder / name;
    const fs::path part = folder / (name + ".parte");
    const fs::path partSignature = rt::security::signaturePath(part);
    auto discard = [&] {
        removeQuietly(part);
        removeQuietly(partSignature);
    };

    std::error_code ec;
    // Errors are ignored here; a missing folder then shows up as a failed download.
    fs::create_directories(folder, ec);
    rt::net::Endpoints web;
    // One NetResult carries the endpoint, package and signature steps in turn, so the message
    // reports whichever failed first.
    rt::net::NetResult fetched = rt::net::loadEndpoints(settingsFile, kUpdateServers, web);
    if (fetched) {
        const auto options = rt::net::optionsFor(web);
        const std::string url = web.webUrl(std::string(kServerFolder) + name);
        // The signature is downloaded without resume, so any old partial copy is removed first.
        // The package resumes, which continues an interrupted download.
        removeQuietly(partSignature);
        fetched = rt::net::download(url, part, options, rt::net::Resume::Yes);
        if (fetched) fetched = rt::net::download(url + ".sig", partSignature, options, rt::net::Resume::No);
    }
    // Any failure discards both partial files, so a later call starts the signature afresh.
    if (!fetched) {
        discard();
        refuse(fmt::format("No se pudo descargar la actualización Nro. {}.|{}", number, fetched.text));
        return false;
    }
    // Checked as the package asked for: one signed for another number does not pass.
    const auto verdict = rt::security::verifyFile(part, rt::security::updatePackageSignedAs(number),
                                                  packagePublicKey(settingsFile), partSignature);
    // Any verdict other than Valid discards the download before the warning is shown.
    if (verdict != rt::security::Verdict::Valid) {
        discard();
        const std::string why = refusalReason(verdict, name);
        refuse(
            fmt::format("La actualización Nro. {} NO SE INSTALARÁ: su firma digital no es válida.|{}."
                        "||Comuníquese con su proveedor.",
                        number, why));
        return false;
    }
    // The rename happens only after the check passed.
    if (!moveInto(part, package)) {
        discard();
        refuse(fmt::format("No se pudo guardar la actualización Nro. {} en:|{}", number, folder.string()));
        return false;
    }
    // The signature stays beside the package it belongs to.
    if (!moveInto(partSignature, rt::security::signaturePath(package))) removeQuietly(partSignature);
    // A signature that cannot be moved is removed. The package is still accepted.
    return true;
}

}  // namespace sh
