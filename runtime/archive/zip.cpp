/*
 * Creates, lists and extracts ZIP archives through libarchive(), with a volume set taking the
 * place of a single file on both sides. Creation removes any earlier set of the same name, then
 * feeds a VolumeWriter with entries from ZipWriter in recursive, name-sorted order, and discards
 * every volume on failure. Listing and extraction open a VolumeReader over existingVolumes.
 * Extraction lists first and checks names, links, size limits, compression ratios and free space
 * before writing anything. It then reads the archive a second time and removes the files it wrote
 * if a member fails. Each operation holds a UTF-8 thread locale while it runs.
 */
#include "runtime/archive/zip.h"

#include "runtime/archive/archive_library.h"
#include "runtime/archive/volume_io.h"
#include "runtime/archive/zip_directory.h"
#include "runtime/errors.h"

#include <locale.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

namespace rt::archive {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // Characters pass through unsigned char, so bytes above 127 never reach tolower as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// libarchive converts names through the locale's character set and loses the ones it
// cannot convert; under a UTF-8 locale for this thread, names pass unchanged.
class Utf8Names {
public:
    // If newlocale fails, nothing changes and the destructor does nothing. uselocale affects only
    // the calling thread, so the object must live on the thread that calls libarchive.
    Utf8Names() : locale_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {
        if (locale_) previous_ = ::uselocale(locale_);
    }
    ~Utf8Names() {
        if (!locale_) return;
        ::uselocale(previous_);
        ::freelocale(locale_);
    }
    // A copy would restore and free the same locale twice.
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = nullptr;
};

// Result{} is success, because ok defaults to true; failures carry their text.
Result failure(std::string text) { return Result{false, std::move(text)}; }

std::string archiveError(struct archive* a, std::string_view context) {
    // When the library has no error text, only the context is returned.
    const char* e = libarchive().errorString(a);
    return std::string(context) + (e ? std::string(": ") + e : std::string());
}

// What a reading that failed inside the archive says: in words for the clerk, with the
// library's own detail after them.
std::string damaged(struct archive* a, std::string_view context) {
    const char* e = libarchive().errorString(a);
    return std::string(context) + ": no es un archivo comprimido válido, está dañado o fue alterado" +
           (e ? std::string(" (") + e + ")" : std::string());
}

// The volume index of `name` in the set of `first` ("X.zip" 0, "X.r00" 1 ...), or -1.
int volumeIndexOf(const fs::path& first, const fs::path& candidate) {
    // The extension is compared ignoring case: ".R05" gives 6 and ".s00" gives 1*100+0+0+1 = 101,
    // matching volumePath(first, 101). The first volume matches by full file name; the others need
    // the same stem and an extension from .r00 to .z99.
    if (candidate.filename() == first.filename()) return 0;
    if (candidate.stem() != first.stem()) return -1;
    std::string ext = lower(candidate.extension().string());
    if (ext.size() != 4 || ext[1] < 'r' || ext[1] > 'z' || !std::isdigit((unsigned char)ext[2]) ||
        !std::isdigit((unsigned char)ext[3]))
        return -1;
    return (ext[1] - 'r') * 100 + (ext[2] - '0') * 10 + (ext[3] - '0') + 1;
}

void removeVolumeSet(const fs::path& first) {
    std::error_code ec;
    // The folder is scanned rather than probed through volumePath in order, so volumes after a gap
    // in the numbering are removed too.
    fs::path folder = first.parent_path().empty() ? fs::path(".") : first.parent_path();
    // Paths are collected first and removed afterwards, so the directory does not change while it
    // is being iterated.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (volumeIndexOf(first, it->path()) >= 0) doomed.push_back(it->path());
    for (const auto& p : doomed) fs::remove(p, ec);
}

using ArchivePtr = std::unique_ptr<struct archive, int (*)(struct archive*)>;

std::time_t toTimeT(fs::file_time_type t) {
    // file_clock and system_clock need not share an epoch, so the time goes through to_sys before
    // becoming a time_t.
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
}

class ZipWriter {
public:
    // The archive must already be opened on a VolumeWriter. first_ lets add recognise the set's
    // own volumes.
    ZipWriter(struct archive* a, const fs::path& first) : a_(a), first_(first) {}

