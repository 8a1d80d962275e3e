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
inline constexpr const char* kManagedSignature = "FIRMAS/F000001.jpg";

class PrintoutStation : public SessionsStation {
protected:
    void SetUp() override;

    // A small JPEG file, outside the data folder.
    std::filesystem::path jpeg(const std::string& name);

    static std::vector<std::string> pageTexts(const rt::report::Document& doc, int page);
    static int count(const std::vector<std::string>& texts, const std::string& text);
    // The texts that look like dates (dd/mm/...), page after page.
    static std::vector<std::string> dates(const rt::report::Document& doc);
};

}  // namespace sessions_test
