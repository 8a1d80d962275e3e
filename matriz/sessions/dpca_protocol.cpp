/*
 * Prints the DPCA/DPA protocol as a band report run through sh::runReport. DpcaProtocol is the
 * report source. open holds the centre, coverage and sheet files and copies the patient and
 * affiliate from the sheet record buffer. readNext yields the current centre's record, printRecord
 * looks up the coverage name and prints the detail band, and field feeds each band value by name.
 * IMPRIMEACEPTACION builds the report for the month that WINPERIODODPCA leaves in
 * PeriodoPrestacionDPCA.
 */
#include "matriz/sessions/dpca_protocol.h"

#include "matriz/sessions/month_prompt.h"
#include "matriz/sessions/session_day_scan.h"
#include "matriz/sessions/sheet_state.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_sesiones.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/values/time.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace matriz::sessions {

namespace dpca {

namespace {

using namespace rt::report;

// Positions in millimetres from the band's top left; the height defaults to 6 mm.
Rect at(double x, double y, double w = 0, double h = 6) { return Rect{mm(x), mm(y), mm(w), mm(h)}; }
Font arial(double size, bool bold = false, bool underline = false) { return Font{"Arial", size, bold, false, underline}; }

}  // namespace

// A title header, a footer with the print date and time, and one 66 mm detail band holding the
// centre, coverage, month and patient blocks; each value item names a key that field resolves.
ReportDefinition layout() {
    ReportDefinition d;
    d.title = kTitle;
    d.page.left = mm(9);
    d.page.right = mm(12);
    d.page.top = mm(6);
    d.page.bottom = mm(28);
    d.pageHeader = Band{"pageHeader", mm(19), {BandItem::label(at(40, 4, 92, 8), kTitle, arial(18, true, true))}};
    d.pageFooter = Band{"pageFooter",
                        mm(8),
                        {BandItem::label(at(2, 2, 0, 4), "Impreso:", arial(8)),
                         BandItem::value(at(14, 2, 18, 4), "printDate", arial(8)),
                         BandItem::value(at(32, 2, 18, 4), "printTime", arial(8))}};
    d.details = {Band{"detail",
                      mm(66),
                      {
                          BandItem::label(at(3, 2), "ESTABLECIMIENTO:", arial(12, true, true)),
                          BandItem::value(at(46, 2, 139, 6), "centre", arial(12, true)),
                          BandItem::label(at(33, 8), "CUIT:", arial(12, true)),
                          BandItem::value(at(47, 8, 50), "cuit", arial(10)),
                          BandItem::line(mm(3), mm(16), mm(185), mm(16)),
                          BandItem::label(at(16, 22), "COBERTURA:", arial(12, true, true)),
                          BandItem::value(at(46, 22, 140, 6), "coverage", arial(12, true)),
                          BandItem::label(at(9, 29), "Mes de Prestación:", arial(11, true)),
                          BandItem::value(at(47, 29, 40), "month", arial(10)),
                          BandItem::line(mm(3), mm(39), mm(185), mm(39)),
                          BandItem::label(at(22, 45), "PACIENTE:", arial(12, true)),
                          BandItem::value(at(46, 45, 120, 6), "patient", arial(10)),
                          BandItem::label(at(21, 53), "Nro. Afiliado:", arial(11, true)),
                          BandItem::value(at(46, 53, 44, 6), "affiliate", arial(10)),
                      }}};
    return d;
}

DpcaProtocol::DpcaProtocol(short coverage, short centre, long serviceMonth)
    : coverage_(coverage),
      centre_(centre),
      month_(serviceMonth),
      layout_(dpca::layout(), [this](std::string_view f) { return field(f); }) {}

// Only the centre file keeps a cursor, for readNext; the coverage and sheet files are just held
// open until close.
void DpcaProtocol::open() {
    centres_.emplace(files_.take(rt::fileOf(rec::Centros())));
    files_.take(rt::fileOf(rec::Mutuales()));
    files_.take(rt::fileOf(rec::PacSesiones()));
    const auto& PAC5 = rec::PacSesiones();
    const rt::Record& sheet = rt::fileOf(PAC5).rec();
    patient_ = std::string(rt::clip(sheet.getString(PAC5.NOMBRE)));
    affiliate_ = rt::format(sheet.getDecimal(PAC5.NROAFILIADO), "@n_17");
    // Stamps the start moment here unless setStart already gave one, so the footer shows when
    // printing began.
    if (startDate_ == 0) setStart(rt::today(), rt::clock());
}

long DpcaProtocol::recordCount() { return long(rt::fileOf(rec::Centros()).records()); }

void DpcaProtocol::quickScan(bool on) { (void)rt::fileOf(rec::Centros()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off"); }

bool DpcaProtocol::readNext() {
    const auto& CEN = rec::Centros();
    // Only the current centre's record: a protocol never names another centre.
    if (centre_ != GLO::Cuenta) return false;
    // The first call positions the cursor at the centre's code; later calls only advance it.
    if (!started_) {
        started_ = true;
        centres_->rec().clear();
        centres_->rec().set(CEN.CODIGOCENTRO, centre_);
        centres_->setFromRecord(CEN.KeyCodigo);
    }
    // Stops at the end of the file or at the first record with another code, so only records of
    // centre_ are printed.
    return centres_->next() == 0 && centres_->rec().getLong(CEN.CODIGOCENTRO) == centre_;
}

void DpcaProtocol::printRecord() {
    const auto& MUT = rec::Mutuales();
    rt::FileCursor coverage(rt::fileOf(MUT));
    coverage.rec().set(MUT.CODIGO, coverage_);
    // Looked up again for each record through its own cursor; an unknown coverage prints a blank
    // name.
    coverageName_ = coverage.get(MUT.KeyCodigoMutual) == 0 ? std::string(rt::clip(coverage.rec().getString(MUT.NOMBRE)))
                                                           : std::string();
    layout_.printDetail();
}

// The cursor is dropped before the files it reads are released.
void DpcaProtocol::close() {
    centres_.reset();
    files_.release();
}

// Maps the band's value names to text; for example "month" formats month_ in "@d14b" and
// "printDate" formats the start date in "@d6".
std::string DpcaProtocol::field(std::string_view name) const {
    const auto& CEN = rec::Centros();
    if (name == "centre") return std::string(rt::clip(centres_->rec().getString(CEN.NOMBREEST)));
    if (name == "cuit") return centreCuit(centres_->rec());
    if (name == "coverage") return coverageName_;
    if (name == "month") return rt::format(month_, "@d14b");
    if (name == "patient") return patient_;
    if (name == "affiliate") return affiliate_;
    if (name == "printDate") return rt::format(startDate_, "@d6");
    if (name == "printTime") return rt::format(startTime_, "@t1");
    unknownField(name);
}

}  // namespace dpca

void IMPRIMEACEPTACION(short coverage, long affiliate, short centre) {
    (void)affiliate;  // the sheet in hand gives the affiliate number, whole
    // The preview question strings are loaded before the run so runReport can offer the preview.
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "VISTA PREVIA", "Desea Pre-Visualizar el reporte ?");
    dpca::DpcaProtocol report(coverage, centre, PeriodoPrestacionDPCA);
    // The report run's outcome is handed to the caller through GlobalResponse.
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

}  // namespace matriz::sessions

namespace matriz::sessions {

void WINPERIODODPCA() {
    GlobalRequest = 0;
    PeriodoPrestacionDPCA = rt::today();
    // Closing the window leaves no month: the caller then prints nothing.
    PeriodoPrestacionDPCA = askMonth({dpca::kPeriodCaption, dpca::kPeriodPrompt, dpca::kNoPeriod}, rt::today());
    GlobalResponse = glo::RequestCancelled;
}

}  // namespace matriz::sessions