    Result add(const fs::path& base, const fs::path& relative) {
        // A folder gets its own entry first, then its children sorted by name, so the same tree
        // always gives the same member order. Anything that is neither a folder nor a regular file
        // is skipped without failing.
        const fs::path full = base / relative;
        std::error_code ec;
        // A link is archived neither as itself nor as what it points at.
        auto status = fs::symlink_status(full, ec);
        if (ec) return failure("No se encontró " + full.string());
        if (fs::is_directory(status)) {
            if (Result r = entry(full, relative, true); !r) return r;
            std::vector<fs::path> children;
            for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec))
                children.push_back(it->path().filename());
            if (ec) return failure("No se pudo leer la carpeta " + full.string());
            std::sort(children.begin(), children.end());
            for (const auto& c : children)
                if (Result r = add(base, relative / c); !r) return r;
            return {};
        }
        if (!fs::is_regular_file(status)) return {};
        // The archive being written may lie inside the folder it archives.
        if (fs::equivalent(full.parent_path(), first_.parent_path().empty() ? "." : first_.parent_path(), ec) &&
            volumeIndexOf(first_, full) >= 0)
            return {};
        return entry(full, relative, false);
    }

private:
    // Permissions are fixed at 0755 and 0644, not copied, and an unreadable mtime leaves the
    // entry's time unset. The size is taken before reading: a file that grows is cut at that size,
    // and one that shrinks fails on done != size.
    Result entry(const fs::path& full, const fs::path& relative, bool directory) {
        std::error_code ec;
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(libarchive().entryNew(), libarchive().entryFree);
        libarchive().entrySetPathnameUtf8(e.get(), relative.generic_string().c_str());
        libarchive().entrySetFiletype(e.get(), directory ? AE_IFDIR : AE_IFREG);
        libarchive().entrySetPerm(e.get(), directory ? 0755 : 0644);
        auto modified = fs::last_write_time(full, ec);
        if (!ec) libarchive().entrySetMtime(e.get(), toTimeT(modified), 0);
        std::uint64_t size = directory ? 0 : fs::file_size(full, ec);
        libarchive().entrySetSize(e.get(), la_int64_t(size));

        std::ifstream in;
        if (!directory) {
            // The file is opened before the header is written, so an unreadable file fails before
            // any of its entry reaches the archive.
            in.open(full, std::ios::binary);
            if (!in) return failure("No se pudo leer " + full.string());
        }
        if (libarchive().writeHeader(a_, e.get()) != ARCHIVE_OK) return failure(archiveError(a_, full.string()));
        if (!directory) {
            std::vector<char> buffer(1 << 16);
            std::uint64_t done = 0;
            while (done < size) {
                in.read(buffer.data(), std::streamsize(std::min<std::uint64_t>(buffer.size(), size - done)));
                const auto got = in.gcount();
                if (got <= 0) break;
                if (libarchive().writeData(a_, buffer.data(), size_t(got)) < 0)
                    return failure(archiveError(a_, full.string()));
                done += std::uint64_t(got);
            }
            if (done != size) return failure("El archivo cambió mientras se comprimía: " + full.string());
        }
        if (libarchive().writeFinishEntry(a_) != ARCHIVE_OK) return failure(archiveError(a_, full.string()));
        return {};
    }

    struct archive* a_;
    fs::path first_;
};

// Opens a reader on `zip` and the volumes that follow it.
ArchivePtr openReader(const fs::path& zip, std::unique_ptr<VolumeReader>& stream, Result& result) {
    ArchivePtr a(libarchive().readNew(), libarchive().readFree);
    // Only the seekable ZIP format is enabled, so reading relies on the seek callback that
    // VolumeReader registers.
    libarchive().readSupportFormatZipSeekable(a.get());
    auto volumes = existingVolumes(zip);
    if (volumes.empty()) {
        result = failure("No se encontró el archivo " + zip.string());
        return a;
    }
    // libarchive holds this object as callback data; callers declare stream before the ArchivePtr,
    // so the archive is freed first.
    stream = std::make_unique<VolumeReader>(volumes);
    // On failure the archive is still returned, so its deleter frees it.
    if (!stream->open(a.get())) result = failure(zip.string() + ": " + stream->error());
    return a;
}

// A name the locale cannot show only warns; the UTF-8 name is what we use anyway.
int nextHeader(struct archive* a, archive_entry** e) {
    int rc = libarchive().readNextHeader(a, e);
    return rc == ARCHIVE_WARN ? ARCHIVE_OK : rc;
}

