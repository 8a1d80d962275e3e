/*
 * Builds the names of export archives, keeps the member list of each export kind, writes an
 * archive from a staging folder and reads one back under limits. makeArchive checks every member
 * before writing anything and moves a finished temporary file into place. readArchive vets the
 * whole listing before extracting and removes the target folder when extraction fails. readLimits
 * turns the installation setting into the byte caps readArchive takes by default, and
 * otherReadings warns when an archive name could also be read as another centre's.
 */
#include "factura/exports/export_archive.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "factura/exports/association_upload.h"
#include "runtime/archive/zip.h"
#include "runtime/ini/ini_file.h"
#include "runtime/ini/installation_settings.h"
#include "runtime/values/date.h"

namespace factura::exports {

namespace fs = std::filesystem;

namespace {

// Member names are compared upper-cased; the cast to unsigned char keeps toupper defined for
// accented bytes.
std::string upper(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Pads to two digits: 5 gives "05", 12 stays "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

ArchiveResult refused(std::string text) { return ArchiveResult{false, std::move(text)}; }

}  // namespace

const std::vector<Member>& invoiceMembers(bool original) {
    static const std::vector<Member> all = {
        {"TEMPCentros", "TCTROS.TPS"},    {"TEMLab", "TEMLAB.TPS"},          {"TEMPacientes", "TEMPAC.TPS"},
        {"TEMPCiudad", "TEMPCIUD.TPS"},   {"TEMPEcografia", "TEMPECOS.TPS"}, {"TEMPEgresos", "TEMPEGRE.TPS"},
        {"TEMPFacCue", "TEMPFCUE.TPS"},   {"TEMPHClinicas", "TEMPHC.TPS"},   {"TEMPInfAmb", "TEMPIA.TPS"},
        {"TEMPInfSico", "TEMPIS.TPS"},    {"TempMut", "TEMPMUT.TPS"},        {"TEMPProfes", "TEMPPROF.TPS"},
        {"TEMPReleva", "TEMPRL.TPS"},     {"TEMPFactCab", "TFACCAB.TPS"},    {"TempDD", "TempDD.TPS"},
        {"TempSMov", "TPSESMV.TPS"},      {"PacNoAut", "PacNoAut.TPS"},      {"TempExpDatos", "TExpDtos.TPS"},
        {"TCtrolPos55", "TempC+55.TPS"},  {"TEMPRLAB", "TEMPRLAB.TPS"},      {"TempSVI", "TempSVI.TPS"}};
    // Built once, on the first call: the full list without TEMPRLAB, in the same order, so 20
    // members against the original's 21.
    static const std::vector<Member> complement = [] {
        std::vector<Member> m;
        for (const auto& x : all)
            if (std::string(x.table) != "TEMPRLAB") m.push_back(x);
        return m;
    }();
    return original ? all : complement;
}

const std::vector<Member>& acuteMembers() {
    static const std::vector<Member> five = {{"TEMPCentros", "TCTROS.TPS"},
                                             {"TEMPacientes", "TEMPAC.TPS"},
                                             {"TEMPCiudad", "TEMPCIUD.TPS"},
                                             {"TEMPFacCue", "TEMPFCUE.TPS"},
                                             {"TEMPFactCab", "TFACCAB.TPS"}};
    return five;
}

std::string invoiceArchiveName(int coverage, int centre, long period, int presentation) {
    const int month = rt::monthOf(period), year = rt::yearOf(period);
    const std::string head = std::to_string(coverage) + std::to_string(centre);
    // With coverage 27, centre 105 and a period in May 2023, presentation 1 gives "27105" + "." +
    // "5" + "3"; presentation 0 or below takes this form too. The month is not padded here, so
    // October gives "27105.103".
    if (presentation <= 1) return head + "." + std::to_string(month) + std::to_string(year % 10);
    // Presentation 2 of that period gives "27105" + "05" + "23" + ".P1".
    return head + twoDigits(month) + twoDigits(year % 100) + ".P" + std::to_string(presentation - 1);
}

std::string acuteArchiveName(int coverage, int centre, long period, bool consultations) {
    return std::to_string(coverage) + std::to_string(centre) + (consultations ? "C." : "A.") +
           std::to_string(rt::monthOf(period)) + std::to_string(rt::yearOf(period) % 10);
}

std::vector<Reading> otherReadings(const std::string& archiveName, int coverage, int centre,
                                   const std::vector<int>& coverages) {
    // The complement's name carries month and year before the point: only coverage and
    // centre are ambiguous, so the head is cut where ours ends.
    const std::string head = std::to_string(coverage) + std::to_string(centre);
    std::vector<Reading> out;
    if (archiveName.compare(0, head.size(), head) != 0) return out;
    const std::set<int> known(coverages.begin(), coverages.end());
    // For head "27105": cut 1 gives 2/7105, cut 2 is our own reading and is skipped, cut 3 gives
    // 271/05 and is dropped for the leading zero, and cut 4 gives 2710/5. Only readings whose
    // coverage is known are kept.
    for (size_t cut = 1; cut < head.size(); ++cut) {
        const std::string cov = head.substr(0, cut), cen = head.substr(cut);
        // cut stays below the head's length, so both parts are non-empty; the five-digit caps keep
        // stoi and stol within range.
        if (cen[0] == '0' || cov.size() > 5 || cen.size() > 5) continue;
        const int c = std::stoi(cov);
        const long n = std::stol(cen);
        if (c == coverage && n == centre) continue;
        if (known.contains(c)) out.push_back({c, n});
    }
    return out;
}

ArchiveResult makeArchive(const fs::path& archive, const fs::path& staging, const std::vector<Member>& members) {
    std::vector<fs::path> items;
    std::error_code ec;
    for (const auto& m : members) {
        // symlink_status makes a link count as missing, and the first member not present refuses
        // the archive before anything is written.
        if (!fs::is_regular_file(fs::symlink_status(staging / m.file, ec)))
            return refused(std::string("Falta el archivo ") + m.file);
        items.emplace_back(m.file);
    }
    // Written beside its place and renamed over it: a failed run never leaves half an
    // archive under the name the association expects.
    const fs::path partial = archive.parent_path() / (archive.filename().string() + ".partial");
    // A partial file left by an earlier failed run is removed first, so createZip starts from
    // nothing.
    fs::remove(partial, ec);
    auto made = rt::archive::createZip(partial, staging, items);
    if (!made) {
        fs::remove(partial, ec);
        return refused(made.error);
    }
    fs::rename(partial, archive, ec);
    if (ec) {
        fs::remove(partial, ec);
        return refused("No se pudo reemplazar " + archive.string());
    }
    return {};
}

ReadLimits readLimits() {
    constexpr std::uint64_t kDefaultMegabytes = 2048;
    std::uint64_t megabytes = kDefaultMegabytes;
    const auto text = rt::ini::IniFile::load(rt::ini::installationSettings()).get("archivos", "maximo_mb");
    // A setting that is no whole number of megabytes keeps the default.
    if (text && !text->empty() && text->size() < 9 &&
        std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); }))
        megabytes = std::stoull(*text);
    ReadLimits limits;
    // "512" gives 512 << 20 = 536,870,912 bytes, the same cap for one member and for the whole
    // archive; with no setting, 2048 gives 2,147,483,648.
    limits.memberBytes = limits.totalBytes = megabytes << 20;
    // The members the system writes fold to a fifth or a seventh of their size, an empty
    // table to a twenty-sixth; zeros fold to a thousandth.
    limits.ratio = kMostUnfolding;
    return limits;
}

