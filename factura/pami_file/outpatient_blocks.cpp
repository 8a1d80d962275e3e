// The outpatient blocks of the PRESTACIONES section: the three writers chosen by the
// line's OP situation, the transit block, the blocks per attention date of the care
// categories, and the closing of a module order's block with its transport and
// laboratory lines.
#include "factura/pami_file/emulation.h"
#include "factura/pami_file/exchange_values.h"
#include "factura/pami_file/practice_codes.h"
#include "records/pac_modul.h"
#include "records/provlab.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::pami_file {

namespace {

// Each failure text goes with the title, add or practice call that writes that part of a block.
// kPracticeFailure serves both the practices title and the module order's own lines.
// kClosingFailure serves the closing title and also the transit and per-date category practices.
// kTransportFailure is used for every transport line.
const std::string kBlockTitleFailure =
    "Error al agregar dato en PRESTACIONES/AMBULATORIO de Archivo de Emulación ... abortando";
const std::string kOutpatientFailure = "Error al agregar dato en AMBULATORIO de Archivo de Emulación ... abortando";
const std::string kDiagnosisTitleFailure = "Error al agregar CABEZAL PRESTACIONES/AMBULATORIO/REL_DIAGNOSTICOSXAMBULATORIO "
                                           "de Archivo de Emulación ... abortando";
const std::string kDiagnosisFailure = "Error al agregar dato en PRESTACIONES/AMBULATORIO/REL_DIAGNOSTICOSXAMBULATORIO "
                                      "de Archivo de Emulación ... abortando";
const std::string kPracticeFailure = "Error al agregar dato en PRESTACIONES/AMBULATORIO/"
                                     "REL_PRACTICASREALIZADASXAMBULATORIO de Archivo de Emulación ... abortando";
const std::string kClosingFailure = "Error al agregar dato en CABECERAS - PRESTACIONES/AMBULATORIO/"
                                    "REL_PRACTICASREALIZADASXAMBULATORIO/AGUDO de Archivo de Emulación ... abortando";
const std::string kTransportFailure = "Error al agregar dato en PRESTACIONES/AMBULATORIO/"
                                      "REL_PRACTICASREALIZADASXAMBULATORIO/HEMOGLOBINA de Archivo de Emulación ... "
                                      "abortando";

// True for text that is empty after rt::clip, so a padded field holding only filler counts as
// blank.
bool blank(std::string_view text) { return rt::clip(text).empty(); }

// The year is compared too, so the same month of another year does not match.
bool sameMonth(long a, long b) { return rt::monthOf(a) == rt::monthOf(b) && rt::yearOf(a) == rt::yearOf(b); }

// One care category of an order: `label` is spliced into the out-of-period message, and `code` is
// the practice written for each of its dates.
struct Category {
    const char* label;
    long code;
};
// INT-AREA CRITICA, AA, AI, CI.
constexpr Category kCategories[] = {{" sobre el Paciente(INT-AREA CRITICA): ", 960196},
                                    {" sobre el Paciente(AA): ", 270230},
                                    {" sobre el Paciente(AI): ", 270231},
                                    {" sobre el Paciente(CI): ", 270232}};
// Indexes into kCategories, so this order must match the array's rows one for one.
enum { CriticalArea, Acute, AcuteInpatient, ChronicInpatient };

}  // namespace

// Block lines.

std::vector<std::string> Emulation::outpatientLine(long date) const {
    // Fields are positional. Only the date changes from block to block; the beneficiary and
    // relationship come from splitAffiliateQuietly, so that split must run before a head is
    // written.
    return {network_.cuit, "", clipped(centre_.director), "0", "0", "0", "01", "0", dateForm(date), "", "", "2", "", "",
            clipped(beneficiary_), fixedWidth(relationship_, 2)};
}

// Writes the block title, the outpatient line, one fixed diagnosis row (the same for every block)
// and the practices title. It then marks the block open, so practice() adds no second head and
// closeBlock has something to close.
void Emulation::writeHead(long date) {
    title("AMBULATORIO", kBlockTitleFailure);
    add(outpatientLine(date), kOutpatientFailure, "AMBULATORIO", clipped(currentName_));
    title("REL_DIAGNOSTICOSXAMBULATORIO", kDiagnosisTitleFailure);
    add({"", "", "", "0", "1", "Y84.1", "1"}, kDiagnosisFailure, "REL_DIAGNOSTICOSXAMBULATORIO");
    title("REL_PRACTICASREALIZADASXAMBULATORIO", kPracticeFailure);
    blockOpen_ = true;
}

