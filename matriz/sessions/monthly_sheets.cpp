/*
 * Holds the logic behind the monthly session-sheets window. Its declaration binds the list of
 * session days to this object's filter, rights, form, open and extra-button hooks. A day's sheet
 * is found by its code in the alias sheet file, and that sheet decides both the day's centre and
 * its affiliate column. The actions share the list pointer set on open, the window values, the
 * focus request and the global current sheet and period pair. takeCurrentPair fills that pair from
 * the highlighted row before any form, renumbering or calendar work.
 */
#include "matriz/sessions/monthly_sheets.h"

#include <filesystem>

#include "matriz/insurers/coverages.h"
#include "matriz/sessions/prescribed_sessions.h"
#include "matriz/sessions/session_days.h"
#include "matriz/sessions/session_numbering.h"
#include "matriz/sessions/sheet_messages.h"
#include "matriz/sessions/sheet_procedures.h"
#include "matriz/sessions/sheet_state.h"
#include "records/firmantes_planillas.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/parametros.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace sessions {

namespace {

using namespace sh::browse;

// The sheet of a session day, read through its second declaration.
bool sheetOf(const rt::Record& day, rt::Record& sheet) {
    const auto& ALI17 = rec::AliasPacSesiones();
    rt::FileCursor c(rt::fileOf(ALI17));
    c.rec().clear();
    c.rec().set(ALI17.CODIGO, day.getLong(rec::PacSesionesMov().CODIGO));
    // On a miss the output record is left as it was and false is returned.
    if (c.get(ALI17.KeyCodigo) != 0) return false;
    sheet = c.rec();
    return true;
}

std::string affiliateOf(const rt::Record& day) {
    rt::Record sheet(rec::AliasPacSesiones().decl());
    // A day with no sheet shows its affiliate from a cleared record.
    if (!sheetOf(day, sheet)) sheet.clear();
    return rt::format(sheet.getDecimal(rec::AliasPacSesiones().NROAFILIADO), "@n_14");
}

}  // namespace

MonthlySheets::MonthlySheets() = default;

bool MonthlySheets::rowOfCentre(const rt::Record& day) const {
    rt::Record sheet(rec::AliasPacSesiones().decl());
    // A day with no sheet never belongs to the centre; the sheet's CODIGOCENTRO must equal
    // GLO::Cuenta.
    return sheetOf(day, sheet) && sheet.getLong(rec::AliasPacSesiones().CODIGOCENTRO) == GLO::Cuenta;
}

BrowseDecl MonthlySheets::declaration() {
    const auto& PAC51 = rec::PacSesionesMov();
    BrowseDecl b;
    b.file = &PAC51;
    b.caption = "Planilla de Sesiones";
    b.shape = Shape::Abm;
    b.hasSelectButton = false;
    b.orders = {Order{"Orden: Periodo / Fecha / Paciente", PAC51.KeyVarios, Locator{LocatorKind::Typed, PAC51.PERIODO}},
                Order{"Orden: Paciente / Fecha", PAC51.KeyNombreFecha, Locator{LocatorKind::Typed, PAC51.NOMBRE}}};
    // The affiliate number lives on the sheet rather than the day, so this column is computed per
    // row through affiliateOf.
    Column affiliate{"", {}, affiliateOf, "@n_14", 59, Align::Right, "Afiliado"};
    Column name{"", PAC51.NOMBRE, {}, "@s50", 200, Align::Left, "Afiliado"};
    b.columns = {Column{"Periodo", PAC51.PERIODO, {}, "@d14", 33, Align::Right},
                 Column{"Fecha", PAC51.FECHA, {}, "@d6b", 45, Align::Right}, affiliate, name};
    b.labels.insert = "Agregar Individualmente";
    b.labels.change = "Modificar: Tensión / Peso / Chequeo de Filtro";
    b.labels.erase = "Borrar Registro Seleccionado";
    b.otherFiles = {&rec::AliasPacSes2(), &rec::AliasPacSesMov(), &rec::AliasPacSesiones(), &rec::FirmantesPlanillas(),
                    &rec::Mutuales(),     &rec::PacSesMovHis(),   &rec::PacSesiones(),      &rec::Parametros()};
    // The name is a bound value compared whole, never a text of the filter.
    b.filter = [this](const rt::Record& r) {
        return rowOfCentre(r) &&
               (filterName_.empty() || rt::clip(r.getString(rec::PacSesionesMov().NOMBRE)) == filterName_);
    };
    // Each request is passed to beforeForm, which refuses every request other than a delete until
    // the prescribed count is confirmed.
    b.rights = [this](long request) { return beforeForm(request); };
    b.form = [this] {
        // UPDATEMOVPLANILLAS runs before afterForm renumbers the current pair.
        UPDATEMOVPLANILLAS();
        afterForm();
    };
    b.extraButtons = {ExtraButton{"Modificar Programa de Sesiones", [this](BrowseLogic&) { calendar(); }},
                      ExtraButton{"Imprimir Planillas Sesiones", [this](BrowseLogic&) { printSheets(); }},
                      ExtraButton{"Profesionales Firmantes", [this](BrowseLogic&) { signers(); }},
                      ExtraButton{"Imprimir Planilla de HemoDiálisis", [this](BrowseLogic&) { printHaemodialysis(); }}};
    b.onOpen = [this](BrowseLogic& l) {
        list_ = &l;
        std::error_code ignored;
        // Every opening deletes PSESMV1.TPS in the data folder; a missing file or a failed removal
        // is ignored through the error code.
        std::filesystem::remove(rt::Storage::current().dataFolder() / "PSESMV1.TPS", ignored);
        values.prescribed = readPrescribed();
    };
    return b;
}