ArchiveResult readArchive(const fs::path& archive, const fs::path& target, const std::vector<Member>& allowed,
                          std::vector<std::string>& found, const ReadLimits& limits) {
    // Cleared first, so a refused archive leaves found empty.
    found.clear();
    std::vector<rt::archive::Entry> entries;
    if (auto r = rt::archive::listZip(archive, entries); !r) return refused(r.error);
    std::set<std::string> allowedNames, seen;
    for (const auto& m : allowed) allowedNames.insert(upper(m.file));
    const std::string named = archive.string() + ": ";
    // Every entry is checked before anything touches the disk, and the first bad one refuses the
    // archive. Names count as repeated when they match ignoring case, so "a.tps" after "A.TPS" is
    // refused.
    for (const auto& e : entries) {
        const std::string name = upper(e.name);
        if (!e.regular) return refused(named + "miembro no permitido (carpeta o vínculo): " + e.name);
        if (!allowedNames.contains(name)) return refused(named + "miembro no permitido: " + e.name);
        if (!seen.insert(name).second) return refused(named + "miembro repetido: " + e.name);
    }
    std::error_code ec;
    // The target must be missing or empty, so remove_all after a failure deletes only what this
    // read put there.
    if (fs::exists(fs::symlink_status(target, ec)) && !fs::is_empty(target, ec))
        return refused("La carpeta de destino no está vacía: " + target.string());
    fs::create_directories(target, ec);
    if (auto r = rt::archive::extractZip(archive, target, limits); !r) {
        fs::remove_all(target, ec);
        return refused(r.error);
    }
    // found keeps the names as the archive spells them, in the archive's order.
    for (const auto& e : entries) found.push_back(e.name);
    return {};
}

}  // namespace factura::exports
