// Hands the sheet windows the calendars, printouts, signer windows, picker and notices of
// this folder as the library loads, and gives the sheet and signer forms their file dialogs.
#include <filesystem>

#include <QFileDialog>

#include "matriz/sessions/calendar_view.h"
#include "matriz/sessions/coverage_prompt.h"
#include "matriz/sessions/dpca_protocol.h"
#include "matriz/sessions/haemodialysis_sheet.h"
#include "matriz/sessions/sheet_picker.h"
#include "matriz/sessions/sheet_printout.h"
#include "matriz/sessions/sheet_procedures.h"
#include "matriz/sessions/sheets.h"
#include "matriz/sessions/signers.h"

namespace matriz::sessions {

namespace {

// A signature button's file dialog: the chosen file's path, or empty.
std::function<std::string()> signatureDialog(const QString& title, const QString& filter) {
    return [title, filter] {
        std::error_code ec;
        const auto folder = std::filesystem::current_path(ec);
        const QString file = QFileDialog::getOpenFileName(nullptr, title, QString(), filter);
        if (!folder.empty()) std::filesystem::current_path(folder, ec);
        return file.toStdString();  // whole, however long: the copy is made from it
    };
}

bool install() {
    SheetProcedures& p = sheetProcedures();
    p.CALENDARIO = CALENDARIO;
    p.CALENDARIODOBLE = CALENDARIODOBLE;
    p.IMPRIMEPLANILLA = IMPRIMEPLANILLA;
    p.IMPRIMEPLANILLATRAS = IMPRIMEPLANILLATRAS;
    p.IMPRIMEPLANILLAUNICA = IMPRIMEPLANILLAUNICA;
    p.IMPRIMEPLANILLAUNICATRAS = IMPRIMEPLANILLAUNICATRAS;
    p.IMPRIMEPLANILLAHD = IMPRIMEPLANILLAHD;
    p.IMPRIMEPLANILLAHDSC = IMPRIMEPLANILLAHDSC;
    p.IMPRIMEACEPTACION = IMPRIMEACEPTACION;
    p.BROWSEFIRMANTES = BROWSEFIRMANTES;
    // Closing the prompt answers 2 in GlobalResponse: the sheet window then prints nothing.
    p.WINCOBERTURA = [] { (void)WINCOBERTURA(); };
    p.WINPERIODODPCA = WINPERIODODPCA;
    p.SELECTPACSES2 = SELECTPACSES2;
    p.ELIMINANDO = ELIMINANDO;
    p.GENERANDO = GENERANDO;
    p.FINALIZANDO = FINALIZANDO;
    p.PLANILLASORIGINALES = PLANILLASORIGINALES;
    p.PLANILLASCOMPLEMENTARIAS = PLANILLASCOMPLEMENTARIAS;
    signers::chooseSignatureFile() =
        signatureDialog(signers::kFileDialogTitle, "Archivo JPG (*.jpg);;Archivos JPEG (*.jpeg)");
    chooseSheetSignature() =
        signatureDialog("Seleccion de Archivo", "All Files (*.JPG *.jpg);;Archivos JPGE (*.JPEG *.jpeg)");
    return true;
}

const bool installed = install();

}  // namespace

}  // namespace matriz::sessions
