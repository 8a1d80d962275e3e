#include "factura/invoices/complement_marking.h"

#include <map>
#include <optional>
#include <set>

#include "factura/run/coverage_lines.h"
#include "factura/run/driver_steps.h"
#include "factura/run/ticked_patients.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"
#include "shared/browse/browse_logic.h"

namespace factura::invoices {

namespace {

using namespace sh::browse;

constexpr double kWaitSeconds = 1;

const rec::PacComplementosFile& PAC4() { return rec::PacComplementos(); }

// The loading stops: the transaction rolled back, then the error as it stood.
bool loadingStops(rt::UnitOfWork& unit, const std::string& first) {
    const std::string error = rt::currentError().text;
    rt::message(first);
    unit.rollback();
    rt::beep();
    rt::message("Error de Transacción - " + error);
    return false;
}

// The patient's identity (coverage, affiliate, letter, centre) copied between records of
// files that name its fields alike.
void copyIdentity(rt::Record& to, const rt::FileDef& toDef, const rt::Record& from, const rt::FileDef& fromDef) {
    for (const char* name : {"CODIGOMUTUAL", "NROAFILIADO", "LETRA", "CODIGOCENTRO"})
        to.setFrom(toDef.decl().fld(toDef.decl().findField(name)), from,
                   fromDef.decl().fld(fromDef.decl().findField(name)));
}

// The patient's identity in a PacComplementos row (either declaration), as one text that
// is equal exactly when the key finds the rows equal.
std::string identityText(const rt::Record& row) {
    const auto& A = rec::AliasPacComplemenbtos();
    std::string text;
    for (const rt::Fld f : {A.CODIGOMUTUAL, A.NROAFILIADO, A.LETRA, A.CODIGOCENTRO}) {
        const std::string part = row.getString(f);
        text += std::to_string(part.size()) + ':' + part;
    }
    return text;
}

// The patient's latest discharge (exit kind 1): its date and bill-exit-month mark.
struct Exit {
    long date = 0;  // 0: none
    int mark = 0;
};
Exit latestExit(const rt::Record& patient) {
    const auto& EGR = rec::Egresos();
    rt::FileCursor c(rt::fileOf(EGR));
    c.rec().clear();
    copyIdentity(c.rec(), EGR, patient, rec::Pacientes());
    const rt::Record identity = c.rec();
    c.setFromRecord(EGR.KeyMutAfiFecha);
    Exit exit;
    while (c.next() == 0) {
        const rt::Record& e = c.rec();
        if (!e.sameValue(EGR.CODIGOMUTUAL, identity, EGR.CODIGOMUTUAL) ||
            !e.sameValue(EGR.NROAFILIADO, identity, EGR.NROAFILIADO) || !e.sameValue(EGR.LETRA, identity, EGR.LETRA) ||
            !e.sameValue(EGR.CODIGOCENTRO, identity, EGR.CODIGOCENTRO))
            break;
        if (e.getLong(EGR.TIPO) != 1) continue;
        exit = {long(e.getLong(EGR.FECHA)), int(e.getLong(EGR.FACTURAMES))};
    }
    rt::clearError();
    return exit;
}

// The patient's billing module, read into PacModul's buffer; false when it is missing.
bool readModule(const rt::Record& patient) {
    const auto& PAC3 = rec::PacModul();
    auto& modules = rt::fileOf(PAC3);
    modules.rec().clear();
    copyIdentity(modules.rec(), PAC3, patient, rec::Pacientes());
    return modules.get(PAC3.KeyMutualAfiCentro) == 0;
}

struct CoverageRules {
    int billingType = 0;
    bool specialModule = false;
};

enum class Offer { No, Yes, ModuleMissing };

// Whether a patient without a row is offered for the complement of `period`.
Offer offered(const rt::Record& p, const CoverageRules& rules, long period, long lastDay) {
    const auto& PAC = rec::Pacientes();
    if (rt::clip(p.getString(PAC.CODIGOALTA)).empty()) return Offer::No;
    const long state = p.getLong(PAC.ESTADO);
    if (state == 1) return p.getLong(PAC.FACTURAR) == 1 ? Offer::Yes : Offer::No;
    if (state != 2) return Offer::No;
    const Exit exit = latestExit(p);
    if (exit.date == 0) return Offer::No;
    if (rules.billingType == 9) {
        const long exitMonth = monthIndex(exit.date), month = monthIndex(period);
        if (exitMonth < month || (exitMonth == month && exit.mark == 0)) return Offer::No;
        if (!readModule(p)) return Offer::ModuleMissing;
        return rt::fileOf(rec::PacModul()).rec().getLong(rec::PacModul().FECHAAUTORIZACION) > lastDay ? Offer::No
                                                                                                       : Offer::Yes;
    }
    if (monthIndex(exit.date) < monthIndex(period)) return Offer::No;
    if (rules.specialModule && !readModule(p)) return Offer::ModuleMissing;
    return Offer::Yes;
}

}  // namespace

const char* markingButtonText(MarkingButton b) {
    static const char* const texts[kMarkingButtons] = {"Marcar Todos", "Facturar Complemento",
                                                       "Marcar Pacientes facturados en Presentación Original",
                                                       "Desmarcar Todos"};
    return texts[b];
}

long lastDayOfMonth(long period) {
    if (period == 0) return 0;
    const int year = rt::yearOf(period), month = rt::monthOf(period);
    return rt::date(year, month, rt::daysInMonth(year, month));
}

ComplementMarking::ComplementMarking(RunVariables& vars, long period, int coverage, int number)
    : vars_(vars),
      period_(period),
      billingPeriod_(period == 0 ? 0 : firstOfMonth(period)),
      lastDay_(lastDayOfMonth(period)),
      coverage_(coverage),
      number_(number),
      station_(markingStation()) {}

ComplementMarking::~ComplementMarking() = default;

bool ComplementMarking::load() {
    vars_.complementoElegido = 0;
    const auto& MUT = rec::Mutuales();
    const auto& PAC = rec::Pacientes();
    auto& rows = files_.take(rt::fileOf(PAC4()));
    auto& coverages = files_.take(rt::fileOf(MUT));
    auto& modules = files_.take(rt::fileOf(rec::PacModul()));
    auto& patients = files_.take(rt::fileOf(PAC));
    auto& exits = files_.take(rt::fileOf(rec::Egresos()));
    files_.take(rt::fileOf(rec::FacCue()));
    files_.take(rt::fileOf(rec::AliasPacComplemenbtos()));

    // This station's rows of the last loading go, whatever their coverage and centre, and
    // so do the rows no station can claim any more.
    claimMarkingRows();
    CoverageRules rules;
    {
        rt::UnitOfWork unit;
        if (unit.start(kWaitSeconds, {&rows, &coverages, &modules}) != 0)
            return loadingStops(unit, "Error al loguear Tabla...");
        std::map<std::string, bool> claimed;  // by station, asked once each
        const auto unclaimed = [&](const rt::Record& row) {
            if (ofThisStation(row)) return true;
            // Ticks for a period before the one marked now were billed or given up.
            const long ticked = long(row.getLong(PAC4().PERIODO));
            if (row.getLong(PAC4().TILDE) == 1 && ticked != 0 && period_ != 0 &&
                firstOfMonth(ticked) < firstOfMonth(period_))
                return true;
            const std::string station = row.getString(PAC4().ESTACION);
            auto known = claimed.find(station);
            if (known == claimed.end()) known = claimed.emplace(station, stationClaimsRows(station)).first;
            return !known->second;
        };
        rows.setOrder();
        while (rows.next() == 0)
            if (unclaimed(rows.rec()) && rows.erase() != 0)
                return loadingStops(unit, "Error al eliminar Tabla de fact. complementos...");
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, coverage_);
        if (coverages.get(MUT.KeyCodigoMutual) != 0) return loadingStops(unit, "Error al localizar Cobertura ...");
        rules = {int(coverages.rec().getLong(MUT.TIPOFACTURACION)), coverages.rec().getLong(MUT.MODULOESPECIAL) == 1};
        coverageName_ = std::string(rt::clip(coverages.rec().getString(MUT.NOMBRE)));
        if (unit.commit() != 0) return loadingStops(unit, "Error al loguear Tabla...");
    }

