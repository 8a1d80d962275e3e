/*
 * Declares the session-sheet list and its edit form for the current centre. The list shows only
 * GLO::Cuenta's sheets and edits a row through UPDATEPLANILLA. It adds buttons to reconcile sheets
 * with the patient file and to print a DPCA acceptance once a service month is chosen. The form's
 * checks fill the sheet's letter and centre from the patient file and, on insert only, take the
 * sheet number. The signature picture enters only through the file button, which stores the path
 * importSignature returns.
 */
#include "matriz/sessions/sheets.h"

#include <memory>

#include "matriz/insurers/coverages.h"
#include "matriz/sessions/sheet_messages.h"
#include "matriz/sessions/sheet_numbers.h"
#include "matriz/sessions/sheet_procedures.h"
#include "matriz/sessions/sheet_refresh.h"
#include "matriz/sessions/sheet_state.h"
#include "matriz/sessions/signature_files.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_sesiones.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"
#include "shared/warnings/standard_warning.h"

namespace matriz {

namespace sessions {

namespace {

using namespace sh::browse;

std::string coverageName(const rt::Record& sheet) {
    const auto& MUT = rec::Mutuales();
    rt::FileCursor c(rt::fileOf(MUT));
    c.rec().clear();
    c.rec().set(MUT.CODIGO, sheet.getLong(rec::PacSesiones().CODIGOMUTUAL));
    // An unknown coverage code gives an empty name rather than an error.
    return c.get(MUT.KeyCodigoMutual) == 0 ? c.rec().getString(MUT.NOMBRE) : std::string();
}

void refresh(BrowseLogic& list) {
    // The state comes from the list's onOpen; without it, only-authorised counts as false.
    const auto* state = list.held<SheetListState>();
    refreshSheets(state && state->authorisedOnly);
    list.gotFocus();
}

void printAcceptance(BrowseLogic& list) {
    // The window is expected to leave PeriodoPrestacionDPCA; 0 means no service month, and nothing
    // prints.
    call(sheetProcedures().WINPERIODODPCA, "WINPERIODODPCA");
    if (PeriodoPrestacionDPCA == 0) {
        tell(kNoDpcaPeriod);
        return;
    }
    const auto& PAC5 = rec::PacSesiones();
    const rt::Record& sheet = list.file().rec();
    // Coverage, affiliate and centre come from the row in the list's buffer, narrowed to the
    // procedure's types.
    call(sheetProcedures().IMPRIMEACEPTACION, "IMPRIMEACEPTACION", short(sheet.getLong(PAC5.CODIGOMUTUAL)),
         long(sheet.getLong(PAC5.NROAFILIADO)), short(sheet.getLong(PAC5.CODIGOCENTRO)));
}

// The patient of the sheet's coverage and affiliate number at this centre; its letter and
// centre complete the sheet's identity. False when the patient file has none.
bool takeIdentity(rt::Record& sheet) {
    const auto& PAC5 = rec::PacSesiones();
    const auto& PAC = rec::Pacientes();
    auto& patients = rt::fileOf(PAC);
    sh::OpenFiles held{&patients};
    rt::FileCursor p(patients);
    p.rec().clear();
    p.rec().setFrom(PAC.CODIGOMUTUAL, sheet, PAC5.CODIGOMUTUAL);
    p.rec().setFrom(PAC.NROAFILIADO, sheet, PAC5.NROAFILIADO);
    // Reads on from the first patient with this coverage and affiliate; the loop ends at another
    // pair and skips other centres.
    p.setFromRecord(PAC.KeyMutualAfi);
    while (p.next() == 0) {
        const auto& r = p.rec();
        if (r.getLong(PAC.CODIGOMUTUAL) != sheet.getLong(PAC5.CODIGOMUTUAL) ||
            r.getDecimal(PAC.NROAFILIADO) != sheet.getDecimal(PAC5.NROAFILIADO))
            break;
        // Example: coverage 12 and affiliate 345 exist at centres 3 and 5, with GLO::Cuenta 5.
        // Centre 3 is skipped, and centre 5 supplies letter and centre.
        if (r.getLong(PAC.CODIGOCENTRO) != GLO::Cuenta) continue;
        sheet.setFrom(PAC5.LETRA, r, PAC.LETRA);
        sheet.setFrom(PAC5.CODIGOCENTRO, r, PAC.CODIGOCENTRO);
        return true;
    }
    return false;
}

bool checkSheet(FormLogic& form) {
    const auto& PAC5 = rec::PacSesiones();
    rt::Record& sheet = form.record();
    // Every accepted sheet, new or edited, takes its letter and centre again from the patient
    // file.
    if (!takeIdentity(sheet)) {
        tell(kNotInPatients);
        form.setFocus(PAC5.NROAFILIADO);
        return false;
    }
    // An edit keeps its number; only an insert takes one.
    if (form.request() != glo::InsertRecord) return true;
    // The number is taken as the sheet is written, never before.
    const auto number = takeSheetNumber();
    if (!number) {
        // No number means the check fails, with standard warning 25.
        sh::STANDARDWARNING(25);
        return false;
    }
    sheet.set(PAC5.CODIGO, *number);
    return true;
}

// Longest stored path, matching the field's @s150 picture.
constexpr std::size_t kPathChars = 150;

void takeSignature(FormLogic& form) {
    // Without an installed chooser, or with no file chosen, the path is left as it was.
    const std::string chosen = chooseSheetSignature() ? chooseSheetSignature()() : std::string();
    if (chosen.empty()) return;
    const SignatureImport copy = importSignature(chosen, kPathChars);
    // An empty stored path means the copy failed: the error is shown and the old path is kept.
    if (copy.stored.empty()) {
        tell(copy.error);
        return;
    }
    form.record().set(rec::PacSesiones().PATHFIRMA, copy.stored);
}

}  // namespace

std::function<std::string()>& chooseSheetSignature() {
    static std::function<std::string()> chooser;
    return chooser;
}

const BrowseDecl& list() {
    // Built on the first call and shared by every later one.
    static const BrowseDecl d = [] {
        const auto& PAC5 = rec::PacSesiones();
        BrowseDecl b;
        b.file = &PAC5;
        b.caption = "Planilla Sesiones";
        b.shape = Shape::Abm;
        b.orders = {
            Order{"Orden: Alfabético", PAC5.KeyNombre, Locator{LocatorKind::Typed, PAC5.NOMBRE}},
            Order{"Orden: Código Cobertura", PAC5.KeyCodigoMutual, Locator{LocatorKind::Typed, PAC5.CODIGOMUTUAL}}};
        Column affiliate{"", PAC5.NROAFILIADO, {}, "@n_14", 57, Align::Right, "Afiliado"};
        Column name{"", PAC5.NOMBRE, {}, "@s50", 200, Align::Left, "Afiliado"};
        Column code{"", PAC5.CODIGOMUTUAL, {}, "@n_4", 20, Align::Right, "Cobertura"};
        // The coverage column has no field; coverageName looks up its text in Mutuales for each
        // row.
        Column coverage{"", {}, coverageName, "@s100", 400, Align::Left, "Cobertura"};
        b.columns = {affiliate, name, code, coverage};
        b.otherFiles = {&rec::Centros(), &rec::Mutuales(), &rec::Pacientes(), &rec::Numerador()};
        // Only sheets of the current centre are listed.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::PacSesiones().CODIGOCENTRO) == GLO::Cuenta; };
        b.form = UPDATEPLANILLA;
        b.labels.select = "Seleccionar";
        b.extraButtons = {ExtraButton{"Actualizar pacientes ", refresh},
                          ExtraButton{"Imprimir Conformidad Pacientes DPCA", printAcceptance}};
        // Each opening of the list gets a fresh SheetListState, which refresh reads.
        b.onOpen = [](BrowseLogic& l) { l.keep(std::make_shared<SheetListState>()); };
        return b;
    }();
    return d;
}

const FormDecl& form() {
    static const FormDecl d = [] {
        const auto& PAC5 = rec::PacSesiones();
        const auto& MUT = rec::Mutuales();
        FormDecl f;
        f.file = &PAC5;
        f.actionCaption = false;
        f.otherFiles = {&MUT, &rec::Pacientes(), &rec::Numerador()};
        FormField coverage{"Codigo Mutual:", PAC5.CODIGOMUTUAL, "@n_4b", "Codigo de Mutuales"};
        coverage.lookup = Lookup{&MUT, MUT.KeyCodigoMutual, MUT.CODIGO, MUT.NOMBRE, ABMMUTUALES};
        // The sheet's own number, read-only; named so that it is not a stray figure.
        FormField number{"Planilla Nro.:", PAC5.CODIGO, "@n-14"};
        number.control = Control::Text;
        f.fields = {coverage, number, FormField{"Nro Afiliado:", PAC5.NROAFILIADO, "@n_14b"},
                    FormField{"Nombre:", PAC5.NOMBRE, "@s50"}};
        const char* days[] = {" Domingo", " Lunes", " Martes", " Miercoles", " Jueves", " Viernes", " Sabado"};
        // One check box per weekday, dia(0) to dia(6) labelled Domingo to Sabado, under one shared
        // box caption.
        for (int w = 0; w < 7; ++w) {
            FormField day{"", PAC5.dia(w), "@n1"};
            day.control = Control::Check;
            day.text = days[w];
            day.box = "El Paciente se dializa los días:";
            f.fields.push_back(day);
        }
        FormField transport{"", PAC5.TRASLADO, "@n1", "Imprime Planilla Traslados"};
        transport.control = Control::Check;
        transport.text = " Imprimir Protocolo 'Declaración Jurada de Traslados'";
        // The picture is taken only through the file button, as a managed copy.
        FormField path{"Path Firma Paciente:", PAC5.PATHFIRMA, "@s150"};
        path.control = Control::Text;
        FormField pick;
        pick.control = Control::Button;
        pick.text = "...";
        pick.accepted = takeSignature;
        // A second field on PATHFIRMA shows the picture that signaturePicture finds from the
        // stored path.
        FormField signature{"", PAC5.PATHFIRMA, "@s150"};
        signature.control = Control::Picture;
        signature.history = false;
        signature.textIf = [](const FormLogic& form) {
            return signaturePicture(form.record().getString(rec::PacSesiones().PATHFIRMA)).string();
        };
        f.fields.push_back(transport);
        f.fields.push_back(path);
        f.fields.push_back(pick);
        f.fields.push_back(signature);
        // The code and the identity key must both be unique, so a patient cannot hold two sheets.
        f.uniqueKeys = {PAC5.KeyCodigo, PAC5.KeyVarios};
        f.rules = sh::links::rulesOf(PAC5);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // A new sheet starts at the current centre, so it meets the list filter.
        f.primeInsert = [](FormLogic& form) { form.record().set(rec::PacSesiones().CODIGOCENTRO, GLO::Cuenta); };
        f.checks = checkSheet;
        return f;
    }();
    return d;
}

}  // namespace sessions

// Opens the sheet form; the list names it as its form.
void UPDATEPLANILLA() { sh::browse::runForm(sessions::form()); }

}  // namespace matriz
