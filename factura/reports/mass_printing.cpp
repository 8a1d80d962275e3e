/*
 * Builds the list of the centre's patients for a period and prints their clinical documents as one
 * job. The constructor reads the patients file once. It keeps the patients that listedForPeriod
 * accepts, asking lastExit about the exits of discharged ones, drops repeated
 * coverage/affiliate/letter identities and sorts by name. setOrder and typed keep the rows and the
 * locator in step, and toggle and markAll set the ticks. imprimir checks the choices and asks for
 * confirmation. It then takes the ticked patients in name order and adds the pages of each chosen
 * document the patient has a record for (hasRecord) to one job. Last, it shows a notice for each
 * chosen document that no patient had.
 */
#include "factura/reports/mass_printing.h"

#include <algorithm>
#include <functional>

#include "companions/tablas/patient_documents.h"
#include "factura/reports/report_blocks.h"
#include "matriz/masters/dri.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/mutuales.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pacientes.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "shared/files/checkopen.h"

namespace factura::reports {

namespace {

// Document values run 0 to 6 in declaration order, so this indexes the seven-entry arrays here and
// in the class (captions, names, chosen_, counters).
std::size_t index(Document d) { return static_cast<std::size_t>(d); }

// Whether the patient of `row` has a record in the document's clinical file.
bool hasRecord(Document d, const MassRow& row) {
    // Opens the file for the lookup only, fills the four identity fields of the search record and
    // reports whether lookUp finds a record on the given key; the fields are parameters because
    // each file names them differently.
    const auto byIdentity = [&](const rt::FileDef& def, rt::Key key, rt::Fld cov, rt::Fld aff, rt::Fld letter,
                                rt::Fld centre) {
        sh::OpenFiles open{&rt::fileOf(def)};
        return lookUp(def, key, [&](rt::Record& r) {
                   r.set(cov, row.coverage);
                   r.set(aff, row.affiliate);
                   r.set(letter, row.letter);
                   r.set(centre, row.centre);
               }).has_value();
    };
    // The cases differ only in file, key and the name of the centre field.
    switch (d) {
    case Document::Ambiental: {
        const auto& F = rec::InfAmb();
        return byIdentity(F, F.KeyCodigo, F.CODIGOMUTUAL, F.NROAFILIADO, F.LETRA, F.CODIGOCENTRO);
    }
    case Document::Psicologico: {
        const auto& F = rec::InfSico();
        return byIdentity(F, F.KeyCodigo, F.CODIGOMUTUAL, F.NROAFILIADO, F.LETRA, F.CODIGOCENTRO);
    }
    case Document::HistoriaClinica: {
        const auto& F = rec::HClinicas();
        return byIdentity(F, F.KeyCodigo, F.CODIGOMUTUAL, F.NROAFILIADO, F.LETRA, F.CODCENTRO);
    }
    case Document::Ecografia: {
        const auto& F = rec::Ecografia();
        return byIdentity(F, F.KeyCod, F.CODIGOMUTUAL, F.NROAFILIADO, F.LETRA, F.CODIGOCENTRO);
    }
    case Document::Laboratorio: {
        const auto& F = rec::PacLab();
        return byIdentity(F, F.KeyAfiliadoMutual, F.CODIGOMUTUAL, F.NROAFILIADO, F.LETRA, F.CODIGOCENTRO);
    }
    case Document::SocioLaboral: {
        const auto& F = rec::PacRelevamientos();
        return byIdentity(F, F.KeyMutualAfiliado, F.CODIGOMUTUAL, F.NROAFILIADO, F.LETRA, F.CODIGOCENTRO);
    }
    // DRI has no clinical file to test, so it falls through to true and prints for every ticked
    // patient.
    case Document::Dri: break;
    }
    return true;
}

// Dri has no text and yields nullptr; imprimir skips Dri before calling this.
const char* notFoundText(Document d) {
    switch (d) {
    case Document::Ambiental: return "NO se hallaron registros de Informes Ambientales";
    case Document::Psicologico: return "NO se hallaron registros de Informes Psicológicos";
    case Document::HistoriaClinica: return "NO se hallaron registros de Historias Clínicas";
    case Document::Ecografia: return "NO se hallaron registros de Ecografía Renal";
    case Document::Laboratorio: return "NO se hallaron registros de Laboratorios";
    case Document::SocioLaboral: return "NO se hallaron registros de Relevamientos";
    case Document::Dri: break;
    }
    return nullptr;
}

// The first day of the month of the patient's last exit of kind 1, and whether it is billed.
std::pair<long, long> lastExit(const rt::Record& p) {
    // Starts at the patient's identity on KeyMutAfiFecha and reads while all four identity fields
    // still match. Each exit of kind 1 overwrites the result, so the pair comes from the last such
    // exit met in key order. An exit dated the 17th of a month gives the 1st of that month. No
    // exit of kind 1 leaves {0, 0}.
    const auto& P = rec::Pacientes();
    const auto& E = rec::Egresos();
    rt::FileCursor c(rt::fileOf(E));
    // Cleared so that fields other than the four identity fields play no part in where the cursor
    // starts.
    c.rec().clear();
    c.rec().set(E.CODIGOMUTUAL, p.getLong(P.CODIGOMUTUAL));
    c.rec().set(E.NROAFILIADO, p.getDecimal(P.NROAFILIADO));
    c.rec().set(E.LETRA, p.getString(P.LETRA));
    c.rec().set(E.CODIGOCENTRO, p.getLong(P.CODIGOCENTRO));
    c.setFromRecord(E.KeyMutAfiFecha);
    long month = 0, billed = 0;
    while (c.next() == 0 && c.rec().getLong(E.CODIGOMUTUAL) == p.getLong(P.CODIGOMUTUAL) &&
           c.rec().getDecimal(E.NROAFILIADO) == p.getDecimal(P.NROAFILIADO) &&
           rt::equalPadded(c.rec().getString(E.LETRA), p.getString(P.LETRA)) &&
           c.rec().getLong(E.CODIGOCENTRO) == p.getLong(P.CODIGOCENTRO)) {
        // The continue goes back to the loop test, which reads the next record, so skipped exits
        // still advance the cursor.
        if (c.rec().getLong(E.TIPOEGRESO) != 1) continue;
        const long exit = long(c.rec().getLong(E.FECHA));
        month = rt::date(rt::yearOf(exit), rt::monthOf(exit), 1);
        billed = long(c.rec().getLong(E.FACTURAR));
    }
    return {month, billed};
}

}  // namespace

// The order of the captions must follow the enum, since index(d) picks the entry.
const char* documentCaption(Document d) {
    static const char* const captions[] = {" Informe Ambiental", " Informe Psicológico", " Historia Clínica",
                                           " Ecografia",         " Laboratorio",         " Informe Socio Laboral",
                                           " DRI"};
    return captions[index(d)];
}

// Same order rule as the captions.
const char* documentProcedure(Document d) {
    static const char* const names[] = {"REPINFAMBIENTAL", "REPINFPSICO", "HC", "ECORENAL", "LAB", "RCP", "DRI"};
    return names[index(d)];
}

// Without an admission code a patient is never listed. State 1 is listed only when billable is 1.
// State 2 with an exit month equal to or later than period and exitBilled 1 is listed. An earlier
// exit month, or exitMonth 0, is not listed. Any other state is never listed.
bool listedForPeriod(long state, bool hasAdmissionCode, long billable, long exitMonth, long exitBilled, long period) {
    if (!hasAdmissionCode) return false;
    if (state == 1) return billable == 1;
    if (state == 2) return exitMonth != 0 && exitMonth >= period && exitBilled == 1;
    return false;
}

MassPrinting::MassPrinting(long period, long centre) : period_(period) {
    const auto& P = rec::Pacientes();
    const auto& M = rec::Mutuales();
    // The three files stay open for the whole constructor: patients for the walk, exits for
    // lastExit, coverages for coverageRecord.
    sh::OpenFiles open{&rt::fileOf(P), &rt::fileOf(rec::Egresos()), &rt::fileOf(M)};
    rt::FileCursor c(rt::fileOf(P));
    for (c.setOrder(); c.next() == 0;) {
        const rt::Record& p = c.rec();
        if (p.getLong(P.CODIGOCENTRO) != centre) continue;
        const long state = long(p.getLong(P.ESTADO));
        const bool admitted = !rt::clip(p.getString(P.CODIGOALTA)).empty();
        // The exits are read only for discharged patients with an admission code. Other patients
        // get {0, 0}, which listedForPeriod ignores for their state.
        const auto [month, billed] = state == 2 && admitted ? lastExit(p) : std::pair<long, long>{0, 0};
        if (!listedForPeriod(state, admitted, long(p.getLong(P.FACTURABLE)), month, billed, period)) continue;
        MassRow row{long(p.getLong(P.CODIGOMUTUAL)), p.getDecimal(P.NROAFILIADO), p.getString(P.LETRA),
                    long(p.getLong(P.CODIGOCENTRO)), p.getString(P.NOMBRE), {}, false};
        // A linear scan of the rows kept so far, so the first patient met in file order wins. The
        // centre is not compared because every kept row already has the given centre.
        const bool twice = std::any_of(rows_.begin(), rows_.end(), [&](const MassRow& r) {
            return r.coverage == row.coverage && r.affiliate == row.affiliate && r.letter == row.letter;
        });
        if (twice) continue;
        // The coverage name stays empty when coverageRecord finds nothing.
        if (auto cov = coverageRecord(row.coverage)) row.coverageName = cov->getString(M.NOMBRE);
        rows_.push_back(std::move(row));
    }
    // Sorts into the initial name order and also clears the locator.
    setOrder(Order::Name);
}

void MassPrinting::setOrder(Order order) {
    order_ = order;
    locator_.clear();
    // stable_sort keeps the previous relative order among equal keys. Switching from name to
    // coverage order therefore leaves each coverage's patients in name order.
    std::stable_sort(rows_.begin(), rows_.end(), [order](const MassRow& a, const MassRow& b) {
        if (order == Order::Coverage) return a.coverage < b.coverage;
        return rt::comparePadded(a.name, b.name) < 0;
    });
}

std::size_t MassPrinting::typed(const std::string& text) {
    constexpr std::size_t kLocatorChars = 30;
    // Each call appends the new text and keeps at most the first 30 characters.
    locator_ = std::string(rt::cut(locator_ + text, kLocatorChars));
    // In coverage order the locator is read as a number: typing "1" then "2" gives 12 and finds
    // the first row with coverage 12 or more.
    const long long code = rt::textToDecimal(locator_).toLong();
    // Compared as the name order sorts (the names are kept in capitals): a typed letter in
    // either case finds its names, and an accented one stands where the order put it.
    const std::string name = rt::upper(locator_);
    // The scan finds the first row at or after the locator only because rows_ is sorted in order_.
    // setOrder keeps the sort and order_ in step.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const MassRow& r = rows_[i];
        if (order_ == Order::Coverage ? r.coverage >= code : rt::comparePadded(r.name, name) >= 0) return i;
    }
    // When no row reaches the locator the last row is returned. An empty list returns 0, so the
    // caller must not select with it; the view checks for emptiness first.
    return rows_.empty() ? 0 : rows_.size() - 1;
}