    rt::UnitOfWork unit;
    if (unit.start(kWaitSeconds, {&patients, &rows, &exits}) != 0)
        return loadingStops(unit, "Error al loguear Tablas... 2do.Proceso de carga ");
    // The coverage's patients are read in one pass before any row is added: each add would
    // otherwise drop the rows read ahead and start the read again.
    std::vector<rt::Record> found = patients.takeSpareRows();
    std::vector<rt::StoredRow> places;
    rt::Record ofCoverage(PAC.decl());
    ofCoverage.set(PAC.CODIGOMUTUAL, coverage_);
    (void)patients.readRange(PAC.KeyCodigoMutual, 1, ofCoverage, found, places);
    for (size_t i = 0; i < places.size(); ++i) {
        const rt::Record& p = found[i];
        if (p.getLong(PAC.CODIGOCENTRO) != GLO::Cuenta) continue;
        rowKey(p, PAC);
        if (rows.get(PAC4().KeyUnica) == 0) continue;
        switch (offered(p, rules, period_, lastDay_)) {
        case Offer::No: continue;
        case Offer::ModuleMissing:
            return loadingStops(unit, "Error al localizar MODULO ESPECIAL DEL PACIENTE: " +
                                          std::string(rt::clip(p.getString(PAC.NOMBRE))) + " .... ABORTANDO ...");
        case Offer::Yes: break;
        }
        rowKey(p, PAC);
        rows.rec().setFrom(PAC4().NOMBRE, p, PAC.NOMBRE);
        if (rows.add() != 0) return loadingStops(unit, "Error al agregar Tabla de fact. complementos...");
    }
    patients.keepSpareRows(std::move(found));
    rt::clearError();
    if (unit.commit() != 0) return loadingStops(unit, "Error al loguear Tablas... 2do.Proceso de carga ");
    vars_.pacientesMarcados = 0;
    vars_.mismasSesionesOriginal = 0;
    return true;
}