std::string entryName(archive_entry* e) {
    // The UTF-8 name is preferred, then the locale name, then empty. Trailing slashes are stripped
    // so folder names match Entry's form.
    const char* utf8 = libarchive().entryPathnameUtf8(e);
    std::string name = utf8 ? utf8 : (libarchive().entryPathname(e) ? libarchive().entryPathname(e) : "");
    while (!name.empty() && name.back() == '/') name.pop_back();
    return name;
}

// A stored name that stays inside the target folder.
bool safeName(const std::string& name) {
    // Absolute names, backslashes and any ".." part are refused; "a/../b" fails even though it
    // would stay inside.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// The first existing link on the way from `target` down to the stored `name`, if any:
// writing there would land wherever the link points.
std::optional<fs::path> linkOnTheWay(const fs::path& target, const std::string& name) {
    fs::path p = target;
    // Every prefix is checked, the full name included, so an existing link at the member's own
    // place also fails. A part that does not exist yet reads as no link.
    for (const auto& part : fs::path(name)) {
        p /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(p, ec))) return p;
    }
    return std::nullopt;
}

// "300 MB", "24 KB", "512 bytes": sizes as a person reads them.
std::string sizeText(std::uint64_t bytes) {
    // Shifts round down: 15 MiB plus one byte prints "15 MB". MB is used from 10 MiB and KB from
    // 10 KiB, so 10,239 bytes prints in bytes.
    if (bytes >= (10ull << 20)) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (10ull << 10)) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// The folder itself, or the nearest one above it that exists: where its files will lie.
