/*
 * Implements the corrector's test station. Each helper opens the one file it needs for its own
 * scope through sh::OpenFiles, writes or reads one record by its key, and closes it again, so
 * tests can set up and inspect the data folder between runs. Values given as text go through
 * dr::setValue, as the tables write them. dump renders the four data files as text for before and
 * after comparisons. The constructor fixes the day and makes "datos" the data folder.
 */
#include "corrector_fixture.h"

#include "derirud/coverage_rows.h"
#include "records/actual.h"
#include "records/mut_historicos.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/path_archivos.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace derirud_test {

namespace fs = std::filesystem;

namespace {

void setAll(rt::Record& rec, const Values& values) {
    for (const auto& [field, value] : values) dr::setValue(rec, field, value);
}

std::string recordText(const rt::Record& rec) {
    std::string text;
    // Every slot is read as text, each followed by "|", so any change to any field shows in the
    // dump.
    for (int i = 0; i < rec.slotCount(); ++i) text += rec.getString(rt::Fld{i, 1}) + "|";
    return text;
}

std::string dumpFile(const rt::FileDef& def, rt::Key key) {
    auto& file = rt::fileOf(def);
    sh::OpenFiles open{&file};
    rt::FileCursor reader(file);
    reader.set(key);
    // Each section starts with the file's name, so a record that moved between files shows too.
    std::string text = def.name() + "\n";
    while (reader.next() == 0) text += recordText(reader.rec()) + "\n";
    return text;
}

}  // namespace

// The day 5 March 2027 is the one the backup's file name 05032027.zip comes from.
CorrectorFolder::CorrectorFolder() : today(rt::date(2027, 3, 5)) { useDataFolder("datos"); }

void CorrectorFolder::useDataFolder(const std::string& name) {
    // The corrector finds the folder through PathArchivos, while setDataFolder points the
    // station's own storage at the same folder.
    data_ = programFolder() / name;
    fs::create_directories(data_);
    recordDataFolder(data_.string());
    station.storage().setDataFolder(data_);
}

std::vector<std::string> CorrectorFolder::shownTexts() {
    std::vector<std::string> texts;
    for (const auto& m : station.messages().shown()) texts.push_back(m.text);
    return texts;
}

void CorrectorFolder::recordDataFolder(const std::string& folder) {
    const auto& P = rec::PathArchivos();
    auto& paths = rt::fileOf(P);
    // The file is pointed at the program folder's PathArchivos for this one add; the name is reset
    // after the block closes it.
    paths.setName((programFolder() / P.decl().diskName).string());
    {
        sh::OpenFiles open{&paths};
        paths.rec().clear();
        paths.rec().set(P.PATH, folder);
        // ASSERT in a void helper only returns from it; the caller goes on.
        ASSERT_EQ(paths.add(), 0);
    }
    paths.setName({});
}

void CorrectorFolder::putCoverage(short code, const Values& values) {
    const auto& M = rec::Mutuales();
    auto& file = rt::fileOf(M);
    sh::OpenFiles open{&file};
    file.rec().clear();
    file.rec().set(M.CODIGO, code);
    setAll(file.rec(), values);
    ASSERT_EQ(file.add(), 0) << code;
}

void CorrectorFolder::putNotes(short code, const std::string& text) {
    const auto& N = rec::MutualesDatos();
    auto& file = rt::fileOf(N);
    sh::OpenFiles open{&file};
    file.rec().clear();
    file.rec().set(N.CODIGOMUT, code);
    file.rec().set(N.Datos, text);
    ASSERT_EQ(file.add(), 0) << code;
}

void CorrectorFolder::putHistory(short code, long from, const Values& values) {
    const auto& H = rec::MutHistoricos();
    auto& file = rt::fileOf(H);
    sh::OpenFiles open{&file};
    file.rec().clear();
    file.rec().set(H.CODIGO, code);
    file.rec().set(H.VIGDESDE, from);
    setAll(file.rec(), values);
    ASSERT_EQ(file.add(), 0) << code;
}

void CorrectorFolder::putLog(long number, long day, const std::string& text) {
    const auto& A = rec::Actual();
    auto& file = rt::fileOf(A);
    sh::OpenFiles open{&file};
    file.rec().clear();
    file.rec().set(A.NRO, number);
    file.rec().set(A.FECHA, day);
    file.rec().set(A.DESCRIPCION, text);
    ASSERT_EQ(file.add(), 0) << number;
}

std::optional<rt::Record> CorrectorFolder::coverage(short code) {
    const auto& M = rec::Mutuales();
    sh::OpenFiles open{&rt::fileOf(M)};
    rt::FileCursor reader(rt::fileOf(M));
    reader.rec().set(M.CODIGO, code);
    // A non-zero get means no such key, given back as nothing.
    if (reader.get(M.KeyCodigoMutual) != 0) return std::nullopt;
    return reader.rec();
}

std::optional<std::string> CorrectorFolder::notes(short code) {
    const auto& N = rec::MutualesDatos();
    sh::OpenFiles open{&rt::fileOf(N)};
    rt::FileCursor reader(rt::fileOf(N));
    reader.rec().set(N.CODIGOMUT, code);
    if (reader.get(N.KeyCodigoMut) != 0) return std::nullopt;
    return reader.rec().getString(N.Datos);
}

std::optional<rt::Record> CorrectorFolder::history(short code, long from) {
    const auto& H = rec::MutHistoricos();
    sh::OpenFiles open{&rt::fileOf(H)};
    rt::FileCursor reader(rt::fileOf(H));
    reader.rec().set(H.CODIGO, code);
    reader.rec().set(H.VIGDESDE, from);
    if (reader.get(H.KeyMutVigDesde) != 0) return std::nullopt;
    return reader.rec();
}

std::vector<CorrectorFolder::LogRow> CorrectorFolder::log() {
    const auto& A = rec::Actual();
    sh::OpenFiles open{&rt::fileOf(A)};
    rt::FileCursor reader(rt::fileOf(A));
    std::vector<LogRow> rows;
    // Called with no key, the cursor reads in record order; dump uses the log's key order instead.
    reader.setOrder();
    while (reader.next() == 0)
        rows.push_back({long(reader.rec().getLong(A.NRO)), long(reader.rec().getLong(A.FECHA)),
                        reader.rec().getString(A.DESCRIPCION)});
    return rows;
}

std::string CorrectorFolder::dump() {
    return dumpFile(rec::Mutuales(), rec::Mutuales().KeyCodigoMutual) +
           dumpFile(rec::MutualesDatos(), rec::MutualesDatos().KeyCodigoMut) +
           dumpFile(rec::MutHistoricos(), rec::MutHistoricos().KeyMutVigDesde) +
           dumpFile(rec::Actual(), rec::Actual().KeyActualizacion);
}

// Every run gets the same program folder and the fixture's day, which a test may change between
// runs.
dr::CorrectorEnd CorrectorFolder::run() { return dr::CORRECTOR({programFolder(), today}, window); }

void CorrectorFolder::expectValues(const rt::Record& rec, const Values& values) {
    rt::Record expected(rec.decl());
    // The expected values go through the same text conversion as the stored ones, so sameValue
    // compares them as field values, not as strings.
    setAll(expected, values);
    for (const auto& [field, value] : values)
        EXPECT_TRUE(rec.sameValue(field, expected, field)) << rec.decl().columns[field.slot].column << " is \""
                                                           << rec.getString(field) << "\", not \"" << value << "\"";
}

}  // namespace derirud_test