BrowseDecl ComplementMarking::declaration() {
    const auto& P = PAC4();
    BrowseDecl b;
    b.file = &P;
    b.caption = kMarkingCaption;
    b.shape = Shape::Select;
    b.labels.select.clear();  // the popup menu holds nothing
    b.orders = {Order{"", P.KeyNombre, Locator{LocatorKind::Step, P.NOMBRE}}};
    Column tick{"", {}, {}, "", 12, Align::Center};
    tick.text = [](const rt::Record&) { return std::string(); };
    tick.icon = [](const rt::Record& r) { return std::string(r.getLong(PAC4().TILDE) == 1 ? "Aceptar.ico" : "Nada.ico"); };
    Column affiliate{"Número", P.NROAFILIADO, {}, "@n_14", 60, Align::Right, "Afiliado"};
    Column name{"Nombre", P.NOMBRE, {}, "@s50", 200, Align::Left, "Afiliado"};
    Column code{"Código", P.CODIGOMUTUAL, {}, "@n_5", 28, Align::Right, "Cobertura"};
    Column coverageName{"", {}, [this](const rt::Record&) { return coverageName_; }, "@s100", 200, Align::Left,
                        "Cobertura"};
    Column number{"Nro", P.NROCOMPLEMENTO, {}, "@n2", 16, Align::Right, "Complemento"};
    Column period{"Periodo", P.PERIODO, {}, "@d14", 36, Align::Right, "Complemento"};
    b.columns = {tick, affiliate, name, code, coverageName, number, period};
    b.otherFiles = {&rec::AliasPacComplemenbtos(), &rec::Mutuales()};
    b.filter = [this](const rt::Record& r) {
        return r.getLong(PAC4().CODIGOCENTRO) == GLO::Cuenta && r.getLong(PAC4().CODIGOMUTUAL) == coverage_ &&
               ofThisStation(r);
    };
    for (int i = 0; i < kMarkingButtons; ++i)
        b.extraButtons.push_back(ExtraButton{markingButtonText(MarkingButton(i)), [this, i](BrowseLogic&) {
                                                 switch (MarkingButton(i)) {
                                                 case BMarcarTodos: markAll(); break;
                                                 case BFacturarComplemento: bill(); break;
                                                 case BMarcarOriginal: markBilledInOriginal(); break;
                                                 case BDesmarcarTodos: unmarkAll(); break;
                                                 case kMarkingButtons: break;
                                                 }
                                             }});
    b.extraButtonsBelow = true;
    b.onOpen = [this](BrowseLogic& list) { list_ = &list; };
    b.doubleClick = [this](BrowseLogic&) { rowDoubleClicked(); };
    b.onFill = [this](BrowseLogic&) { count(); };
    return b;
}

