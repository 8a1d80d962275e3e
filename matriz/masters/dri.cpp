#include "matriz/masters/dri.h"

#include "records/globals.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace matriz {

namespace dri {

DriPrintout::DriPrintout(long today)
    : today_(today), layout_(form(), [this](std::string_view f) {
          if (f != "today") rt::report::unknownField(f);
          return rt::format(today_, "@d6b");
      }) {}

void DriPrintout::open() { patients_.emplace(files_.take(rt::fileOf(rec::Pacientes()))); }

long DriPrintout::recordCount() { return long(rt::fileOf(rec::Pacientes()).records()); }

void DriPrintout::quickScan(bool on) {
    (void)rt::fileOf(rec::Pacientes()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");  // a hint: always accepted
}

bool DriPrintout::readNext() {
    if (!started_) {
        started_ = true;
        patients_->setOrder();
    }
    return patients_->next() == 0;
}

void DriPrintout::printRecord() {
    // The patients only drive the run: the form prints once, blank.
    if (printed_) return;
    printed_ = true;
    for (const char* band : {"band1", "band2", "band3"}) layout_.printDetail(band);
}

void DriPrintout::close() {
    patients_.reset();
    files_.release();
}

}  // namespace dri

void DRIBLANCO() {
    sh::LOADDISPLAYSTRINGS("Cpcsrpts.ini", "", "Vista Previa", "Desea una vista previa del reporte ?");
    dri::DriPrintout report(rt::today());
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

}  // namespace matriz
