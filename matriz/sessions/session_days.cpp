/*
 * Declares the session-day entry form over PacSesionesMov and wires in how it primes new rows and
 * checks them. A new day starts from the template row given to setNewDayTemplate, takes the
 * current sheet code and period, and has its date blanked. On save, checkDay checks that the sheet
 * exists for the current centre and that the date falls in the period's month. It then moves the
 * period to the first of its month, copies the patient name, and updates CodigoPlanillaActual and
 * PeriodoPlanillaActual for the next insert. UPDATEMOVPLANILLAS runs the form.
 */
#include "matriz/sessions/session_days.h"

#include "matriz/sessions/period.h"
#include "matriz/sessions/sheet_messages.h"
#include "matriz/sessions/sheet_state.h"
#include "matriz/sessions/sheets.h"
#include "records/globals.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"
#include "shared/links/file_rules.h"
#include "shared/widgets/select_fecha.h"

namespace matriz {

namespace sessions {

namespace {

using namespace sh::browse;

std::optional<rt::Record>& newDayTemplate() {
    // A function-local static holds one template shared by every use of the form until it is
    // replaced; an empty optional means no template.
    static std::optional<rt::Record> row;
    return row;
}

void primeDay(FormLogic& form) {
    const auto& PAC51 = rec::PacSesionesMov();
    rt::Record& r = form.record();
    // The template is copied first and then sheet, period and date are overwritten, so a new day
    // keeps the highlighted row's other fields but never its date.
    if (newDayTemplate()) r = *newDayTemplate();
    r.set(PAC51.CODIGO, CodigoPlanillaActual);
    r.set(PAC51.PERIODO, PeriodoPlanillaActual);
    // A zero date forces the user to enter one, because checkDay rejects 0.
    r.set(PAC51.FECHA, 0);
}

bool checkDay(FormLogic& form) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC51 = rec::PacSesionesMov();
    rt::Record& r = form.record();
    rt::FileCursor sheet(rt::fileOf(PAC5));
    sheet.rec().clear();
    sheet.rec().set(PAC5.CODIGO, r.getLong(PAC51.CODIGO));
    // If the sheet is unknown or belongs to another centre, the focus goes to the code entry and
    // the save is refused.
    if (sheet.get(PAC5.KeyCodigo) != 0 || sheet.rec().getLong(PAC5.CODIGOCENTRO) != GLO::Cuenta) {
        form.setFocus(PAC51.CODIGO);
        return false;
    }
    const long fecha = long(r.getLong(PAC51.FECHA));
    long period = long(r.getLong(PAC51.PERIODO));
    // A blank period falls back to the date, so the date's own month becomes the period; for
    // example, a March date with period 0 gets March as its period.
    if (period == 0) period = fecha;
    // The day must lie in the period's month: a day elsewhere would be counted there.
    if (fecha == 0 || periodOf(fecha) != periodOf(period)) {
        tell(kDateInPeriod);
        form.setFocus(PAC51.FECHA);
        return false;
    }
    // The stored period is always the first of its month; for example, a period of 15 March is
    // stored as 1 March.
    r.set(PAC51.PERIODO, periodOf(period));
    // The patient name is copied from the sheet so that the day carries the sheet's current name.
    r.setFrom(PAC51.NOMBRE, sheet.rec(), PAC5.NOMBRE);
    // Remembering the code and period lets the next new day start on the same sheet and period.
    CodigoPlanillaActual = long(r.getLong(PAC51.CODIGO));
    PeriodoPlanillaActual = periodOf(period);
    return true;
}

}  // namespace

void setNewDayTemplate(std::optional<rt::Record> row) { newDayTemplate() = std::move(row); }

const FormDecl& dayForm() {
    // The lambda runs once, on the first call; every later call returns the same declaration.
    static const FormDecl d = [] {
        const auto& PAC51 = rec::PacSesionesMov();
        const auto& PAC5 = rec::PacSesiones();
        FormDecl f;
        f.file = &PAC51;
        f.otherFiles = {&PAC5};
        FormField sheet{"Codigo Paciente:", PAC51.CODIGO, "@n-14b", "Relación"};
        // The code entry is looked up in PacSesiones by KeyCodigo and shows NOMBRE, with
        // PLANILLASESIONES passed as the lookup's procedure.
        sheet.lookup = Lookup{&PAC5, PAC5.KeyCodigo, PAC5.CODIGO, PAC5.NOMBRE, PLANILLASESIONES};
        FormField date{"Fecha:", PAC51.FECHA, "@d6b"};
        FormField pick;
        pick.control = Control::Button;
        pick.text = "...";
        pick.accepted = [](FormLogic& form) {
            // The picked date is written straight into the record; it is checked against the
            // period only when checkDay runs.
            form.record().set(rec::PacSesionesMov().FECHA, sh::SELECTFECHA(rt::today()));
        };
        FormField filter{"Chequeo Filtro:", PAC51.CHEQUEOFILTRO, "@n1"};
        filter.control = Control::Radios;
        // The radio choices store 1 for approved and 2 for discarded.
        filter.choices = {{"APROBADO ", "1"}, {" DESCARTE", "2"}};
        FormField transport{"", PAC51.TRASLADO, "@n1", "Imprime Planilla Traslados"};
        transport.control = Control::Check;
        transport.text = " Imprimir planilla 'Declaración Jurada Traslados' ";
        f.fields = {
            sheet,
            FormField{"Periodo:", PAC51.PERIODO, "@d14b"},
            date,
            pick,
            FormField{"Peso al Inicio:", PAC51.PESOINICIO, "@n_6.2b"},
            FormField{"Peso Final:", PAC51.PESOFINAL, "@n_6.2b"},
            FormField{"Peso Seco:", PAC51.PESOSECO, "@n7.2b"},
            FormField{"Hs de Diálisis:", PAC51.HORASDIALISIS, "@n2b"},
            FormField{"Tensión Max. al Inicio:", PAC51.TENSIONMAXINICIO, "@n_6.2b",
                      "Tensión Arterial Máxima al Inicio"},
            FormField{"Tensión Min. al Inicio:", PAC51.TENSIONMININICIO, "@n_6.2b",
                      "Tensión arterial mínima al inicio"},
            FormField{"Tensión Máx. Final:", PAC51.TENSIONMAXFINAL, "@n_6.2b", "Tensión arterial máxima al final"},
            FormField{"Tensión Mín. Final:", PAC51.TENSIONMINFINAL, "@n_6.2b", "Tensión arterial mínima al final"},
            filter,
            FormField{"Observaciones:", PAC51.OBSERVACIONES, "@s100"},
            transport};
        // KeyUnica must stay unique, so a duplicate day is refused by the form's key check.
        f.uniqueKeys = {PAC51.KeyUnica};
        f.rules = sh::links::rulesOf(PAC51);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        f.primeInsert = primeDay;
        f.checks = checkDay;
        return f;
    }();
    return d;
}

}  // namespace sessions

void UPDATEMOVPLANILLAS() { sh::browse::runForm(sessions::dayForm()); }

}  // namespace matriz