fs::path existingFolderOf(fs::path folder) {
    std::error_code ec;
    folder = fs::absolute(folder, ec);
    while (!fs::is_directory(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

std::uint64_t freeBytesIn(const fs::path& folder) {
    std::error_code ec;
    const auto space = fs::space(folder, ec);
    // A failed query counts as zero free bytes, which fails any extraction that declares data.
    return ec ? 0 : std::uint64_t(space.available);
}

// The files an extraction made, removed again when it fails.
class WrittenFiles {
public:
    void add(const fs::path& file) { files_.push_back(file); }
    // Every recorded file is removed, including one cut off in mid-write, and the given failure is
    // returned so a caller can return undo(...) directly.
    Result undo(Result failed) {
        std::error_code ec;
        for (const auto& f : files_) fs::remove(f, ec);
        return failed;
    }

private:
    std::vector<fs::path> files_;
};

// Writes the current member into `out`, never beyond the `declared` bytes.
Result writeMember(struct archive* a, const fs::path& zip, const std::string& name, std::uint64_t declared,
                   const fs::path& out) {
    // errno is cleared so a leftover value is not taken for ENOSPC.
    errno = 0;
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) return failure(errno == ENOSPC ? diskFullText(out.string()) : "No se pudo crear " + out.string());
    std::vector<char> buffer(1 << 16);
    std::uint64_t done = 0;
    la_ssize_t got;
    while ((got = libarchive().readData(a, buffer.data(), buffer.size())) > 0) {
        // The check comes before the write, so no byte beyond declared reaches the file. done
        // never exceeds declared, so the subtraction cannot wrap.
        if (std::uint64_t(got) > declared - done)
            return failure(zip.string() + ": " + name + " contiene más de los " + sizeText(declared) +
                           " que declara; el archivo comprimido fue alterado");
        file.write(buffer.data(), got);
        done += std::uint64_t(got);
    }
    file.close();
    // errno is saved straight after close, before building a message can change it.
    const int error = errno;
    // A damaged archive is reported before a write error, and a short member only after both.
    if (got < 0) return failure(damaged(a, zip.string() + ": " + name));
    if (!file) return failure(error == ENOSPC ? diskFullText(out.string()) : "No se pudo escribir " + out.string());
    if (done != declared)
        return failure(zip.string() + ": " + name + " contiene menos de los " + sizeText(declared) +
                       " que declara; el archivo comprimido está incompleto");
    return {};
}

// Each member's declared size against what it takes in the archive, by the archive's own
// directory: a member that unfolds beyond `ratio` is refused before anything is written.
Result checkRatios(const fs::path& zip, const std::vector<Entry>& entries, std::uint64_t ratio) {
    // The central directory is read through its own reader, separately from libarchive's.
    VolumeReader stream(existingVolumes(zip));
    std::vector<DirectoryEntry> directory;
    std::string error;
    if (!readDirectory(stream, directory, error)) return failure(zip.string() + ": " + error);
    std::map<std::string, std::uint64_t> compressed;
    std::uint64_t inArchive = 0;
    for (const auto& d : directory) {
        // The map holds one compressed size per name, so a name listed twice fails.
        if (!compressed.emplace(d.name, d.compressed).second)
            return failure(zip.string() + ": " + d.name + " figura dos veces en el archivo comprimido");
        // Each size is capped at the stream's size before adding. Members that together claim more
        // bytes than the volumes hold mark the archive as altered.
        inArchive += std::min(d.compressed, stream.size());
    }
    const std::string altered = "; el archivo comprimido fue alterado";
    if (inArchive > stream.size())
        return failure(zip.string() + ": sus miembros dicen ocupar más que el archivo mismo" + altered);
    for (const auto& e : entries) {
        if (!e.regular) continue;
        const auto it = compressed.find(e.name);
        if (it == compressed.end())
            return failure(zip.string() + ": " + e.name + " no figura en su directorio" + altered);
        // Division keeps a forged size from being multiplied. With ratio 100, a member declaring
        // 1,000,000 bytes needs at least 10,000 compressed, so 9,999 fails; a compressed size of
        // zero fails any member of ratio bytes or more.
        if (e.size / ratio > it->second)
            return failure(zip.string() + ": " + e.name + " ocupa " + sizeText(it->second) + " comprimido y declara " +
                           sizeText(e.size) + ", más de " + std::to_string(ratio) +
                           " veces lo que ocupa: ningún archivo de datos se comprime tanto");
    }
    return {};
}

}  // namespace

std::string archiveName(std::string_view systemName) {
    fs::path p{std::string(systemName)};
    if (lower(p.extension().string()) == ".rar") p.replace_extension(".zip");
    return p.string();
}

fs::path volumePath(const fs::path& first, int index) {
    // Index 1 gives .r00, 100 gives .r99 and 101 gives .s00; index 0 or below gives first itself.
    if (index <= 0) return first;
    const int n = index - 1;
    char ext[8];
    std::snprintf(ext, sizeof ext, ".%c%02d", char('r' + n / 100), n % 100);
    fs::path p = first;
    p.replace_extension(ext);
    return p;
}

std::vector<fs::path> existingVolumes(const fs::path& first) {
    std::vector<fs::path> volumes;
    std::error_code ec;
    // The loop stops at the first missing index, so volumes after a gap are not included.
    for (int i = 0;; ++i) {
        fs::path p = volumePath(first, i);
        if (!fs::is_regular_file(p, ec)) break;
        volumes.push_back(p);
    }
    return volumes;
}

Result createZip(const fs::path& zip, const fs::path& base, const std::vector<fs::path>& items) {
    return createZipVolumes(zip, 0, base, items);
}

Result createZipVolumes(const fs::path& first, std::uint64_t volumeSize, const fs::path& base,
                        const std::vector<fs::path>& items, std::vector<fs::path>* written) {
    if (written) written->clear();
    // Before anything of an earlier archive of that name is removed.
    if (!loadedArchiveLibrary()) return failure(unavailableText(first.string()));
    Utf8Names utf8;
    // Removal comes before writing, so no stale volume of a larger earlier set is left next to the
    // new one.
    removeVolumeSet(first);
    ArchivePtr a(libarchive().writeNew(), libarchive().writeFree);
    libarchive().writeSetFormatZip(a.get());
    // Names are UTF-8 and flagged so, whatever the locale, for any reader of the archive.
    libarchive().writeSetOptions(a.get(), "zip:compression=deflate,zip:hdrcharset=UTF-8");
    // With one byte per last block, the final block is not padded, so the volumes hold exactly the
    // ZIP stream.
    libarchive().writeSetBytesInLastBlock(a.get(), 1);
    VolumeWriter out(first, volumeSize);
    if (out.open(a.get()) != ARCHIVE_OK) return failure(archiveError(a.get(), first.string()));

    ZipWriter writer(a.get(), first);
    Result result;
    for (const auto& item : items)
        if (result = writer.add(base, item); !result) break;
    // Closing flushes the rest of the stream through writeCallback, so the writer's own error is
    // preferred over libarchive's text. An earlier failure is kept.
    if (libarchive().writeClose(a.get()) != ARCHIVE_OK && result)
        result = failure(out.error().empty() ? archiveError(a.get(), first.string()) : out.error());
    // finish runs even after a failure, so the last file is closed before discard removes it.
    if (!out.finish() && result) result = failure(out.error());
    if (!result) {
        out.discard();
        return result;
    }
    if (written) *written = out.volumes();
    return result;
}

Result listZip(const fs::path& zip, std::vector<Entry>& entries) {
    entries.clear();
    if (!loadedArchiveLibrary()) return failure(unavailableText(zip.string()));
    Utf8Names utf8;
    std::unique_ptr<VolumeReader> stream;
    Result result;
    ArchivePtr a = openReader(zip, stream, result);
    if (!result) return result;
    archive_entry* e = nullptr;
    int rc;
    while ((rc = nextHeader(a.get(), &e)) == ARCHIVE_OK) {
        Entry entry;
        entry.name = entryName(e);
        entry.directory = libarchive().entryFiletype(e) == AE_IFDIR;
        entry.regular = libarchive().entryFiletype(e) == AE_IFREG;
        entry.size = std::uint64_t(libarchive().entrySize(e));
        entry.modified =
            std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(libarchive().entryMtime(e)));
        entries.push_back(std::move(entry));
    }
    // Anything but a clean end fails as damaged, although entries keeps what was read before the
    // error.
    if (rc != ARCHIVE_EOF) return failure(damaged(a.get(), zip.string()));
    return result;
}