void ComplementMarking::periodAccepted(long date) {
    if (date == 0) {
        period_ = 0;
        rt::message(kEnterPeriod);
        focus_ = Focus::Period;
        return;
    }
    // The complement bills the billing window's period: ticks for another would bill nobody.
    if (billingPeriod_ != 0 && firstOfMonth(date) != billingPeriod_) {
        rt::message(kOtherPeriod + rt::format(billingPeriod_, "@d14"));
        period_ = billingPeriod_;
        focus_ = Focus::Period;
        return;
    }
    period_ = firstOfMonth(date);
}

void ComplementMarking::numberAccepted(int number) {
    number_ = number;
    if (number_ <= 20) return;
    rt::message(kNumberAbove20);
    number_ = 0;
    focus_ = Focus::Number;
}

bool ComplementMarking::enteredForMarking(const char* noPeriod, const char* noNumber) {
    if (period_ == 0) {
        rt::message(noPeriod);
        focus_ = Focus::Period;
        return false;
    }
    if (number_ == 0) {
        rt::message(noNumber);
        focus_ = Focus::Number;
        return false;
    }
    return true;
}

// PacComplementos' buffer cleared and given the key of this station's row of the patient
// in `from` (a record of `def`).
void ComplementMarking::rowKey(const rt::Record& from, const rt::FileDef& def) {
    rt::Record& row = rt::fileOf(PAC4()).rec();
    row.clear();
    copyIdentity(row, PAC4(), from, def);
    row.set(PAC4().ESTACION, station_);
}

void ComplementMarking::setTick(rt::Record& row, bool ticked) const {
    row.set(PAC4().TILDE, ticked ? 1 : 0);
    row.set(PAC4().NROCOMPLEMENTO, ticked ? number_ : 0);
    row.set(PAC4().PERIODO, ticked ? period_ : 0);
}

// Each of this station's rows of the coverage and centre, as the second declaration reads it.
template <class F>
void ComplementMarking::walkRows(F&& visit) {
    const auto& ALI22 = rec::AliasPacComplemenbtos();
    rt::FileCursor walk(rt::fileOf(ALI22));
    walk.rec().clear();
    walk.rec().set(ALI22.CODIGOMUTUAL, coverage_);
    walk.rec().set(ALI22.ESTACION, station_);
    walk.rec().set(ALI22.CODIGOCENTRO, GLO::Cuenta);
    walk.setFromRecord(ALI22.KeyMutual);
    while (walk.next() == 0 && walk.rec().getLong(ALI22.CODIGOMUTUAL) == coverage_ && ofThisStation(walk.rec()) &&
           walk.rec().getLong(ALI22.CODIGOCENTRO) == GLO::Cuenta)
        visit(walk.rec());
    rt::clearError();
}

// This station's rows of the coverage, of every centre, read in one statement before any
// is written (a write drops the rows a cursor reads ahead).
std::vector<rt::Record> ComplementMarking::rowsOfCoverage() {
    const auto& ALI22 = rec::AliasPacComplemenbtos();
    rt::Record values(ALI22.decl());
    values.set(ALI22.CODIGOMUTUAL, coverage_);
    values.set(ALI22.ESTACION, station_);
    std::vector<rt::Record> found;
    std::vector<rt::StoredRow> places;
    (void)rt::fileOf(ALI22).readRange(ALI22.KeyMutual, 2, values, found, places);
    found.erase(found.begin() + std::ptrdiff_t(places.size()), found.end());
    std::erase_if(found, [&](const rt::Record& row) {
        return row.getLong(ALI22.CODIGOMUTUAL) != coverage_ || !ofThisStation(row);
    });
    rt::clearError();
    return found;
}

// Each row `wanted` gives a tick (true ticked, false unticked) fetched again through the
// first declaration and written at once; a row that already holds what it would be given
// is not written, and a failed write is passed over.
template <class F>
void ComplementMarking::tickRows(F&& wanted) {
    const auto& ALI22 = rec::AliasPacComplemenbtos();
    auto& rows = rt::fileOf(PAC4());
    for (const rt::Record& row : rowsOfCoverage()) {
        const std::optional<bool> ticked = wanted(row);
        if (!ticked || holdsTick(row, *ticked)) continue;
        rowKey(row, ALI22);
        if (rows.get(PAC4().KeyUnica) != 0 || holdsTick(rows.rec(), *ticked)) continue;
        setTick(rows.rec(), *ticked);
        (void)rows.put();
    }
    rt::clearError();
}

