#pragma once
// The bands of the family of reports by line, each member with its own geometry: the page
// header, the centre block, the patient block, the fund row, the closing totals and the
// page footer with the run date and the page. Positions in millimetres inside the band.
#include <string>
#include <vector>

#include "factura/reports/family_reports.h"
#include "runtime/report/band.h"

namespace factura::reports {

// One closing total: its caption and where it stands, the report text it prints and the
// picture of its amount.
struct TotalRow {
    const char* label;
    double labelX, labelY;
    const char* field;
    double valueX, valueY;
    const char* picture;
    bool bold = false;
};

rt::report::ReportDefinition familyDefinition(const FamilyDecl& decl);
// The member's closing totals, the general one among them.
const std::vector<TotalRow>& familyTotals(const FamilyDecl& decl);
// The picture of a line's amount in the patient block.
const char* familyAmountPicture(const FamilyDecl& decl);

}  // namespace factura::reports
