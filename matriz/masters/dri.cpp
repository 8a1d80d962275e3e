/*
 * Prints the DRI register blank over a run through the patients file, and also builds it filled in
 * for one patient. DriPrintout acts as the report source: open takes the patients file, readNext
 * sets the order on its first call and then steps the cursor, printRecord writes the three detail
 * bands once, and close drops the cursor before it releases the files. patientTexts gathers texts
 * from the centre, city, province, coverage and patient records. DRI fills the form's named values
 * from those texts, and DRIBLANCO runs the blank printout with today's date.
 */
#include "matriz/masters/dri.h"

#include "records/centros.h"
#include "records/ciudad.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/provincias.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/look_up.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace matriz {

namespace dri {

// The blank form writes nothing on its lines but the date.
DriPrintout::DriPrintout(long today)
    : today_(today), layout_(form(), [this](std::string_view f) {
          // Every named value other than "today" resolves to an empty string, so the patient lines
          // in the header and the bands print blank.
          return f == "today" ? rt::format(today_, "@d6b") : std::string();
      }) {}

// The patients file is taken into files_ and a cursor is opened over it; readNext relies on this
// cursor being in place.
void DriPrintout::open() { patients_.emplace(files_.take(rt::fileOf(rec::Pacientes()))); }

// Gives the progress total as the count of patient records.
long DriPrintout::recordCount() { return long(rt::fileOf(rec::Pacientes()).records()); }

// The answer to the QUICKSCAN request is cast away, so turning the hint on or off cannot stop the
// run.
void DriPrintout::quickScan(bool on) {
    (void)rt::fileOf(rec::Pacientes()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");  // a hint: always accepted
}

// The order is set once, on the first read. A read succeeds while next() returns 0, so the run
// ends at the first nonzero result.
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
    // The three detail bands, in the order form() declares them.
    for (const char* band : {"band1", "band2", "band3"}) layout_.printDetail(band);
}

void DriPrintout::close() {
    // The cursor is dropped before files_ releases the file it reads.
    patients_.reset();
    files_.release();
}

namespace {

// Copies what rt::clip returns into an owned string, so the map keeps its own text.
std::string clipped(const std::string& s) { return std::string(rt::clip(s)); }

// Looks the centre up by its code. If no centre matches, no centre texts are added, and the form's
// centre lines stay blank.
void centreTexts(long code, std::map<std::string, std::string, std::less<>>& t) {
    const auto& C = rec::Centros();
    const auto& CI = rec::Ciudad();
    const auto& PR = rec::Provincias();
    auto c = sh::lookUp(C, C.KeyCodigo, [&](rt::Record& r) { r.set(C.CODIGOCENTRO, code); });
    if (!c) return;
    t["centreCode"] = std::to_string(code);
    t["centreName"] = clipped(c->getString(C.NOMBREEST));
    t["centreStreet"] = clipped(c->getString(C.DOMICILIO));
    t["centreFloor"] = clipped(c->getString(C.PISO));
    t["centreFlat"] = clipped(c->getString(C.DEPTO));
    t["centrePostal"] = rt::format(c->getLong(C.CODPOSTAL), "@n_4b");
    t["centrePhone"] = clipped(c->getString(C.TELEFONO));
    t["centreFax"] = clipped(c->getString(C.FAX));
    t["centreCuit"] = rt::format(c->getString(C.CUIT), "@p##-########-#pb");
    t["centreIncucai"] = rt::format(c->getLong(C.NROINCUCAI), "@n_10b");
    // The city is found by the centre's order and postal code together, and the province is looked
    // up only when the city is found.
    auto city = sh::lookUp(CI, CI.KeyOrdenCodPostal, [&](rt::Record& r) {
        r.set(CI.ORDEN, c->getLong(C.ORDEN));
        r.set(CI.CODPOSTAL, c->getLong(C.CODPOSTAL));
    });
    if (!city) return;
    t["centreCity"] = clipped(city->getString(CI.LOCALIDAD));
    if (auto p = sh::lookUp(PR, PR.KeyCodProvincia,
                            [&](rt::Record& r) { r.set(PR.CODIGOPROVINCIA, city->getLong(CI.PROVINCIA)); }))
        t["centreProvince"] = clipped(p->getString(PR.NOMBRE));
}

}  // namespace

// Keeps the centre, city, province, patient and coverage files open while `open` is alive.
// "today", the centre texts, the affiliate and the coverage are set before the patient is looked
// up, so a patient who is not found still yields those texts.
std::map<std::string, std::string, std::less<>> patientTexts(const tablas::PatientId& id, long today) {
    const auto& P = rec::Pacientes();
    const auto& M = rec::Mutuales();
    const auto& PR = rec::Provincias();
    sh::OpenFiles open{&rt::fileOf(rec::Centros()), &rt::fileOf(rec::Ciudad()), &rt::fileOf(PR),
                       &rt::fileOf(P), &rt::fileOf(M)};
    std::map<std::string, std::string, std::less<>> t;
    t["today"] = rt::format(today, "@d6b");
    centreTexts(id.centre, t);
    t["affiliate"] = rt::format(id.affiliate, "@n_15");
    if (auto m = sh::lookUp(M, M.KeyCodigoMutual, [&](rt::Record& r) { r.set(M.CODIGO, id.coverage); }))
        t["coverage"] = "(" + std::to_string(id.coverage) + ") " + clipped(m->getString(M.NOMBRE));
    // The patient is found by coverage, affiliate number, letter and centre together.
    auto p = sh::lookUp(P, P.KeyMutualAfi, [&](rt::Record& r) {
        r.set(P.CODIGOMUTUAL, id.coverage);
        r.set(P.NROAFILIADO, id.affiliate);
        r.set(P.LETRA, id.letter);
        r.set(P.CODIGOCENTRO, id.centre);
    });
    if (!p) return t;
    // The header line and the name line of section 1 take different names, so the one text is
    // stored under both.
    t["patient"] = t["name"] = clipped(p->getString(P.NOMBRE));
    t["documentType"] = rt::format(p->getLong(P.TIPODOC), "@n_2b");
    t["documentNumber"] = clipped(p->getString(P.NRODOC));
    const long birth = long(p->getLong(P.FECHANACIMIENTO));
    t["birth"] = rt::format(birth, "@d6b");
    // Age is left out when there is no birth date, so the age line stays blank instead of showing
    // an age counted from day zero.
    if (birth != 0) t["age"] = std::to_string(rt::age(birth, today).number);
    t["civilState"] = rt::format(p->getLong(P.ESTADOCIVIL), "@n_2b");
    t["cuil"] = rt::format(p->getString(P.CUIL), "@p##-########-#pb");
    t["street"] = clipped(p->getString(P.DOMICILIO));
    t["locality"] = clipped(p->getString(P.LOCALIDAD));
    t["postalCode"] = rt::format(p->getLong(P.CODPOSTAL), "@n_4b");
    t["phone"] = clipped(p->getString(P.TELEFONO));
    t["admission"] = clipped(p->getString(P.CODIGOALTA));
    t["inscriptionDate"] = rt::format(p->getLong(P.FECHAINSCRIPCION), "@d6b");
    t["inscriptionNumber"] = clipped(p->getString(P.NROINSCRIPCION));
    if (auto province = sh::lookUp(PR, PR.KeyCodProvincia,
                                   [&](rt::Record& r) { r.set(PR.CODIGOPROVINCIA, p->getLong(P.PROVINCIA)); }))
        t["province"] = clipped(province->getString(PR.NOMBRE));
    const long sex = long(p->getLong(P.SEXO));
    // A sex of 1 sets "male" to "X", and a sex of 2 sets "female" to "X". Any other value sets
    // "female" to an empty string and leaves "male" unset, so neither box is marked.
    t[sex == 1 ? "male" : "female"] = sex == 1 || sex == 2 ? "X" : "";
    // A dialysis kind of 2 gives "dialysis2", the form's second box. The form has boxes for 1, 2,
    // 3, 4 and 6 only, so a kind of 5 or 0 marks nothing.
    t["dialysis" + std::to_string(p->getLong(P.TIPODIALISIS))] = "X";
    return t;
}

rt::report::Document DRI(const tablas::PatientId& patient, long today) {
    const auto texts = patientTexts(patient, today);
    // Named values missing from the map print empty, as they do on the blank form.
    rt::report::BandLayout layout(form(), [&texts](std::string_view f) {
        auto it = texts.find(f);
        return it == texts.end() ? std::string() : it->second;
    });
    for (const char* band : {"band1", "band2", "band3"}) layout.printDetail(band);
    // Returns the finished pages for the caller to show or print.
    return layout.finish();
}

}  // namespace dri

// Loads the preview strings before the run and puts the run's result in GlobalResponse.
void DRIBLANCO() {
    sh::LOADDISPLAYSTRINGS("Cpcsrpts.ini", "", "Vista Previa", "Desea una vista previa del reporte ?");
    dri::DriPrintout report(rt::today());
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

}  // namespace matriz
