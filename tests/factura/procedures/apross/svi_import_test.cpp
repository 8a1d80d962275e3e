// The import of the SVI validation codes: what a line must hold, and that a file loads
// whole, replaces a month loaded before, or writes nothing at all.
#include <fstream>

#include <gtest/gtest.h>

#include "factura/procedures/apross/apross_folder.h"
#include "factura/procedures/apross/svi_import.h"
#include "records/svi_traditum.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace {

using namespace factura::apross;
// The record layout of the SVI table, used by rows() below to pick the key and the columns it
// reads.
const rec::SviTraditumFile& SVI = rec::SviTraditum();

TEST(SviImportLine, ATypedRowOrTheReasonItIsRefused) {
    // The fields are coverage;affiliate;letter;centre;mm/yyyy;dialysis codes;transport
    // codes;dates. The spaces around " 52 " and " 7002" are trimmed, and the period becomes the
    // first day of its month.
    const auto row = std::get<SviRow>(parseSviLine(" 52 ;30111222;B;12;05/2024;7001, 7002;8001;04/05/2024,07/05/2024", 1));
    EXPECT_EQ(row.coverage, 52);
    EXPECT_EQ(row.affiliate.toString(), "30111222");
    EXPECT_EQ(row.letter, "B");
    EXPECT_EQ(row.centre, 12);
    EXPECT_EQ(row.period, rt::date(2024, 5, 1));
    EXPECT_EQ(row.dialysis, (std::vector<std::string>{"7001", "7002"}));
    EXPECT_EQ(row.transports, (std::vector<std::string>{"8001"}));
    EXPECT_EQ(row.dates, (std::vector<long>{rt::date(2024, 5, 4), rt::date(2024, 5, 7)}));
    // Seven fields without dates are accepted, and an empty dialysis field gives no codes rather
    // than one empty code.
    EXPECT_TRUE(std::get<SviRow>(parseSviLine("54;1;;12;12/2024;;", 1)).dialysis.empty());

    // Twenty-one codes, one past the limit of 20 that the matching refusal names.
    const std::string twentyOne = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21";
    struct Case {
        std::string line;
        std::string reason;
    } cases[] = {
        {"52;1;;12;05/2024", "se esperaban 7 u 8 campos separados por ';'"},
        {"7305;1;;12;05/2024;;", "cobertura no controlada: 7305"},
        {"52;12a;;12;05/2024;;", "afiliado inválido: 12a"},
        {"52;1234567890123456;;12;05/2024;;", "afiliado inválido: 1234567890123456"},
        {"52;1;ABCD;12;05/2024;;", "letra de más de 3 caracteres: ABCD"},
        {"52;1;;0;05/2024;;", "centro inválido: 0"},
        {"52;1;;40000;05/2024;;", "centro inválido: 40000"},
        {"52;1;;12;13/2024;;", "periodo inválido (mm/aaaa): 13/2024"},
        {"52;1;;12;2024-05;;", "periodo inválido (mm/aaaa): 2024-05"},
        {"52;1;;12;05/2024;70A1;", "código de diálisis inválido: \"70A1\""},
        {"52;1;;12;05/2024;;123456789012345678901", "código de traslado inválido: \"123456789012345678901\""},
        {"52;1;;12;05/2024;" + twentyOne + ";", "más de 20 códigos de diálisis"},
        {"52;1;;12;05/2024;1,,2;", "código de diálisis inválido: \"\""},
        {"52;1;;12;05/2024;;;31/04/2024", "fecha inválida: 31/04/2024"},
    };
    // The second argument is the line number the fault reports back, so each refusal must carry 7.
    for (const Case& c : cases) {
        const auto parsed = parseSviLine(c.line, 7);
        ASSERT_TRUE(std::holds_alternative<SviLineFault>(parsed)) << c.line;
        EXPECT_EQ(std::get<SviLineFault>(parsed).reason, c.reason) << c.line;
        EXPECT_EQ(std::get<SviLineFault>(parsed).line, 7);
    }
}