// Defers the head: the first practice() of the order writes it with this date rather than the
// practice's own date.
void Emulation::headAt(long date) {
    headPending_ = true;
    headDate_ = date;
}

// Opens a block on demand, dated from a pending headAt if there is one. practiceCode_ keeps the
// last code written, and the date column gets a fixed " 00:00" time.
void Emulation::practice(long code, long date, const std::string& quantity, double op, const std::string& failure) {
    if (!blockOpen_) writeHead(headPending_ ? headDate_ : date);
    practiceCode_ = double(code);
    add({"", "", "", "0", "1", plainNumber(double(code)), dateForm(date) + " 00:00", quantity, "2", plainNumber(op)},
        failure, "REL_PRACTICASREALIZADASXAMBULATORIO", clipped(currentName_));
}

// Does nothing when no block is open, so a repeated close writes no second "FIN AMBULATORIO".
void Emulation::closeBlock(const std::string& failure) {
    if (!blockOpen_) return;
    title("FIN AMBULATORIO", failure);
    blockOpen_ = false;
}

// Checks and dates shared by the writers.

void Emulation::directorCheck() {
    // Runs once per line in AMBULATORIOPORLINEA but once per order in byOrder.
    if (blank(centre_.director))
        fail("Ingrese LA MATRICULA NACIONAL del Director Médico Principal...|Dirijase a: Archivos/Centros...muchas "
             "gracias");
}

// The last day of the billed month (its real length), or the last dialysis of a patient who
// left in that month.
long Emulation::blockDate(const InvoiceLine& line) const {
    // With no last dialysis, or one in another month, the result is the month's last day: 30 for a
    // 30-day month, 28 or 29 for February by year.
    const int year = rt::yearOf(line.period), month = rt::monthOf(line.period);
    if (line.lastDialysis != 0 && sameMonth(line.lastDialysis, line.period)) return line.lastDialysis;
    return rt::date(year, month, rt::daysInMonth(year, month));
}

// Shows the message only; the caller sets noOp and marks the line failed after endLine.
void Emulation::noOrderNumber(const InvoiceLine& line) {
    rt::message("NO HA ESPECIFICADO EL NRO. DE OP DEL PACIENTE: " + clipped(line.name) +
                "|Dirijase a: PACIENTES/Altas,Bajas y Modificaciones/ botón: Configuración Orden de Prestación del "
                "Paciente .... ||EL PROCESO ABORTARÁ");
}

std::vector<type7::Order> Emulation::orders(const InvoiceLine& line) const {
    // The affiliate is cut to a whole number before the orders are read.
    const long long affiliate = line.affiliate.truncated(0).toLong();
    return type7::readOrders(line.coverage, affiliate, line.letter, line.centre);
}

// The writers.

void Emulation::AMBULATORIOPORLINEA(const InvoiceLine& line) {
    findPatient(line, "Error al localizar Paciente...");
    startLine(line);
    const std::vector<type7::Order> all = orders(line);
    directorCheck();
    splitAffiliateQuietly(line);
    // Every order of the line shares one head date; `all` is passed as the other orders so a
    // module order can take an admission practice from a sibling order.
    attentionDate_ = blockDate(line);
    headAt(attentionDate_);
    bool noOp = all.empty();
    if (noOp) noOrderNumber(line);
    // Module orders close with CIERRAAMBULATORIO (byModule false), and transit orders are written
    // (withTransit true).
    for (const type7::Order& o : all)
        if (!writeOrder(line, o, &all, false, true)) noOp = true;
    endLine();
    if (noOp) markFailed();
}

void Emulation::byOrder(const InvoiceLine& line, bool admissionWriter) {
    findPatient(line, "Error al localizar Paciente...");
    startLine(line);
    const std::vector<type7::Order> all = orders(line);
    bool noOp = all.empty();
    if (noOp) noOrderNumber(line);
    for (const type7::Order& o : all) {
        // An admission practice alone on an order older than the period was billed before.
        if (!admissionWriter && o.date < line.period && o.admissionPractice() != 0 && !o.module()) continue;
        directorCheck();
        splitAffiliateQuietly(line);
        // A transit order's head is dated on its expiry; any other order uses the month-end or
        // last-dialysis date.
        attentionDate_ = o.transitExpiry != 0 ? o.transitExpiry : blockDate(line);
        headAt(attentionDate_);
        // No sibling list is passed, so BUSCAINGRESOOTRAOP never runs on this path. The admission
        // writer closes by module and skips transit orders.
        if (!writeOrder(line, o, nullptr, admissionWriter, !admissionWriter)) noOp = true;
    }
    endLine();
    if (noOp) markFailed();
}

