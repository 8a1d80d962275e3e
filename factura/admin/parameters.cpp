/*
 * Builds and runs the centre's parameter form and the one-row list that leads into it. The list is
 * filtered to GLO::Cuenta. Once shown, it presses Change or Insert depending on whether the
 * centre's row exists, so the clerk goes straight to the form. A thread-local flag, set by the
 * list's form callback, tells the list whether to close afterwards. The form keys its record to
 * the current centre with code 1 on every open; on acceptance it sets GLO::PathSCont and may write
 * Numerador's backup-control row. File buttons go through a replaceable dialog that falls back to
 * chooseFileDialog.
 */
#include "factura/admin/parameters.h"

#include "companions/global/logon.h"
#include "factura/admin/admin_doors.h"
#include "factura/admin/file_dialog.h"
#include "factura/invoices/invoice_rules.h"
#include "factura/invoices/voucher_numbers.h"
#include "matriz/sessions/signature_files.h"
#include "records/globals.h"
#include "records/numerador.h"
#include "records/parametros.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace {

using namespace sh::browse;

const rec::ParametrosFile& P() { return rec::Parametros(); }

// One dialog for the whole process, empty until setParameterFileDialog stores one; choose tests it
// before each use.
FileDialog& fileDialog() {
    static FileDialog dialog;
    return dialog;
}

// The list called its form (the right was granted).
bool& formCalled() {
    // Each thread keeps its own flag. onShown clears it before pressing and reads it afterwards,
    // so a value left by an earlier list does not count.
    thread_local bool called = false;
    return called;
}

// The current centre has its row.
bool centreRowExists() {
    const auto& PAR = P();
    rt::DataFile& file = rt::fileOf(PAR);
    sh::OpenFiles open{&file};
    rt::FileCursor c(file);
    // Cleared first so only the two key fields set below take part in the lookup; a zero from get
    // means the row was found, the same test used throughout these files.
    c.rec().clear();
    c.rec().set(PAR.CODIGO, 1);
    c.rec().set(PAR.CENTRO, GLO::Cuenta);
    return c.get(PAR.KeyCodigo) == 0;
}

std::string choose(const std::string& filter, const std::string& start) {
    // An empty std::function tests false, so without an injected dialog chooseFileDialog is shown;
    // either way an empty string means the clerk cancelled.
    return fileDialog() ? fileDialog()(filter, start) : chooseFileDialog(filter, start);
}

// The physician's signature prints on clinical and billing reports: only an administrator
// changes it.
bool signatureAllowed(const FormLogic&) { return ChkPass_(kAdminDoor, 2) != 0; }

FormField check(const char* text, rt::Fld fld) {
    // A checkbox stores its state in a one-digit numeric field, and its caption goes in text
    // rather than in the empty label; the code below tests these fields against 1.
    FormField f{"", fld, "@n1"};
    f.control = Control::Check;
    f.text = text;
    return f;
}

// A button bound to no field, with history off; pressing it runs pressed on the form's logic.
FormField chooser(const char* text, std::function<void(FormLogic&)> pressed) {
    FormField f;
    f.control = Control::Button;
    f.text = text;
    f.history = false;
    f.accepted = std::move(pressed);
    return f;
}

// A read-only line whose text comes from textIf, called with the form's logic, so it can show
// values of the record being edited.
FormField display(std::function<std::string(const FormLogic&)> text) {
    FormField f;
    f.control = Control::Text;
    f.history = false;
    f.textIf = std::move(text);
    return f;
}

