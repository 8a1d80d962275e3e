#pragma once
// A station for the corrector's tests: a program folder whose PathArchivos names the data
// folder "datos" beneath it, coverages, notes and history rows put in and read back by
// their values as text, and the run itself on a fixed day.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "derirud/corrector.h"
#include "runtime/storage/decl.h"
#include "support/station.h"

namespace derirud_test {

// The notice every run that applies the update shows first.
inline const std::string kNotice =
    "EL SISTEMA REALIZARÁ EN PRIMERA INSTANCIA|UNA COPIA DE SEGURIDAD, LUEGO |INTENTARÁ ACTUALIZARSE|SI SE "
    "PRODUCE ALGÚN ERROR |COMUNIQUESE CON DRAVEMO S.A.||MUCHAS GRACIAS";

// Fields with their values as the tables write them ("338517", "########", "" blank).
using Values = std::vector<std::pair<rt::Fld, std::string>>;

class QuietWindow : public dr::CorrectorWindow {
public:
    int opened = 0;
    int refreshed = 0;
    void open() override { ++opened; }
    void refresh() override { ++refreshed; }
};

class CorrectorFolder : public ::testing::Test {
protected:
    CorrectorFolder();

    std::filesystem::path programFolder() const { return station.folder(); }
    std::filesystem::path dataFolder() const { return data_; }
    // Works on a new data folder `name` beneath the program folder, recorded last in the
    // program folder's PathArchivos.
    void useDataFolder(const std::string& name);
    rt::ScriptedMessages& messages() { return station.messages(); }
    std::vector<std::string> shownTexts();

    // The program folder's PathArchivos names `folder` last.
    void recordDataFolder(const std::string& folder);

    void putCoverage(short code, const Values& values);
    void putNotes(short code, const std::string& text);
    void putHistory(short code, long from, const Values& values);
    void putLog(long number, long day, const std::string& text);

    // The stored coverage, notes, history row; nothing when missing.
    std::optional<rt::Record> coverage(short code);
    std::optional<std::string> notes(short code);
    std::optional<rt::Record> history(short code, long from);
    // The update log's rows in record order: number, date and text.
    struct LogRow {
        long number;
        long day;
        std::string text;
        friend bool operator==(const LogRow&, const LogRow&) = default;
    };
    std::vector<LogRow> log();

    // Every coverage, notes, history and log record, values as text, in key order: what a
    // run must leave untouched when it fails.
    std::string dump();

    dr::CorrectorEnd run();

    // The fields of `rec` hold `values`, each compared as its field's value.
    static void expectValues(const rt::Record& rec, const Values& values);

    testing_support::Station station;
    QuietWindow window;
    long today;

private:
    std::filesystem::path data_;
};

}  // namespace derirud_test