// One order's lines; false, after the message, for an order without its number.
bool Emulation::writeOrder(const InvoiceLine& line, const type7::Order& o, const std::vector<type7::Order>* others,
                           bool byModule, bool withTransit) {
    // Reset first, so an order refused for its missing number leaves practiceCode_ at 0.
    practiceCode_ = 0;
    if (o.number == 0) {
        noOrderNumber(line);
        return false;
    }
    // An order with a module goes through the module path; any other is placed by its
    // care-category flags.
    if (o.module())
        moduleOrder(line, o, others, byModule);
    else
        categoryOrder(line, o, withTransit);
    return true;
}

void Emulation::startLine(const InvoiceLine& line) {
    currentAffiliate_ = line.affiliate;
    currentLetter_ = line.letter;
    currentName_ = line.name;
    // Cleared per line, so no pending head or open block carries over from the previous patient.
    headPending_ = false;
    blockOpen_ = false;
}

// Resets the flags only; no closing title is written here.
void Emulation::endLine() {
    headPending_ = false;
    blockOpen_ = false;
}

// The writers split the number again; a refused one was reported by the run already.
void Emulation::splitAffiliateQuietly(const InvoiceLine& line) {
    // If beneficiary() yields nothing, beneficiary_ and relationship_ keep whatever the previous
    // split left.
    if (const auto b = beneficiary(line.affiliate)) {
        beneficiary_ = b->number;
        relationship_ = b->relationship;
    }
}

void Emulation::moduleOrder(const InvoiceLine& line, const type7::Order& o, const std::vector<type7::Order>* others,
                            bool byModule) {
    const std::string name = clipped(line.name);
    const auto code = dialysisPracticeCode(patient_.dialysisType);
    if (!code)
        fail("El Tipo de Diálisis especificado sobre el PACIENTE: " + name +
             " No es reconocido por PAMI (Solo: HD,DPA, DPCA O HEMODIAFILTRACIÓN ... Por favor, cambielo, muchas "
             "gracias");
    // value_or(0) means the dialysis line is still written after the unrecognised-type failure.
    practice(code.value_or(0), attentionDate_, whole(line.emulationSessions), o.number, kPracticeFailure);

    // At most one extra line follows the dialysis line. It starts as the incentive practice from
    // the report's access, and an admission practice then replaces it. For example, type 2 with
    // access 1 gives 270208, unless the order has an admission practice dated in both the
    // admission month and the billed month.
    long extraCode = 0;
    double extraOp = o.number;
    if (!failed_) {
        if (const auto lab = labReport(line))
            extraCode = incentivePracticeCode(patient_.dialysisType, lab->access);
        else
            fail(missingReport(line));
    }
    if (o.admissionPractice() != 0) {
        if (sameMonth(o.date, patient_.admission) && sameMonth(o.date, line.period)) extraCode = o.admissionPractice();
    } else if (others) {
        // Only reached for an order with no admission practice of its own and a sibling list; it
        // may change both the code and the OP number written.
        BUSCAINGRESOOTRAOP(line, *others, o.number, extraCode, extraOp);
    }
    if (extraCode != 0) practice(extraCode, attentionDate_, "1", extraOp, kPracticeFailure);
    if (byModule)
        CIERRAAMBULATORIOPORMODULO(line, o);
    else
        CIERRAAMBULATORIO(line, o);
}

void Emulation::BUSCAINGRESOOTRAOP(const InvoiceLine& line, const std::vector<type7::Order>& orders, double moduleOp,
                                   long& code, double& op) const {
    // Skips the module order itself (matched by number) and orders with no admission practice.
    // There is no break, so the last qualifying order wins.
    for (const type7::Order& other : orders) {
        if (other.number == moduleOp || other.admissionPractice() == 0) continue;
        if (!sameMonth(other.date, patient_.admission) || !sameMonth(other.date, line.period)) continue;
        code = other.admissionPractice();
        op = other.number;
    }
}

