#pragma once
// Building the bands of the invoice reports in millimetres inside the 190 mm band, and
// the bands several of them share: the page header over one invoice, the centre block,
// the signer block.
#include <string>

#include "runtime/report/band.h"

namespace factura::reports {

rt::report::Font arial(double size, bool bold = false);

class Sheet {
public:
    Sheet(std::string name, double height);

    // A fixed text sized to itself.
    Sheet& label(double x, double y, std::string text, rt::report::Font font = arial(8));
    // A fixed text aligned in a box `w` wide.
    Sheet& text(double x, double y, double w, std::string text, rt::report::Font font, rt::report::Align align);
    // A report text, `w` wide (0: sized to itself).
    Sheet& value(double x, double y, double w, std::string field, rt::report::Font font = arial(8),
                 rt::report::Align align = rt::report::Align::Left);
    // A report text that breaks into lines inside `w` x `h`.
    Sheet& wrapped(double x, double y, double w, double h, std::string field, rt::report::Font font = arial(8));
    Sheet& line(double x1, double y1, double x2, double y2);
    Sheet& box(double x, double y, double w, double h);
    Sheet& picture(double x, double y, double w, double h, std::string field);
    // Names the last `count` items, so the report can hide or show them together.
    Sheet& named(std::string name, int count = 1);

    rt::report::Band band() const { return band_; }

private:
    rt::report::Band band_;
};

// The page header: "centreName" on top, "COBERTURA:" with "coverageCode" and "coverageName",
// "Periodo:" with "period", "presentationName", "Impreso:" with "printed", "Pag.Nro:" and
// the page, then the report's title (a report text, "title").
rt::report::Band invoicePageHeader(double width = 190);
// The centre block, once before the first line (centreTexts' names).
rt::report::Band centreBlock(bool withMail = true);
// The signer block's items at (x, y): the image, the doctor and the registration.
void signerItems(Sheet& sheet, double x, double y);
// The page footer of the invoice reports: an empty text.
rt::report::Band blankPageFooter();

}  // namespace factura::reports