void MonthlySheets::refresh() {
    if (list_) list_->gotFocus();
}

// The highlighted row's sheet and period become the pair to renumber.
void MonthlySheets::takeCurrentPair() {
    const auto& PAC51 = rec::PacSesionesMov();
    // With no rows the pair becomes 0 and 0 and the new-day template is cleared; otherwise the
    // highlighted buffer is copied as the template.
    const bool any = list_ && !list_->rows().empty();
    const rt::Record* row = any ? &list_->buffer() : nullptr;
    CodigoPlanillaActual = row ? long(row->getLong(PAC51.CODIGO)) : 0;
    PeriodoPlanillaActual = row ? long(row->getLong(PAC51.PERIODO)) : 0;
    setNewDayTemplate(row ? std::optional<rt::Record>(*row) : std::nullopt);
}

bool MonthlySheets::beforeForm(long request) {
    // Deletes skip the prescribed-count check; inserts also get the reminder that the date must
    // fall inside the period.
    if (request != glo::DeleteRecord && !confirmPrescribed(values.prescribed)) {
        focus_ = Focus::Prescribed;
        return false;
    }
    if (request == glo::InsertRecord) tell(kDateInPeriod);
    takeCurrentPair();
    return true;
}

void MonthlySheets::afterForm() {
    // Renumbers the pair that beforeForm took, so the form must have passed through beforeForm
    // first.
    NUMERARSESIONES(CodigoPlanillaActual, PeriodoPlanillaActual, values.prescribed);
    focus_ = Focus::List;
}

void MonthlySheets::generate() {
    if (!confirmPrescribed(values.prescribed)) {
        focus_ = Focus::Prescribed;
        return;
    }
    GenerationRequest r{values.desde, values.hasta, values.prescribed, values.byCoverage, values.coverage};
    const RangeCheck check = checkRange(r);
    if (check.text) {
        tell(check.text);
        // The check's field picks the focus; anything other than Desde or Hasta goes to the
        // coverage entry.
        focus_ = check.focus == RangeField::Desde   ? Focus::Desde
                 : check.focus == RangeField::Hasta ? Focus::Hasta
                                                    : Focus::Coverage;
        return;
    }
    values.progress = 0;
    GENERARPLANILLA(r, [this] {
        // Progress rises by one per callback and wraps after 100 (for example 99, 100, 0, 1), then
        // is set to 100 when generation ends.
        values.progress = values.progress >= 100 ? 0 : values.progress + 1;
        rt::yieldOnce();
    });
    values.progress = 100;
    refresh();
}

void MonthlySheets::prescribedAccepted() {
    // A failed write leaves the numbering untouched.
    if (!writePrescribed(values.prescribed)) return;
    takeCurrentPair();
    // Every sheet of the period takes the new count, not the highlighted one alone.
    renumberPeriod(PeriodoPlanillaActual, values.prescribed);
    refresh();
}

// The sheet picker over the typed name; true when a sheet was chosen (its name taken).
bool MonthlySheets::pickName(bool lookUpFirst) {
    const auto& ALI19 = rec::AliasPacSes2();
    auto& file = rt::fileOf(ALI19);
    file.rec().clear();
    file.rec().set(ALI19.NOMBRE, values.nombrePaciente);
    // With lookUpFirst, an exact KeyNombre match ends the search without the picker and keeps the
    // typed name as it is.
    if (lookUpFirst && file.get(ALI19.KeyNombre) == 0) return true;
    GlobalRequest = glo::SelectRecord;
    call(sheetProcedures().SELECTPACSES2, "SELECTPACSES2");
    // Any response other than RequestCompleted leaves the typed name unchanged.
    if (GlobalResponse != glo::RequestCompleted) return false;
    values.nombrePaciente = std::string(rt::clip(file.rec().getString(ALI19.NOMBRE)));
    return true;
}

