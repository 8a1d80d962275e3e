// The online backup against an FTP server and the web server that publishes its folder,
// both started by the test over one folder, and the local backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

#include "records/cumples.h"
#include "runtime/archive/zip.h"
#include "runtime/process/halt.h"
#include "runtime/storage/folder_identity.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "shell/backups/backups.h"
#include "shellsvc_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace shellsvc_test;

// The account the FTP server is started with on its input; writeSettings can write a different
// password to make the login fail.
const std::string kUser = "respaldos@ejemplo.test";
const std::string kPassword = "Rb4-clave-respaldo";
constexpr std::uint64_t kVolume = 40'000;  // small volumes keep the test fast

// The texts expected, in order, for the first, second and third volume sent.
const char* kSent1 = "Se ha subido a la web de DRAVEMO S.A. el backup de su Sistema Tarvio .... muchas gracias";
const char* kSent2 = "Se ha subido a la web de DRAVEMO S.A. backup #2 de su Sistema Tarvio .... muchas gracias";
const char* kSent3 = "Se ha subido a la web de DRAVEMO S.A. backup #3 de su Sistema Tarvio .... muchas gracias";
// The failure text three of the failure cases expect; its title, icon and beep are checked as
// well.
const char* kFailed1 =
    "Se ha producido un ERROR al intentar realizar el resguardo online...|POR FAVOR CONTÁCTESE CON DRAVEMO S.A.  "
    "Muchas Gracias";

// Counts onlineBackupNotice calls; each run here expects one.
class CountingViews : public sh::BackupViews {
public:
    int notices = 0;
    void onlineBackupNotice() override { ++notices; }
};