void Emulation::categoryOrder(const InvoiceLine& line, const type7::Order& o, bool withTransit) {
    // The flags are tried in this order and the first one set decides. An order with none set
    // writes nothing, as does a transit order when withTransit is false.
    if (o.acuteAmbulatory)
        PRACTICASPORFECHA(line, o, Acute);
    else if (o.acuteInpatient)
        PRACTICASPORFECHA(line, o, AcuteInpatient);
    else if (o.chronicInpatient)
        PRACTICASPORFECHA(line, o, ChronicInpatient);
    else if (o.transit) {
        if (withTransit) AMBULATORIOTRANSITO(line, o);
    } else if (o.criticalArea)
        PRACTICASPORFECHA(line, o, CriticalArea);
}

// A transit order gets a block of its own with a single 270340 line for its sessions, dated on the
// transit expiry. An expiry outside the billed month fails the run, but the block is still
// written.
void Emulation::AMBULATORIOTRANSITO(const InvoiceLine& line, const type7::Order& o) {
    practiceCode_ = 270340;
    attentionDate_ = o.transitExpiry;
    if (!sameMonth(line.period, attentionDate_))
        fail("El Paciente: " + clipped(line.name) +
             " posee una OP(TRÁNSITO) relacionada con vencimiento bajo un periodo distinto al que intenta facturar");
    writeHead(attentionDate_);
    practice(270340, attentionDate_, whole(o.sessions), o.number, kClosingFailure);
    closeBlock(kClosingFailure);
    ops_ += 1;
}

// Each nonzero date of the 30 slots becomes its own block holding one practice. An empty first
// slot fails, and later empty slots are skipped, so dates in slots 1, 2 and 5 give three blocks.
// ops_ still counts the order once.
void Emulation::PRACTICASPORFECHA(const InvoiceLine& line, const type7::Order& o, int category) {
    const Category& c = kCategories[category];
    const std::string name = clipped(line.name);
    for (int slot = 1; slot <= 30; ++slot) {
        const long date = o.dialysisDates[std::size_t(slot - 1)];
        if (date == 0) {
            if (slot == 1)
                fail("NO ha ingresado la Primer fecha de realización de la sesión Aguda del Paciente: " + name +
                     " ... ABORTANDO");
            continue;
        }
        practiceCode_ = double(c.code);
        attentionDate_ = date;
        // Only the first out-of-period date is reported, because failed_ is set after it.
        if (!failed_ && !sameMonth(line.period, date))
            fail("La Fecha de Atención ingresada: " + dateForm(date) + c.label + name +
                 "|no corresponde con el periodo a Facturar: " + rt::format(static_cast<long long>(line.period), "@d14") +
                 " ||EL PROCESO ABORTARÁ");
        writeHead(date);
        practice(c.code, date, "1", o.number, kClosingFailure);
        closeBlock(kClosingFailure);
    }
    ops_ += 1;
}

// Closing a module order's block.

std::optional<Emulation::LabReport> Emulation::labReport(const InvoiceLine& line) const {
    // Caches the last read by centre, coverage, affiliate and period, including a miss. The calls
    // from moduleOrder and closeModuleBlock for one line therefore touch the file once.
    if (lastLab_ && lastLab_->centre == line.centre && lastLab_->coverage == line.coverage &&
        lastLab_->affiliate == line.affiliate && lastLab_->period == line.period)
        return lastLab_->report;
    lastLab_ = LabRead{line.centre, line.coverage, line.affiliate, line.period, readLabReport(line)};
    return lastLab_->report;
}

std::optional<Emulation::LabReport> Emulation::readLabReport(const InvoiceLine& line) const {
    const auto& PAM5 = rec::ProvLab();
    rt::FileCursor f(rt::fileOf(PAM5));
    f.rec().set(PAM5.CODIGOCENTRO, line.centre);
    f.rec().set(PAM5.CODIGOMUTUAL, line.coverage);
    f.rec().set(PAM5.NROAFILIADO, line.affiliate);
    // The report is looked up with a blank letter, whatever the line's letter is.
    f.rec().set(PAM5.LETRA, "");
    f.rec().set(PAM5.PERIODO, line.period);
    // Zero means found; the error is cleared so a miss leaves nothing pending.
    const bool found = f.get(PAM5.KeyUnica) == 0;
    rt::clearError();
    if (!found) return std::nullopt;
    const rt::Record& r = f.rec();
    LabReport lab;
    lab.results.haemoglobin = r.getDecimal(PAM5.HEMOGLOBINA);
    lab.results.phosphate = r.getDecimal(PAM5.FOSFATEMIA);
    lab.results.albumin = r.getDecimal(PAM5.ALBUMINA);
    lab.results.ktv = r.getReal(PAM5.KTV);
    lab.results.hiv = r.getString(PAM5.HIV);
    lab.results.hbsag = r.getString(PAM5.HBSAG);
    lab.results.hcv = r.getString(PAM5.HCV);
    lab.results.waitingList = r.getReal(PAM5.LISTAESPERA);
    lab.access = long(r.getLong(PAM5.ACCESOVASCULAR));
    return lab;
}

