#pragma once
// Printing, for many patients at once, the clinical documents the insurers ask for. The
// list of the centre's billable patients of a period lives in this window only: another
// station's list and ticks are never touched, and nothing holds the data files for
// writing while the documents print. The documents of every ticked patient go out as one
// print job, previewed first when the clerk asks.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/report/document.h"
#include "runtime/values/decimal.h"
#include "shared/reports/report_run.h"

namespace factura::reports {

struct MassRow {
    long coverage = 0;
    rt::Decimal affiliate;
    std::string letter;
    long centre = 0;
    std::string name;
    std::string coverageName;
    bool ticked = false;
};

enum class Document { Ambiental, Psicologico, HistoriaClinica, Ecografia, Laboratorio, SocioLaboral, Dri };
inline constexpr std::array<Document, 7> kDocuments = {Document::Ambiental,    Document::Psicologico,
                                                       Document::HistoriaClinica, Document::Ecografia,
                                                       Document::Laboratorio,  Document::SocioLaboral,
                                                       Document::Dri};
const char* documentCaption(Document d);   // " Informe Ambiental" ...
const char* documentProcedure(Document d);  // "REPINFAMBIENTAL" ...

// One document of one patient: its pages.
using DocumentPages = std::function<rt::report::Document(Document d, const MassRow& patient)>;
// The pages of the document for the patient, printed on `today`: the outside library's
// document, or for DRI the admission register filled from the patient.
rt::report::Document documentPages(Document d, const MassRow& patient, long today);

inline constexpr const char* kNoPeriod = "Ingrese el periodo sobre el cual desea imprimir la documentación ...";
inline constexpr const char* kNoDocument = "NO ha especificado documento alguno...";
inline constexpr const char* kNoPatient =
    "Por favor seleccione el o los pacientes sobre los cuales desea imprimir la documentación...";
inline constexpr const char* kReminder = "Recuerde que debe poseer los datos |debidamente actualizados||Muchas Gracias";

// Whether a patient is listed for `period`: an active billable patient with an admission
// code, or a discharged one whose last exit of kind 1 falls in the period's month or later
// and is still billed. `exitMonth` is 0 when the patient has no exit of kind 1.
bool listedForPeriod(long state, bool hasAdmissionCode, long billable, long exitMonth, long exitBilled, long period);

class MassPrinting {
public:
    enum class Order { Name, Coverage };

    // The centre's patients listed for the period, read without writing anything.
    MassPrinting(long period, long centre);

    const std::vector<MassRow>& rows() const { return rows_; }
    // A new order clears the locator.
    void setOrder(Order order);
    // The locator: the characters typed (up to 30 in all) find the first patient at or after
    // them, by name in the name order and by coverage code (the text read as a number) in
    // the coverage order. The row found, or the last one when none is; moving clears it.
    std::size_t typed(const std::string& text);
    void clearLocator() { locator_.clear(); }
    void toggle(std::size_t row);
    void markAll(bool ticked);
    void choose(Document d, bool on) { chosen_[static_cast<std::size_t>(d)] = on; }
    void setPreview(bool on) { preview_ = on; }

    // "Imprimir": the checks, the reminder, then every chosen document of every ticked
    // patient that has one (DRI for every ticked patient), patients in name order and each
    // patient's documents in the order of the checks, as one job to `output`, previewed
    // first when asked; then the per-document notices. Returns the documents printed.
    int imprimir(const DocumentPages& pages, sh::ReportOutput& output);

private:
    long period_;
    std::vector<MassRow> rows_;
    Order order_ = Order::Name;
    std::string locator_;
    std::array<bool, 7> chosen_{};
    bool preview_ = false;
};

void WINPERIODOIMPMAS();
void IMPRESIONMASIVA(long period);

}  // namespace factura::reports