// The row (of either declaration) holds what setTick would give it.
bool ComplementMarking::holdsTick(const rt::Record& row, bool ticked) const {
    return row.getLong(PAC4().TILDE) == (ticked ? 1 : 0) && row.getLong(PAC4().NROCOMPLEMENTO) == (ticked ? number_ : 0) &&
           row.getLong(PAC4().PERIODO) == (ticked ? period_ : 0);
}

void ComplementMarking::rowDoubleClicked() {
    if (!list_ || list_->rows().empty()) return;
    if (!enteredForMarking(kRowWithoutPeriod, kRowWithoutNumber)) return;
    auto& rows = rt::fileOf(PAC4());
    // The row as the file holds it now, by its unique key.
    rowKey(rt::Record(rows.rec()), PAC4());
    if (rows.get(PAC4().KeyUnica) == 0) {
        setTick(rows.rec(), rows.rec().getLong(PAC4().TILDE) != 1);
        (void)rows.put();
    }
    rt::clearError();
    refresh();
}

// Whether the entries a marking needs are given (the period then put on the 1st of its
// month), the progress from 0.
bool ComplementMarking::startMarking(bool needsEntries) {
    if (needsEntries) {
        if (!enteredForMarking(kEnterPeriod, kEnterNumber)) return false;
        period_ = firstOfMonth(period_);
    }
    progress_ = 0;
    return true;
}

// Every row of the centre ticked or unticked.
bool ComplementMarking::setEveryRow(bool ticked, bool needsEntries) {
    if (!startMarking(needsEntries)) return false;
    tickRows([&](const rt::Record& row) { return ofCentre(row) ? std::optional<bool>(ticked) : std::nullopt; });
    return true;
}

bool ComplementMarking::ofCentre(const rt::Record& row) const {
    return row.getLong(rec::AliasPacComplemenbtos().CODIGOCENTRO) == GLO::Cuenta;
}

void ComplementMarking::finished() {
    progress_ = 100;
    refresh();
}

void ComplementMarking::markAll() {
    if (setEveryRow(true, true)) finished();
}

void ComplementMarking::unmarkAll() {
    setEveryRow(false, false);
    finished();
}

void ComplementMarking::markBilledInOriginal() {
    if (!startMarking(true)) return;
    // The original's lines of the coverage and period, of every centre: a line's patient
    // has a row only when it is of this centre. Only the period's lines are read, in the
    // key's order (one coverage's lines are in record order): its history is long.
    const auto& FAC1 = rec::FacCue();
    const auto& ALI22 = rec::AliasPacComplemenbtos();
    std::set<std::string> billed;
    rt::Record patient(ALI22.decl());
    for (const rt::Record& line : linesOfPeriods(coverage_, period_, period_)) {
        progress_ = progress_ >= 100 ? 0 : progress_ + 1;
        if (line.getLong(FAC1.PRESENTACION) != 1) continue;
        patient.clear();
        patient.set(ALI22.CODIGOMUTUAL, line.getLong(FAC1.CODIGOMUTUAL));
        patient.setFrom(ALI22.NROAFILIADO, line, FAC1.CODIGOAFILIADO);
        patient.setFrom(ALI22.LETRA, line, FAC1.LETRA);
        patient.set(ALI22.CODIGOCENTRO, line.getLong(FAC1.CENTRO));
        billed.insert(identityText(patient));
    }
    // The centre's rows unticked as "Desmarcar Todos" does and the billed patients' rows
    // (of any centre) ticked: each row written once, with what it holds at the end.
    tickRows([&](const rt::Record& row) {
        if (billed.count(identityText(row))) return std::optional<bool>(true);
        return ofCentre(row) ? std::optional<bool>(false) : std::nullopt;
    });
    finished();
}

void ComplementMarking::bill() {
    // A blank period or complement 0 would hand the original presentation over.
    if (!enteredForMarking(kRowWithoutPeriod, kRowWithoutNumber)) return;
    vars_.presentacionComplemento = number_ + 1;
    vars_.complementoElegido = 1;
    vars_.mismasSesionesOriginal = sameSessions_ ? 1 : 0;
    throw rt::EndWindow();
}

void ComplementMarking::refresh() {
    if (list_) list_->gotFocus();
}

// PACIENTESMARCADOS: the ticked rows the list shows.
void ComplementMarking::count() {
    int ticked = 0;
    walkRows([&](const rt::Record& row) { ticked += row.getLong(PAC4().TILDE) == 1 ? 1 : 0; });
    vars_.pacientesMarcados = ticked;
}

}  // namespace factura::invoices