Result extractZip(const fs::path& zip, const fs::path& target, const Limits& limits) {
    // Every name and size is checked before the first file is written.
    std::vector<Entry> entries;
    // Checks use the declared sizes from this listing; writeMember holds each member to its size
    // while writing.
    if (Result r = listZip(zip, entries); !r) return r;
    std::uint64_t declared = 0;
    for (const auto& e : entries) {
        if (!safeName(e.name)) return failure(zip.string() + ": nombre no permitido en el archivo: " + e.name);
        if (auto link = linkOnTheWay(target, e.name))
            return failure(zip.string() + ": " + e.name + " pasaría por el enlace " + link->string());
        // Names and links are checked for every entry, sizes only for regular files.
        if (!e.regular) continue;
        if (e.size > limits.memberBytes)
            return failure(zip.string() + ": " + e.name + " declara " + sizeText(e.size) + ", más de los " +
                           sizeText(limits.memberBytes) + " permitidos para un archivo");
        declared += e.size;
        // The sum is tested after each addition: totalBytes 100 with members of 60 and 50 fails at
        // the second.
        if (declared > limits.totalBytes)
            return failure(zip.string() + ": su contenido pasa de los " + sizeText(limits.totalBytes) +
                           " permitidos para un archivo comprimido");
    }
    if (limits.ratio > 0)
        if (Result r = checkRatios(zip, entries, limits.ratio); !r) return r;
    const fs::path where = existingFolderOf(target);
    // Space is measured at the nearest existing folder, because target may not exist yet.
    const std::uint64_t free = limits.freeBytes ? limits.freeBytes(where) : freeBytesIn(where);
    if (declared > free)
        return failure(zip.string() + ": no hay espacio libre suficiente en " + where.string() + " (hacen falta " +
                       sizeText(declared) + ", hay " + sizeText(free) + ")");

    Utf8Names utf8;
    std::unique_ptr<VolumeReader> stream;
    Result result;
    ArchivePtr a = openReader(zip, stream, result);
    if (!result) return result;
    std::error_code ec;
    fs::create_directories(target, ec);
    WrittenFiles written;
    archive_entry* e = nullptr;
    int rc;
    while ((rc = nextHeader(a.get(), &e)) == ARCHIVE_OK) {
        const fs::path out = target / fs::path(entryName(e));
        const auto type = libarchive().entryFiletype(e);
        if (type == AE_IFDIR) {
            fs::create_directories(out, ec);
            if (ec) return written.undo(failure("No se pudo crear la carpeta " + out.string()));
            continue;
        }
        if (type != AE_IFREG) continue;  // links and devices are never restored
        // An error creating the parent is left for writeMember's open to report.
        fs::create_directories(out.parent_path(), ec);
        // The file is recorded before writing so a partly written file is also removed.
        written.add(out);
        if (Result r = writeMember(a.get(), zip, entryName(e), std::uint64_t(libarchive().entrySize(e)), out); !r)
            return written.undo(r);
        // The stored time is set after writeMember has closed the file; errors here are ignored.
        fs::last_write_time(
            out, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(libarchive().entryMtime(e))),
            ec);
    }
    // Only files are removed; folders made along the way stay.
    if (rc != ARCHIVE_EOF) return written.undo(failure(damaged(a.get(), zip.string())));
    return result;
}

}  // namespace rt::archive