void MassPrinting::toggle(std::size_t row) {
    // An index out of range is ignored.
    if (row < rows_.size()) rows_[row].ticked = !rows_[row].ticked;
}

void MassPrinting::markAll(bool ticked) {
    for (MassRow& r : rows_) r.ticked = ticked;
}

rt::report::Document documentPages(Document d, const MassRow& row, long today) {
    // The document is chosen by the patient's four identity fields only.
    const tablas::PatientId id{row.coverage, row.affiliate, row.letter, row.centre};
    switch (d) {
    case Document::Ambiental: return tablas::REPINFAMBIENTAL(id, today);
    case Document::Psicologico: return tablas::REPINFPSICO(id, today);
    case Document::HistoriaClinica: return tablas::HC(id, today);
    case Document::Ecografia: return tablas::ECORENAL(id, today);
    case Document::Laboratorio: return tablas::LAB(id, today);
    case Document::SocioLaboral: return tablas::RCP(id, today);
    case Document::Dri: return matriz::dri::DRI(id, today);
    }
    // Reached only for a value outside the enum; returns an empty document.
    return {};
}

int MassPrinting::imprimir(const DocumentPages& pages, sh::ReportOutput& output) {
    // Documents are checked before patients, so with neither chosen only the document notice
    // shows.
    if (std::none_of(chosen_.begin(), chosen_.end(), [](bool b) { return b; })) {
        rt::message(kNoDocument);
        return 0;
    }
    if (std::none_of(rows_.begin(), rows_.end(), [](const MassRow& r) { return r.ticked; })) {
        rt::message(kNoPatient);
        return 0;
    }
    rt::messageService().beep();
    // Anything but OK, including Cancel, stops before any file is read.
    if (rt::relabelledMessage("Continuar,,,,,,Cancelar,", kReminder, "ATENCIÓN !!", rt::Icon::Information,
                              rt::ButtonOk | rt::ButtonCancel, rt::ButtonOk) != rt::ButtonOk)
        return 0;
    // Existence tests read the clinical files; no transaction keeps other stations waiting
    // while the documents print.
    std::array<long, 7> counters{};
    int printed = 0;
    std::vector<rt::report::Page> job;
    rt::report::PageSetup setup;
    // A sorted copy prints in name order without reordering the window's rows or disturbing its
    // coverage order.
    std::vector<MassRow> byName = rows_;
    std::stable_sort(byName.begin(), byName.end(),
                     [](const MassRow& a, const MassRow& b) { return rt::comparePadded(a.name, b.name) < 0; });
    for (const MassRow& row : byName) {
        if (!row.ticked) continue;
        for (Document d : kDocuments) {
            // hasRecord opens and searches the document's file once per patient and document.
            if (!chosen_[index(d)] || !hasRecord(d, row)) continue;
            const rt::report::Document document = pages(d, row);
            // Each non-empty document replaces the setup, so the whole job uses the page setup of
            // the last document that had pages.
            if (!document.empty()) setup = document.setup();
            job.insert(job.end(), document.pages().begin(), document.pages().end());
            // A document is counted when the record exists, even if its pages come back empty. The
            // count and the notices therefore follow the records, not the pages.
            ++counters[index(d)];
            ++printed;
        }
    }
    if (!job.empty()) {
        const rt::report::Document all(setup, std::move(job), "Impresión Masiva de la Documentación");
        int copies = 1;
        // Without preview the job prints one copy. With preview it prints only when the preview
        // returns 1, with the copies set there and never fewer than one.
        if (!preview_)
            output.print(all, 1);
        else if (output.preview(all, copies) == 1)
            output.print(all, std::max(copies, 1));
    }
    // Each chosen document that no ticked patient had gets its own notice after printing. DRI
    // never does, since it counts as present for everyone.
    for (Document d : kDocuments)
        if (d != Document::Dri && chosen_[index(d)] && counters[index(d)] == 0) rt::message(notFoundText(d));
    return printed;
}

}  // namespace factura::reports