std::string Emulation::missingReport(const InvoiceLine& line) const {
    return "Error al localizar informe INCENTIVOS correspondiente al presente periodo del Paciente: " +
           clipped(line.name) + " por favor regístrelos, muchas gracias ... ABORTANDO";
}

namespace {
// The patient's transport kind from the module record of his coverage, affiliate, letter and
// centre; 0 when there is no such record.
int transportKind(const InvoiceLine& l) {
    const auto& PAC3 = rec::PacModul();
    rt::FileCursor f(rt::fileOf(PAC3));
    f.rec().set(PAC3.CODIGOMUTUAL, l.coverage);
    f.rec().set(PAC3.NROAFILIADO, l.affiliate);
    f.rec().set(PAC3.LETRA, l.letter);
    f.rec().set(PAC3.CODIGOCENTRO, l.centre);
    const bool found = f.get(PAC3.KeyMutualAfiCentro) == 0;
    rt::clearError();
    return found ? int(f.rec().getLong(PAC3.TIPOTRASLADO)) : 0;
}
}  // namespace

void Emulation::closeModuleBlock(const InvoiceLine& line, const type7::Order& o, bool byModule) {
    // A patient's transports are reported once in the invoice, in his first block.
    const auto patient = std::make_pair(rt::numberText(currentAffiliate_), std::string(rt::clip(currentLetter_)));
    // insert() reports false for a patient already seen, so later blocks of the same patient in
    // this invoice skip the transport loop.
    if (transportsWritten_.insert(patient).second) {
        for (const InvoiceLine& t : lines_) {
            if (t.kind != 3 && t.kind != 4 && t.kind != 11) continue;
            if (!(t.affiliate == currentAffiliate_) || !rt::equalPadded(t.letter, currentLetter_)) continue;
            // When closing by module, the current line's sessions stand in for each transport
            // line's own. Kind 11 uses ambulance sessions; kinds 3 and 4 use plain sessions.
            const rt::Decimal sessions = t.kind == 11 ? (byModule ? line.ambulanceSessions : t.ambulanceSessions)
                                                      : rt::Decimal(byModule ? line.emulationSessions : t.sessions);
            const long long quantity = transportQuantity(t.clave, sessions, t.coverage);
            // Zero covers coverages other than 27 and 2728 and a missing distance; for example,
            // distance "12" with 10 sessions gives 240.
            if (quantity <= 0) continue;
            const long code = transportPracticeCode(t.kind, t.coverage);
            // Transport lines of kind 3 and 4 are dropped when the patient's transport kind is 4;
            // ambulance lines never are.
            if (t.kind != 11 && transportKind(t) == 4) continue;
            practice(code, attentionDate_, whole(quantity), o.number, kTransportFailure);
        }
    }
    // Laboratory lines are skipped once the run has failed, but the block is still closed and
    // counted.
    if (!failed_) {
        if (const auto lab = labReport(line)) {
            for (const LabIndicator& i : labIndicators(lab->results, patient_.dialysisType)) {
                switch (i.verdict) {
                case LabVerdict::Line: practice(i.code, attentionDate_, "1", o.number, i.addFailure); break;
                case LabVerdict::NotEntered:
                    fail(i.notEnteredText + clipped(line.name) + "... Por favor regístrelo, muchas Gracias .... ABORTANDO");
                    break;
                case LabVerdict::OutOfTable:
                    fail(std::string("El Resultado de ") + i.name + " del presente periodo del Paciente: " +
                         clipped(line.name) + " no es un valor admitido por PAMI... Por favor corrijalo, muchas Gracias "
                                              ".... ABORTANDO");
                    break;
                case LabVerdict::NoLine: break;
                }
            }
        } else {
            fail(missingReport(line));
        }
    }
    closeBlock(kClosingFailure);
    ops_ += 1;
}

}  // namespace factura::pami_file