class SviImportFile : public testing_support::AprossFolder {
public:
    std::filesystem::path write(const std::string& text) {
        const auto p = station.folder() / "svi.txt";
        // Binary mode keeps the "\r\n" exactly as written, so the parser sees Windows line ends.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        rt::FileCursor c(file(SVI));
        // Rows come back in KeyMutualAfiCentro order as "affiliate d code1 code2 code3 t
        // transport1". Emptied codes show as blanks, so one code gives "101 d 7009   t ".
        for (c.set(SVI.KeyMutualAfiCentro); c.next() == 0;) {
            const rt::Record& r = c.rec();
            std::string row = r.getDecimal(SVI.AFILIADO).toString() + " d";
            for (int i = 1; i <= 3; ++i) row += " " + r.getString(SVI.DIALISIS.at(i));
            row += " t " + r.getString(SVI.TRASLADOS.at(1));
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(SviImportFile, LoadsTheFileWholeAndReplacesAMonthLoadedAgain) {
    // The blank line between the two rows is skipped, and only two rows count as added.
    SviImport r = importSvi(write("52;101;;12;05/2024;7001,7002,7003;8001\r\n\n54;102;;12;05/2024;7101;\n"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.added, 2);
    // Loaded again with fewer codes: none of the old ones stays.
    r = importSvi(write("52;101;;12;05/2024;7009;\n"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.replaced, 1);
    // Patient 102, absent from the second file, keeps its codes, so replacement works per patient
    // and month and not per file.
    EXPECT_EQ(rows(), (std::vector<std::string>{"101 d 7009   t ", "102 d 7101   t "}));
}

TEST_F(SviImportFile, AFileWithAnyFaultWritesNothing) {
    const std::vector<std::string> before = rows();
    SviImport r = importSvi(write("52;101;;12;05/2024;7001;\n52;102;;12;5/2024x;;\n52;101;;12;05/2024;7002;\n"));
    ASSERT_EQ(r.faults.size(), 2u);
    EXPECT_EQ(r.faults[0].line, 2);
    EXPECT_EQ(r.faults[1].reason, "paciente y periodo repetidos (línea 1)");
    EXPECT_EQ(rows(), before);
    // A write that fails half-way leaves nothing either.
    station.storage().failWrite("SVITRADITUM", 2, 90);
    r = importSvi(write("52;101;;12;05/2024;7001;\n52;102;;12;05/2024;7002;\n"));
    // Faults are cleared before rows() reads the table, so the comparison itself is not disturbed.
    station.storage().clearFaults();
    EXPECT_EQ(r.storageError, 90);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(importSvi(station.folder() / "missing.txt").ok());
}

TEST(SviImportOutcome, WhatTheClerkIsTold) {
    // The braces fill added, replaced, faults and storageError in that order, as the expected
    // texts show.
    EXPECT_EQ(importOutcome({3, 1, {}, 0}), "Validaciones SVI cargadas: 3 nuevas, 1 reemplazadas.");
    EXPECT_EQ(importOutcome({0, 0, {}, 90}), "Error al grabar las validaciones SVI ... no se cargó ninguna. Error: 90");
    SviImport many;
    for (int n = 1; n <= 12; ++n) many.faults.push_back({n, "centro inválido: 0"});
    const std::string text = importOutcome(many);
    // "|" separates the lines of the message. rfind at position 0 checks the prefix, and only the
    // first ten faults are listed.
    EXPECT_EQ(text.rfind("El archivo no se cargó: corrija estas líneas y vuelva a importarlo||Línea 1: centro inválido: 0|", 0), 0u);
    EXPECT_NE(text.find("|Línea 10: "), std::string::npos);
    EXPECT_EQ(text.find("|Línea 11: "), std::string::npos);
    // "|... y 2 más" is 12 characters but 13 bytes, so substr takes 13 bytes.
    EXPECT_EQ(text.substr(text.size() - 13), "|... y 2 más");  // "á" is two bytes
}

}  // namespace
