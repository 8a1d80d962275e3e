#pragma once
// The chamber's register of OPs ("PamOps.tps" in the data folder) and its replacement by a
// fresh copy from the maker's web server. The copy is fetched in process over HTTPS into a
// folder of its own, checked (size, and that it is a whole register of sound rows) and only
// then put in the place of the old one, so that any failure keeps the register there was.
//
// Settings: the installation's settings file, section [pamops]: web_url (https only) and,
// for a server with its own certificate, ca_file; entered in the settings window.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/data_file.h"

namespace factura::pami_file {

inline constexpr const char* kRegisterSection = "pamops";
inline constexpr std::string_view kRegisterServerPath = "/pamops/PamOps.tps";
inline constexpr const char* kRegisterFileName = "PamOps.tps";
// Far above any register the chamber publishes; a larger answer is not a register.
inline constexpr std::uintmax_t kRegisterMaxBytes = std::uintmax_t(512) << 20;

enum class RegisterFault {
    None,
    Settings,  // no [pamops] settings, or unreadable
    Insecure,  // the address is not https
    Download,  // the transfer failed (server, connection, certificate, cut short)
    Size,      // empty or larger than any register
    Content,   // not a register, or a row no register holds
    InUse,     // the register is open in this program and cannot be replaced now
    Replace,   // the checked copy could not be put in place
};

struct RegisterUpdate {
    RegisterFault fault = RegisterFault::None;
    std::string detail;  // why, in words the clerk is shown; never a setting's value
    bool ok() const { return fault == RegisterFault::None; }
};


// PAMIOPS pointed at the register file of the current data folder.
rt::DataFile& registerFile();

// Replaces the data folder's register by the server's. On any failure the old register
// stays as it was and nothing of the download is left behind.
RegisterUpdate updateRegister(const std::filesystem::path& settingsFile, const std::filesystem::path& dataFolder);
// The same with this installation's settings (the file the program named at start, which the
// settings window writes) for the current data folder.
RegisterUpdate fetchInstalledRegister();

// The orders (PractIndicadasOP) of the patient whose identity `from` holds in the fields
// coverage, affiliate, letter and centre, in key order.
std::vector<rt::Record> patientOrders(const rt::Record& from, rt::Fld coverage, rt::Fld affiliate, rt::Fld letter,
                                      rt::Fld centre);

// The checks a fetched copy passes before it replaces the register; None when sound.
RegisterUpdate checkRegisterCopy(const std::filesystem::path& copy);

}  // namespace factura::pami_file
