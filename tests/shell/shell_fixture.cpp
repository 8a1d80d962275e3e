/*
 * ScriptedHost stands in for the shell's host: each override appends a tag to calls, keeps what it
 * was handed, and runs an optional hook, so tests can check both the order of the requests and
 * their arguments. ShellFixture makes the data folder beneath the station folder, points storage
 * and the shell state at the two folders, and clears the globals that start-up reads. The add
 * helpers each write a single row through addRow into the data file of a record definition.
 * recordDataFolder differs from the rest: it first renames the PathArchivos file so that the row
 * lands in the program folder.
 */
#include "shell_fixture.h"

#include <fstream>

#include "records/actual.h"
#include "records/ayuda.h"
#include "records/centros.h"
#include "records/cumples.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "records/path_archivos.h"
#include "runtime/process/halt.h"
#include "shared/files/checkopen.h"

namespace shell_test {

namespace fs = std::filesystem;

namespace {

// Opens the file only while the row is added; the record is cleared first so fields left unset by
// fill are blank, not left over from an earlier row. The ASSERT returns from addRow alone, and the
// failure names the file.
template <class Fill>
void addRow(const rt::FileDef& def, Fill fill) {
    auto& file = rt::fileOf(def);
    sh::OpenFiles open{&file};
    rt::FileCursor writer(file);
    writer.rec().clear();
    fill(writer.rec());
    ASSERT_EQ(writer.add(), 0) << def.name();
}

}  // namespace

void ScriptedHost::browsePathArchivos() {
    calls.push_back("browse");
    // onBrowse has no default, so it is checked before the call; onSelect and onRun default to
    // doing nothing and are called directly.
    if (onBrowse) onBrowse();
}

void ScriptedHost::seleccionCentro() {
    calls.push_back("select");
    onSelect();
}

void ScriptedHost::setCaption(const std::string& c) {
    calls.push_back("caption");
    caption = c;
}

void ScriptedHost::setWallpaper(const fs::path& p) {
    calls.push_back("wallpaper");
    wallpaper = p;
}

void ScriptedHost::showBirthdays(sh::Greeting group, const sh::BirthdayGroup& people) {
    calls.push_back("birthdays:" + std::to_string(static_cast<int>(group)));
    birthdays.emplace_back(group, people);
}

rt::process::RunResult ScriptedHost::run(const fs::path& program, const std::vector<std::string>& args,
                                         const fs::path& workDir, rt::process::Wait) {
    // calls keeps only the file name so that order checks stay short; launched keeps the full
    // path, arguments and working folder.
    calls.push_back("run:" + program.filename().string());
    launched.push_back({program, args, workDir});
    onRun();
    // Answers with exitCode as it stands after onRun, so a hook can change what this run reports.
    return {true, exitCode, 0, {}};
}

rt::process::RunResult ScriptedHost::chain(const fs::path& program, const std::vector<std::string>& args,
                                           const fs::path& workDir) {
    calls.push_back("chain:" + program.filename().string());
    launched.push_back({program, args, workDir});
    // With chainStarts set, the chain ends the program through rt::halt, as a started chain would.
    // Otherwise it reports that the program could not be started, giving its full path.
    if (chainStarts) rt::halt(0);
    return {false, -1, 0, "Programa no encontrado: " + program.string()};
}

ShellFixture::ShellFixture() {
    fs::create_directories(dataFolder());
    storage().setDataFolder(dataFolder());
    state.programFolder = programFolder();
    // Reset because these globals outlive a test: a previous test's centre or folders would
    // otherwise steer the start-up.
    GLO::Cuenta = 0;
    GLO::PathArchivos.clear();
    GLO::PathSCont.clear();
    GlobalRequest = 0;
    GlobalResponse = 0;
}

// Closes whatever files the shell state opened during the test.
ShellFixture::~ShellFixture() { state.files.close(); }

void ShellFixture::recordDataFolder(const std::string& path) {
    auto& file = rt::fileOf(rec::PathArchivos());
    // The file is renamed before any row is added, so the row goes to the program folder's
    // PathArchivos.tps and not to the data folder.
    file.setName((programFolder() / "PathArchivos.tps").string());
    addRow(rec::PathArchivos(), [&](rt::Record& r) { r.set(rec::PathArchivos().PATH, path); });
}

void ShellFixture::addUpdate(long nro, long fecha) {
    const auto& A = rec::Actual();
    addRow(A, [&](rt::Record& r) {
        r.set(A.NRO, nro);
        r.set(A.FECHA, fecha);
    });
}

void ShellFixture::addCentre(short code, const std::string& name, long expiry) {
    const auto& C = rec::Centros();
    addRow(C, [&](rt::Record& r) {
        r.set(C.CODIGOCENTRO, code);
        r.set(C.NOMBREEST, name);
        r.set(C.VTOAUTORIZACION, expiry);
    });
}

void ShellFixture::addOptions(short centre, const std::string& wallpaper, const std::string& accounting,
                              double showTips) {
    const auto& P = rec::Parametros();
    addRow(P, [&](rt::Record& r) {
        // CODIGO is always 1; only the centre sets one options row apart from another.
        r.set(P.CODIGO, 1.0);
        r.set(P.CENTRO, centre);
        r.set(P.PATHFONDO, wallpaper);
        r.set(P.PATHCONTABLE, accounting);
        r.set(P.MOSTRARTIPS, showTips);
    });
}

void ShellFixture::addBirthday(long date, const std::string& name) {
    const auto& C = rec::Cumples();
    addRow(C, [&](rt::Record& r) {
        r.set(C.FECHA, date);
        r.set(C.AGASAJADO, name);
    });
}

void ShellFixture::addTopic(long orden, const std::string& heading, const std::string& text) {
    const auto& A = rec::Ayuda();
    addRow(A, [&](rt::Record& r) {
        r.set(A.ORDEN, orden);
        r.set(A.CABEZAL, heading);
        r.set(A.TEXTO, text);
    });
}

void ShellFixture::makeProgram(const fs::path& file) {
    touch(file);
    // Execute permission for owner, group and others, so the file counts as a program that can be
    // run.
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
}

void ShellFixture::touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // Writes one byte so that the file is not empty.
    std::ofstream(file) << "x";
}

}  // namespace shell_test