void MonthlySheets::nameAccepted(bool changed) {
    // An untouched empty entry does nothing, while an entry that was just emptied still goes to
    // the lookup.
    if (values.nombrePaciente.empty() && !changed) return;
    if (!pickName(true)) {
        focus_ = Focus::NombrePaciente;
        return;
    }
    refresh();
}

void MonthlySheets::namePicker() { pickName(false); }

void MonthlySheets::filter() {
    // The filter lambda compares this clipped name whole with each row's clipped NOMBRE, so "ANA"
    // does not match "ANA MARIA".
    filterName_ = std::string(rt::clip(values.nombrePaciente));
    if (list_) list_->filterChanged();
}

void MonthlySheets::showAll() {
    filterName_.clear();
    values.nombrePaciente.clear();
    if (list_) list_->filterChanged();
}

void MonthlySheets::coverageTicked(bool ticked) {
    values.byCoverage = ticked;
    // Unticking drops the code and its shown name, so a later tick starts with no coverage.
    if (!ticked) {
        values.coverage = 0;
        coverageName_.clear();
    }
    refresh();
}

// The coverage of the typed code, found or picked through the coverage list; true when
// one was (its code and name taken).
bool MonthlySheets::pickCoverage(bool lookUpFirst) {
    const auto& MUT = rec::Mutuales();
    auto& file = rt::fileOf(MUT);
    file.rec().clear();
    file.rec().set(MUT.CODIGO, values.coverage);
    // The picker opens when called directly, when no code is typed, or when the typed code is not
    // found; a direct hit skips it.
    if (!lookUpFirst || values.coverage == 0 || file.get(MUT.KeyCodigoMutual) != 0) {
        GlobalRequest = glo::SelectRecord;
        ABMMUTUALES();
        if (GlobalResponse != glo::RequestCompleted) return false;
    }
    values.coverage = int(file.rec().getLong(MUT.CODIGO));
    // A code of 0 leaves the shown name blank.
    coverageName_ = values.coverage ? std::string(rt::clip(file.rec().getString(MUT.NOMBRE))) : std::string();
    return true;
}

void MonthlySheets::coverageAccepted(bool changed) {
    if (values.coverage == 0 && !changed) return;
    if (!pickCoverage(true)) focus_ = Focus::Coverage;
}

void MonthlySheets::coveragePicker() {
    if (pickCoverage(false)) return;
    // A cancelled picker clears the coverage rather than keeping the typed code.
    values.coverage = 0;
    coverageName_.clear();
}

void MonthlySheets::calendar() {
    if (!confirmPrescribed(values.prescribed)) {
        focus_ = Focus::Prescribed;
        return;
    }
    const auto& ALI18 = rec::AliasPacSesMov();
    takeCurrentPair();
    const long sheet = CodigoPlanillaActual;
    auto& mov = rt::fileOf(ALI18);
    {
        rt::UnitOfWork unit;
        if (unit.start(1.0, {&mov}) != 0) abortRun(kNumberingLogFailed);
        // Keeps the sheet's first period and the first later one, walking its rows in KeyUnica
        // order inside a unit of work. For example, periods 10, 10, 11, 12 give 10 and 11.
        PeriodoCalendario1 = PeriodoCalendario2 = 0;
        mov.rec().clear();
        mov.rec().set(ALI18.CODIGO, sheet);
        mov.setFromRecord(ALI18.KeyUnica);
        while (mov.next() == 0 && mov.rec().getLong(ALI18.CODIGO) == sheet) {
            const long period = long(mov.rec().getLong(ALI18.PERIODO));
            if (PeriodoCalendario1 == 0)
                PeriodoCalendario1 = period;
            else if (PeriodoCalendario2 == 0 && period > PeriodoCalendario1)
                PeriodoCalendario2 = period;
        }
        if (unit.commit() != 0) abortRun(kNumberingLogFailed);
    }
    CodigoPlanillaActual = sheet;
    // Two distinct periods open the double calendar; one period or none opens the single one.
    if (PeriodoCalendario1 == 0 || PeriodoCalendario2 == 0)
        call(sheetProcedures().CALENDARIO, "CALENDARIO", sheet);
    else
        call(sheetProcedures().CALENDARIODOBLE, "CALENDARIODOBLE", sheet);
    // Every period of the sheet, each counted by itself.
    NUMERARSESIONES(sheet, values.prescribed);
    refresh();
}

}  // namespace sessions

}  // namespace matriz
