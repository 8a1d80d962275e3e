#pragma once
// What the session-sheet printouts read: the session days of a range of periods or of one
// sheet, each with its sheet and the sheet's coverage, keeping to the current centre. The
// days come in patient-name order and, within a name, sheet by sheet in date order, so that
// two patients of one name never print as one block.
#include <optional>
#include <string>
#include <vector>

#include "runtime/report/band_layout.h"
#include "runtime/storage/data_file.h"
#include "shared/files/checkopen.h"
#include "shared/reports/report_run.h"

namespace matriz::sessions {

struct SessionDaySelection {
    long from = 0, to = 0;  // periods, both included
    long sheet = 0;         // with bySheet: every period of this sheet
    bool bySheet = false;
};

class SessionDayScan {
public:
    explicit SessionDayScan(SessionDaySelection selection);

    // Opens PacSesionesMov, PacSesiones and Mutuales (and what `also` names).
    void open(const std::vector<const rt::FileDef*>& also = {});
    void close();
    // Every record of PacSesionesMov: the progress base.
    long recordCount();
    void quickScan(bool on);
    // The next selected day; the first call reads and orders them.
    bool next();

    const rt::Record& day() const { return days_->rec(); }
    // Cleared when the day's sheet, or the sheet's coverage, is missing.
    const rt::Record& sheet() const { return sheets_->rec(); }
    const rt::Record& coverage() const { return coverages_->rec(); }

private:
    void collect();

    SessionDaySelection selection_;
    sh::OpenFiles files_;
    std::optional<rt::FileCursor> days_, sheets_, coverages_;
    std::vector<rt::Record> rows_;
    std::size_t next_ = 0;
    bool collected_ = false;
};

// A report over the session days of a selection: the scan drives the run, the report
// gives its layout's fields and prints each day it wants.
class SessionDayReport : public sh::ReportSource {
public:
    rt::report::BandLayout& layout() { return layout_; }

    long recordCount() override { return scan_.recordCount(); }
    void quickScan(bool on) override { scan_.quickScan(on); }
    bool readNext() override { return scan_.next(); }
    void close() override { scan_.close(); }

protected:
    SessionDayReport(SessionDaySelection selection, rt::report::ReportDefinition definition)
        : scan_(selection), layout_(std::move(definition), [this](std::string_view f) { return field(f); }) {}
    // The text of a field of the layout for the day in hand.
    virtual std::string field(std::string_view name) const = 0;

    SessionDayScan scan_;

private:
    rt::report::BandLayout layout_;
};

// The current centre as the printouts head their pages with it.
struct CentreHeading {
    std::string code;         // "@n_5B"
    std::string name;         // CEN:NOMBREEST
    std::string cuit;         // "@p##-########-#p"
    std::string association;  // CON:DESCRIPCION
};
// Reads Centros (and Conductores for the association); missing records leave blanks.
CentreHeading centreHeading(short centre);
// A centre record's CUIT through its picture; blank while the declaration carries none.
std::string centreCuit(const rt::Record& centre);

}  // namespace matriz::sessions