// Numerador's backup-control row: added with today's date, or reset when the user asks.
void backupControl() {
    const auto& N = rec::Numerador();
    rt::DataFile& counters = rt::fileOf(N);
    sh::OpenFiles open{&counters};
    rt::FileCursor c(counters);
    c.rec().clear();
    c.rec().set(N.CODIGO, rec::numerador::kControlFechaBackup);
    // there decides between put and add below. A missing row is added without asking; an existing
    // one is changed only after the clerk answers Yes.
    const bool there = c.get(N.KeyNumerador) == 0;
    if (there && rt::relabelledMessage(",Si,,,,,,", kAskBackupReset, "Atención !!", rt::Icon::Question,
                                       rt::ButtonYes + rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
        return;
    c.rec().set(N.DESCRIPCION, "Control Fecha Backup");
    // Today's date goes in the counter field; after a No answer the old date stays.
    c.rec().set(N.NUMERADOR, rt::today());
    (void)(there ? c.put() : c.add());  // not reported, as before
}

}  // namespace

std::string exampleNumber(const std::string& pointOfSale) {
    const std::string digits = invoices::voucherDigits(pointOfSale);
    // Builds twelve digits for the picture. Digits "3" give "000300000000", shown as
    // "0003-00000000". Only the first digit is used, and no digits give "0000-00000000".
    const std::string twelve = digits.empty() ? std::string(12, '0') : "000" + digits.substr(0, 1) + "00000000";
    // Twelve zeros show as such here, where the number picture would blank them.
    return rt::format(std::string_view(twelve), "@p####-########p");
}

// Later choose calls use this dialog; passing an empty function brings back chooseFileDialog.
void setParameterFileDialog(FileDialog dialog) { fileDialog() = std::move(dialog); }

std::string accountingFolder(const std::string& chosen) {
    // As spelled: on a disk that tells capitals apart, upper case names another folder.
    std::string folder = chosen;
    // Example: "C:\CONT\datos.dbf" becomes "C:\CONT". A name with no separator comes back
    // unchanged.
    const auto cut = folder.find_last_of("\\/");
    if (cut != std::string::npos) folder.erase(cut);
    return folder;
}

const FormDecl& parameterForm() {
    // Built once, on the first call. The field closures read the record through P() when they run,
    // not through the captured PAR.
    static const FormDecl d = [] {
        const auto& PAR = P();
        FormDecl f;
        f.file = &PAR;
        // Numerador is declared as a second file of the form; checks writes its backup-control row
        // through backupControl.
        f.otherFiles = {&rec::Numerador()};
        FormField where = display([](const FormLogic&) { return "Ubicación Archivos: " + std::string(rt::clip(GLO::PathArchivos)); });
        FormField type{"Tipo Factura:", PAR.TIPOFACTURA, "@n1"};
        type.control = Control::Radios;
        // Codes 0 to 3 here must match the letters M, A, B and C in the list's "Tipo Factura"
        // column.
        type.choices = {{"Manual", "0"}, {"A", "1"}, {"B", "2"}, {"C", "3"}};
        FormField exitBackup = check(" Realizar Copias de Seguridad Automáticamente al Salir del Sistema", PAR.COPIASALIDA);
        exitBackup.accepted = [](FormLogic& l) {
            // Unchecking exit backups clears the period to 0. That hides the period radios and
            // keeps checks from writing the backup-control row. Example: COPIASALIDA 0 with
            // PERIODICIDAD 3 is saved as PERIODICIDAD 0.
            if (l.record().getLong(P().COPIASALIDA) != 1) l.record().set(P().PERIODICIDAD, 0);
        };
        FormField period{"Periodicidad", PAR.PERIODICIDAD, "@n1"};
        period.control = Control::Radios;
        period.choices = {{" Cada Vez que se ejecute", "1"}, {" Todos los Días Viernes", "2"}, {" Cada 30 días", "3"}};
        period.visibleIf = [](const FormLogic& l) { return l.record().getLong(P().COPIASALIDA) == 1; };
        FormField sessions{"Sesiones Prescriptas para el mes vigente:", PAR.SESIONESPRESCRIPTAS, "@n2b",
                           "Sesiones Prescriptas para el mes vigente . Se utiliza en Planilla de Sesiones"};
        FormField profe = check(" FACTURAR TRASLADOS COBERTURA PROFE CONSIDERANDO EL 100% DE LOS KMS. DECLARADOS",
                                PAR.TRASLADOSPROFE);
        profe.hidden = true;
        FormField offline = check("Deshabilitar accesos a internet", PAR.SININTERNET);
        offline.note = "(descarga automatica OPs al facturar PAMI y control de nuevas actualizaciones sobre el sistema)";
        // This path, its chooser, the doctor's name, the licence and the digital-signature check
        // are all enabled by signatureAllowed; the preview below is not.
        FormField signature{"Path Firma Profesional Médico:", PAR.PATHFIRMA, "@s100"};
        signature.enabledIf = signatureAllowed;
        FormField picture{"", PAR.PATHFIRMA};
        picture.control = Control::Picture;
        picture.history = false;
        // The preview shares PATHFIRMA with the text field and is hidden while the path is blank.
        // Its text is the picture path that signaturePicture derives from it.
        picture.visibleIf = [](const FormLogic& l) { return !rt::clip(l.record().getString(P().PATHFIRMA)).empty(); };
        picture.textIf = [](const FormLogic& l) {
            return matriz::sessions::signaturePicture(l.record().getString(P().PATHFIRMA)).string();
        };
        FormField pickSignature = chooser("...", [](FormLogic& l) {
            const std::string file = choose("All Files|*.jpg", std::string(rt::clip(l.record().getString(P().PATHFIRMA))));
            if (file.empty()) return;
            // The reports print only a checked copy kept in the data folder, as the session sheets do.
            const auto copy = matriz::sessions::importSignature(file, 100);
            // An empty stored path means the import failed: its error is shown and the field keeps
            // the previous path.
            if (copy.stored.empty()) {
                rt::message(copy.error);
                return;
            }
            // The field holds the stored copy's path, not the file the clerk picked.
            l.record().set(P().PATHFIRMA, copy.stored);
        });
        pickSignature.enabledIf = signatureAllowed;
        FormField doctor{"Nombre del Profesional Médico", PAR.NOMBREMEDICO, "@s100"};
        doctor.enabledIf = signatureAllowed;
        FormField licence{"Nro. Mat. Profesional:", PAR.MATRICULA, "@n_15b"};
        licence.enabledIf = signatureAllowed;
        FormField signs = check("Habilitar firma digital en Historias Clínicas / DRI y Reportes de Facturación", PAR.FIRMADIGITAL);
        signs.enabledIf = signatureAllowed;
        f.fields = {
            where,
            FormField{"Nro Factura:", PAR.NROFACTURA, "@s1"},
            type,
            display([](const FormLogic& l) { return "Ej.: " + exampleNumber(std::string(l.record().getString(P().NROFACTURA))); }),
            check(" Realizar Copia de Seguridad al Ingresar al Sistema", PAR.COPIAINGRESO),
            exitBackup,
            period,
            FormField{"Impresor PDF:", PAR.IMPRESORPDF, "@s100"},
            check(" Mostrar Tips al ingresar al sistema", PAR.MOSTRARTIPS),
            sessions,
            FormField{"Path Sistema Contable:", PAR.PATHCONTABLE, "@s100"},
            chooser("...", [](FormLogic& l) {
                const std::string file = choose("All Files|*.*", std::string(rt::clip(l.record().getString(P().PATHCONTABLE))));
                // Cancelling leaves the path as it was; otherwise only the folder of the chosen
                // file is kept.
                if (!file.empty()) l.record().set(P().PATHCONTABLE, accountingFolder(file));
            }),
            FormField{"Path Fondo Pantalla:", PAR.PATHFONDO, "@s100"},
            chooser("...", [](FormLogic& l) {
                const std::string file = choose("Archivos de Imágen|*.JPG", std::string(rt::clip(l.record().getString(P().PATHFONDO))));
                // The background keeps the whole chosen file path, unlike the accounting path.
                if (!file.empty()) l.record().set(P().PATHFONDO, file);
            }),
            profe,
            offline,
            signs,
            picture,
            signature,
            pickSignature,
            doctor,
            licence,
            check("Transferir Archivos de Facturación a través de la WEB (NO CORREO)", PAR.TRANSFERENCIAWEB),
        };
        // KeyCodigo is also the key that centreRowExists looks up and that the list orders by.
        f.uniqueKeys = {PAR.KeyCodigo};
        f.rules = invoices::billingRulesOf(PAR);
        f.closeQuestion = CloseQuestion::None;
        f.onOpen = [](FormLogic& l) {
            l.record().set(P().CENTRO, GLO::Cuenta);
            // Set on every open so the record is always the current centre's code-1 row, the one
            // centreRowExists looks for.
            l.record().set(P().CODIGO, 1);
            return true;
        };
        f.checks = [](FormLogic& l) {
            // The accounting folder the rest of the system works with, from "Aceptar" on.
            GLO::PathSCont = std::string(rt::clip(l.record().getString(P().PATHCONTABLE)));
            // The row is written only for exit backups every 30 days (PERIODICIDAD 3); with 1 or 2
            // Numerador is not touched. The answer to the reset question does not change the true
            // returned below.
            if (l.record().getLong(P().COPIASALIDA) == 1 && l.record().getLong(P().PERIODICIDAD) == 3) backupControl();
            return true;
        };
        return f;
    }();
    return d;
}

const BrowseDecl& parameterList() {
    static const BrowseDecl d = [] {
        const auto& PAR = P();
        BrowseDecl b;
        b.file = &PAR;
        b.caption = "PARAMETROS FACTURA";
        b.shape = Shape::Abm;
        b.hasSelectButton = false;
        b.orders = {Order{"", PAR.KeyCodigo, {}}};
        b.columns = {Column{"Centro", PAR.CENTRO, {}, "@n_5B", 30, Align::Right},
                     Column{"Codigo", PAR.CODIGO, {}, "@n_1", 30, Align::Right},
                     Column{"Nro Factura", PAR.NROFACTURA, {}, "@s1", 50, Align::Left},
                     // The row's voucher type, by the first letter of its radio.
                     Column{"Tipo Factura",
                            {},
                            [](const rt::Record& r) {
                                // Example: TIPOFACTURA 2 shows "B". Values outside 0..3 show an
                                // empty cell instead of indexing past the table.
                                static const char* const letters[] = {"M", "A", "B", "C"};
                                const long t = r.getLong(P().TIPOFACTURA);
                                return std::string(t >= 0 && t <= 3 ? letters[t] : "");
                            },
                            "@s1",
                            50,
                            Align::Left}};
        b.filter = [](const rt::Record& r) { return r.getLong(P().CENTRO) == GLO::Cuenta; };
        b.form = [] {
            // Set before the form runs, so onShown can tell that the press got past the rights
            // check and reached the form.
            formCalled() = true;
            UPDATEPARAMETRO();
        };
        // The request code is narrowed to one byte for ChkPass_ against the parameters door.
        b.rights = [](long request) { return ChkPass_(kParametersDoor, static_cast<std::uint8_t>(request)) != 0; };
        // The centre's row is added once, then only changed.
        b.shows = [](long request) {
            // Trace with the row present: Change gives true == true and is shown, while Insert
            // gives false == true and is hidden. With no row the result is the other way round.
            // Delete is shown in both cases.
            return request == glo::DeleteRecord || (request == glo::ChangeRecord) == centreRowExists();
        };
        // The browse serves the one form call: it closes as the form returns, unless the
        // right was refused.
        b.onShown = [](BrowseLogic& list) {
            formCalled() = false;
            list.press(centreRowExists() ? Button::Change : Button::Insert);
            if (formCalled()) list.press(Button::Exit);
        };
        return b;
    }();
    return d;
}

// Called from the list's form callback as well as directly; either way the form opens keyed to the
// current centre.
void UPDATEPARAMETRO() { runForm(parameterForm()); }

void BROWSEPARAMETROS() { runBrowse(parameterList()); }

}  // namespace factura::admin