// EXPECT_TRUE records a failed listing without stopping and leaves the list empty; directories are
// dropped and names sorted, so the comparison ignores order inside the archive.
std::vector<std::string> entryNames(const fs::path& zip) {
    std::vector<rt::archive::Entry> entries;
    EXPECT_TRUE(rt::archive::listZip(zip, entries)) << zip;
    std::vector<std::string> names;
    for (const auto& e : entries)
        if (!e.directory) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

class OnlineBackup : public ServicesFixture {
protected:
    void SetUp() override {
        // Outside the data folder, which is what gets backed up.
        root = programFolder() / "servidor";
        fs::create_directories(root / "bkonline");
        // One folder for both servers: the FTP server writes uploads under bkonline and the web
        // server publishes it. The FTP server reads the user and password from its input.
        ftp = startServer("ftp_server.py", {root.string()}, kUser + "\n" + kPassword + "\n");
        web = startServer("http_server.py", {root.string()});
        // The settings point the web check at this same folder.
        writeSettings(kPassword, root);

        // A table of the folder's database, a file that travels alone, and what stays out.
        const auto& C = rec::Cumples();
        auto& cumples = rt::fileOf(C);
        sh::OpenFiles open{&cumples};
        cumples.rec().set(C.AGASAJADO, "Marta");
        ASSERT_EQ(cumples.add(), 0);
        // 20,000 bytes of noise keep the archive to one 40,000-byte volume, as the one-volume
        // tests expect.
        writeFile(dataFolder() / "PamOps.tps", noise(20'000));
        writeFile(dataFolder() / "Exp27/ExpCab.tps", "de una exportación");
        writeFile(dataFolder() / "nota.pdf", "no es un archivo de datos");
        fs::create_directories(dataFolder() / "BACKUPS");
    }

    // A published folder other than root gets its own web server, so the web check looks where
    // uploads never land; elsewhere holds that server, and a later call replaces it.
    void writeSettings(const std::string& password, const fs::path& published) {
        auto other = published == root ? web.get() : nullptr;
        if (!other) {
            elsewhere = startServer("http_server.py", {published.string()});
            other = elsewhere.get();
        }
        // Plain FTP without TLS, both servers on the local host at their own ports.
        writeFile(settingsFile(), "[bkonline]\nweb_url=http://127.0.0.1:" + std::to_string(other->port()) +
                                      "\nftp_url=ftp://127.0.0.1:" + std::to_string(ftp->port()) +
                                      "\nftp_user=" + kUser + "\nftp_password=" + password + "\nftp_tls=none\n");
    }

    // The fixed today makes each volume's name known in advance.
    sh::OnlineBackupResult backup() { return sh::BACKUPONLINE(settingsFile(), views, today, kVolume); }

    const long today = rt::date(2024, 3, 5);
    // What onlineBackupName gives for centre 27 on today: 27, 05, 03, 2024.
    const std::string name = "2705032024";
    fs::path root;
    std::unique_ptr<rt::net::testing::ServerProcess> ftp, web, elsewhere;
    CountingViews views;
};

TEST(OnlineBackupName, CentreThenDayMonthAndYear) {
    EXPECT_EQ(sh::onlineBackupName(27, rt::date(2024, 3, 5)), "2705032024");
    // The centre is not padded, while the day and month take two digits each: 5, 01, 01, 2025.
    EXPECT_EQ(sh::onlineBackupName(5, rt::date(2025, 1, 1)), "501012025");
    EXPECT_EQ(sh::onlineBackupName(1611, rt::date(2023, 12, 31)), "161131122023");
}

TEST_F(OnlineBackup, EveryVolumeArrivesAndIsConfirmedInOrder) {
    // 100,000 bytes of noise need three 40,000-byte volumes: .zip, .r00 and .r01.
    writeFile(dataFolder() / "PamOps.tps", noise(100'000));

    const auto result = backup();

    EXPECT_EQ(views.notices, 1);
    ASSERT_EQ(result.volumes.size(), 3u);
    EXPECT_EQ(result.uploaded, 3);
    EXPECT_EQ(result.confirmed, 3);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{kSent1, kSent2, kSent3}));
    for (const char* ext : {".zip", ".r00", ".r01"}) {
        const fs::path local = dataFolder() / "BACKUPS" / (name + ext);
        // What reached the server must match the local volume byte for byte.
        EXPECT_EQ(readFile(root / "bkonline" / (name + ext)), readFile(local)) << ext;
    }
    // The data files of the folder itself, nothing else.
    EXPECT_EQ(entryNames(dataFolder() / "BACKUPS" / (name + ".zip")),
              (std::vector<std::string>{"PamOps.tps", "tarvio.db", "tarvio.id"}));
}

TEST_F(OnlineBackup, ALinkPlantedInTheDataFolderIsNeitherArchivedNorUploaded) {
    // A file outside the data folder, reached through a file link and through a directory link
    // named like an export folder.
    writeFile(programFolder() / "estacion/privado.tps", "clave de la estación");
    fs::create_symlink(programFolder() / "estacion/privado.tps", dataFolder() / "Robado.tps");
    fs::create_symlink(programFolder() / "estacion", dataFolder() / "Exp99");

    // The links add nothing: one volume, confirmed.
    EXPECT_EQ(backup().confirmed, 1);

    EXPECT_EQ(entryNames(root / "bkonline" / (name + ".zip")),
              (std::vector<std::string>{"PamOps.tps", "tarvio.db", "tarvio.id"}));
}

TEST_F(OnlineBackup, OnlyTheFirstThreeVolumesTravel) {
    // 200,000 bytes make five or more volumes.
    writeFile(dataFolder() / "PamOps.tps", noise(200'000));

    const auto result = backup();

    ASSERT_GE(result.volumes.size(), 5u);
    EXPECT_EQ(result.uploaded, 3);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{kSent1, kSent2, kSent3}));
    std::vector<std::string> onServer;
    for (const auto& entry : fs::directory_iterator(root / "bkonline")) onServer.push_back(entry.path().filename());
    std::sort(onServer.begin(), onServer.end());
    EXPECT_EQ(onServer, (std::vector<std::string>{name + ".r00", name + ".r01", name + ".zip"}));
    EXPECT_TRUE(fs::exists(dataFolder() / "BACKUPS" / (name + ".r02"))) << "later volumes stay";
}

TEST_F(OnlineBackup, FailuresAreReportedAsFailures) {
    // Each case plants one problem, the message it must cause and how many volumes go up before
    // it.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
        int uploaded;
    };
    const Case cases[] = {
        // Yesterday's copy of the same name is on the server: the web check alone would
        // take it for today's.
        {"the server refuses the account",
         [&] {
             writeFile(root / "bkonline" / (name + ".zip"), "copia anterior");
             writeSettings("otra-clave", root);
         },
         kFailed1, 0},
        {"the web does not publish what arrived",
         [&] {
             // Another web server publishes another folder, so one volume uploads but the check
             // never sees it.
             fs::create_directories(programFolder() / "otro sitio");
             writeSettings(kPassword, programFolder() / "otro sitio");
         },
         kFailed1, 1},
        {"the archive cannot be made",
         [&] {
             // BACKUPS becomes a file, so no archive can be written and nothing uploads.
             fs::remove_all(dataFolder() / "BACKUPS");
             writeFile(dataFolder() / "BACKUPS", "un archivo, no una carpeta");
         },
         kFailed1, 0},
        {"the probe log cannot be removed", [&] { writeFile(dataFolder() / "Log.txt/de otra estación", "x"); },
         "Error al controlar respaldo ... Imposible eliminar archivo previo Log.txt", 1},
    };
    // The cases run in turn on one fixture; the last turns Log.txt into a folder holding a file,
    // so it cannot be removed after one upload and its own message is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Counted first, so each case must add exactly one message.
        const std::size_t before = messages().shown().size();

        const auto result = backup();

        EXPECT_EQ(result.uploaded, c.uploaded);
        // No case may count as confirmed.
        EXPECT_EQ(result.confirmed, 0);
        ASSERT_EQ(messages().shown().size(), before + 1);
        const auto& shown = messages().last();
        EXPECT_EQ(shown.text, c.message);
        // Title, icon and beep are checked only for the common failure text.
        if (shown.text == kFailed1) {
            EXPECT_EQ(shown.title, "ATENCIÓN !!");
            EXPECT_EQ(shown.icon, rt::Icon::Exclamation);
            EXPECT_TRUE(shown.beeped);
        }
        // Put the station back for the next case.
        fs::remove_all(dataFolder() / "BACKUPS");
        fs::remove_all(dataFolder() / "Log.txt");
        fs::create_directories(dataFolder() / "BACKUPS");
        // Removes the old copy planted by the first case.
        fs::remove(root / "bkonline" / (name + ".zip"));
        writeSettings(kPassword, root);
    }
    EXPECT_EQ(backup().confirmed, 1) << "and with everything in order it works";
}

// No setup beyond the shared services fixture.
class LocalBackup : public ServicesFixture {};

TEST_F(LocalBackup, ReplacesRadedozuWithTheDataFilesOfEveryFolder) {
    const auto& C = rec::Cumples();
    {
        auto& cumples = rt::fileOf(C);
        sh::OpenFiles open{&cumples};
        ASSERT_EQ(cumples.add(), 0);
    }
    // Data files are taken whatever the case of .TPS, along with .txt files, a REPORTES
    // spreadsheet and export folders, while the .pdf stays out.
    writeFile(dataFolder() / "PamOps.TPS", noise(30'000));
    writeFile(dataFolder() / "Pacientes.txt", "lista");
    writeFile(dataFolder() / "REPORTES/Planilla.xls", "planilla");
    writeFile(dataFolder() / "Exp27/ExpCab.tps", "exportación");
    writeFile(dataFolder() / "nota.pdf", "queda afuera");
    // Loose files at the top of BACKUPS are emptied while its sub-folders stay and are archived;
    // the leftover Radedozu.rar is deleted.
    writeFile(dataFolder() / "BACKUPS/2705032024.zip", "respaldo en línea de otro día");
    writeFile(dataFolder() / "BACKUPS/viejos/guardado.txt", "en una sub-carpeta");
    writeFile(dataFolder() / "Radedozu.rar", "un resto");
    writeFile(programFolder() / "estacion/privado.tps", "clave de la estación");
    fs::create_symlink(programFolder() / "estacion/privado.tps", dataFolder() / "Robado.tps");
    fs::create_symlink(programFolder() / "estacion", dataFolder() / "Exp99");

    // 20,000-byte volumes, so the set spans at least two.
    ASSERT_TRUE(sh::makeLocalBackup(20'000));

    EXPECT_FALSE(fs::exists(dataFolder() / "BACKUPS/2705032024.zip"));
    EXPECT_TRUE(fs::exists(dataFolder() / "BACKUPS/viejos/guardado.txt")) << "sub-folders stay";
    EXPECT_FALSE(fs::exists(dataFolder() / "Radedozu.rar"));
    const fs::path first = dataFolder() / "BACKUPS/Radedozu.zip";
    EXPECT_GE(rt::archive::existingVolumes(first).size(), 2u);
    EXPECT_EQ(entryNames(first),
              (std::vector<std::string>{"BACKUPS/viejos/guardado.txt", "Exp27/ExpCab.tps", "Pacientes.txt",
                                        "PamOps.TPS", "REPORTES/Planilla.xls", "tarvio.db", "tarvio.id"}))
        << "the links planted in the folder stay out";
    EXPECT_TRUE(messages().shown().empty());
    // The folder rebuilt from it knows the identity it comes from, and takes its own.
    testing_support::TempFolder rebuilt;
    ASSERT_TRUE(rt::archive::extractZip(first, rebuilt.path()));
    // The data folder's identity, read with false, is 32 characters long.
    const std::string original = rt::folderIdentity(dataFolder(), false).own;
    ASSERT_EQ(original.size(), 32u);
    EXPECT_EQ(readFile(rebuilt / rt::kFolderIdentityFile), readFile(dataFolder() / rt::kFolderIdentityFile));
    // Read with true on the rebuilt folder, the identity is new and lists the original as its
    // former one.
    const rt::FolderIdentity restored = rt::folderIdentity(rebuilt.path(), true);
    EXPECT_NE(restored.own, original);
    EXPECT_EQ(restored.former, std::vector<std::string>{original});
}

TEST_F(LocalBackup, AFailureIsToldAndTheProgramEndsAllTheSame) {
    writeFile(dataFolder() / "BACKUPS", "no es una carpeta");
    // BACKUPLOCAL ends the program after telling the failure, seen here as HaltCalled.
    EXPECT_THROW(sh::BACKUPLOCAL(), rt::HaltCalled);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().last().text.rfind("No se pudo realizar la copia de seguridad local.", 0), 0u);
}

// The process may write files of at most `bytes` bytes while it lives: a write past that
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Keeps the current limits to put back later.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops; the hard limit stays, which lets the destructor raise the
        // soft limit again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Limit first, then the signal handler: the reverse of the constructor.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(LocalBackup, AFailedWriteKeepsThePreviousArchive) {
    {
        auto& cumples = rt::fileOf(rec::Cumples());
        sh::OpenFiles open{&cumples};
        ASSERT_EQ(cumples.add(), 0);
    }
    writeFile(dataFolder() / "PamOps.tps", noise(20'000));
    // A first good archive, which must survive the failure below.
    ASSERT_TRUE(sh::makeLocalBackup());
    const fs::path first = dataFolder() / "BACKUPS/Radedozu.zip";
    const std::string good = readFile(first);
    // An online volume that a successful run would empty out.
    writeFile(dataFolder() / "BACKUPS/2705032024.zip", "respaldo en línea");

    // The data grows past what the disk has room for.
    const auto database = fs::file_size(dataFolder() / rt::Storage::folderDatabaseName());
    // The data file is 400,000 bytes over the database's size while no file may pass 100,000 over
    // it, so the archive cannot be written.
    writeFile(dataFolder() / "PamOps.tps", noise(database + 400'000, 11));
    {
        FileSizeLimit full(database + 100'000);
        EXPECT_FALSE(sh::makeLocalBackup());
    }

    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().last().text.rfind("No se pudo realizar la copia de seguridad local.", 0), 0u)
        << messages().last().text;
    EXPECT_EQ(readFile(first), good) << "the last good archive is kept whole";
    EXPECT_EQ(entryNames(first), (std::vector<std::string>{"PamOps.tps", "tarvio.db", "tarvio.id"}));
    EXPECT_TRUE(fs::exists(dataFolder() / "BACKUPS/2705032024.zip")) << "nothing is emptied for a failed archive";
    EXPECT_FALSE(fs::exists(dataFolder() / "BACKUPS/.nueva"));

    // With room again the new archive replaces the old, volumes of the old set included.
    ASSERT_TRUE(sh::makeLocalBackup(200'000));
    EXPECT_GE(rt::archive::existingVolumes(first).size(), 3u);
    EXPECT_FALSE(fs::exists(dataFolder() / "BACKUPS/2705032024.zip"));
    // The default volume size fits everything in one volume, so .r00 and later from the larger set
    // must go.
    ASSERT_TRUE(sh::makeLocalBackup());
    EXPECT_EQ(rt::archive::existingVolumes(first).size(), 1u) << "no stale volume of the larger set is left";
    EXPECT_FALSE(fs::exists(dataFolder() / "BACKUPS/Radedozu.r00"));
}

TEST_F(LocalBackup, ALinkedBackupsFolderIsRefusedAndWhatItPointsAtIsKept) {
    // A folder outside the data folder holding someone's file and a Radedozu.zip of its own.
    const fs::path elsewhere = programFolder() / "documentos";
    writeFile(elsewhere / "carta.doc", "de otra persona");
    writeFile(elsewhere / "Radedozu.zip", "no es nuestro");
    fs::remove_all(dataFolder() / "BACKUPS");
    // BACKUPS itself is now a directory link.
    fs::create_directory_symlink(elsewhere, dataFolder() / "BACKUPS");

    EXPECT_FALSE(sh::makeLocalBackup());

    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(messages().last().text.find("es un enlace"), std::string::npos) << messages().last().text;
    EXPECT_EQ(readFile(elsewhere / "carta.doc"), "de otra persona");
    EXPECT_EQ(readFile(elsewhere / "Radedozu.zip"), "no es nuestro");
    // Exactly the two files put there, nothing added or removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 2);
}

}  // namespace
