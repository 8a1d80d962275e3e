#pragma once
// The printouts' small world: two centres (1 current), an association, a coverage, two
// namesake sheets of centre 1 and one of centre 2, with their March and April 2026 days.
#include <string>
#include <vector>

#include "runtime/report/document.h"
#include "runtime/values/date.h"
#include "sessions_fixture.h"

namespace sessions_test {

inline const long kMar26 = rt::date(2026, 3, 1);
inline const long kApr26 = rt::date(2026, 4, 1);

class PrintoutStation : public SessionsStation {
protected:
    void SetUp() override;

    std::string managedSignature;  // the copy of the patients' and signers' picture

    // A small JPEG file of the sources, outside the data folder.
    static std::filesystem::path signatureJpeg();

    static std::vector<std::string> pageTexts(const rt::report::Document& doc, int page);
    static int count(const std::vector<std::string>& texts, const std::string& text);
    // The texts that look like dates (dd/mm/...), page after page.
    static std::vector<std::string> dates(const rt::report::Document& doc);
};

}  // namespace sessions_test
