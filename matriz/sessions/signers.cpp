/*
 * Declares the signers list and form on the shared browse framework, and the signature handling
 * behind the form's path field. Both declarations are built once, in function-local statics. A
 * typed path and a file from the chooser both pass through signatureGiven. It clips the record's
 * path, lets takeSignature replace it with the managed copy's name or blank, and writes it back.
 * F2 in the list flips the buffered record's CHECK field, writes it, and re-reads the list.
 */
#include "matriz/sessions/signers.h"

#include "companions/global/logon.h"
#include "matriz/sessions/signature_files.h"
#include "records/firmantes_planillas.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"

namespace matriz::sessions {

namespace signers {

namespace {

using namespace sh::browse;

// The door number passed to ChkPass_ for every right checked here.
constexpr short kProfessionalsDoor = 6;

// The longest stored name accepted from importSignature, matching the path field's @s200 picture.
constexpr std::size_t kPathChars = 200;

// request is the kind of change asked for, narrowed to a byte. A non-zero answer from ChkPass_
// grants it.
bool mayEdit(long request) { return ChkPass_(kProfessionalsDoor, std::uint8_t(request)) != 0; }

// Any ES value other than 1 or 2 shows as a blank column.
std::string kindText(long kind) { return kind == 1 ? "Médico" : kind == 2 ? "Técnico" : ""; }

// The form's path field after the user gave it a value.
void signatureGiven(FormLogic& form) {
    const auto& FIR = rec::FirmantesPlanillas();
    std::string path(rt::clip(form.record().getString(FIR.UBICACIONFIRMA)));
    takeSignature(path);
    form.record().set(FIR.UBICACIONFIRMA, path);
}

}  // namespace

std::function<std::string()>& chooseSignatureFile() {
    static std::function<std::string()> chooser;
    return chooser;
}

void takeSignature(std::string& path) {
    // A name that already resolves to a managed file is kept as it is, so saving a record again
    // does not copy its picture a second time.
    if (path.empty() || !signaturePicture(path).empty()) return;
    const SignatureImport copy = importSignature(path, kPathChars);
    if (!copy.error.empty()) rt::message(copy.error);
    path = copy.stored;
}

bool toggleMark() {
    const auto& FIR = rec::FirmantesPlanillas();
    rt::DataFile& f = rt::fileOf(FIR);
    // Any non-zero mark becomes 0 and 0 becomes 1. It works on the record already in the file's
    // buffer, and true comes only from put returning 0.
    f.rec().set(FIR.CHECK, f.rec().getLong(FIR.CHECK) == 0 ? 1 : 0);
    return f.put() == 0;
}

const BrowseDecl& list() {
    static const BrowseDecl d = [] {
        const auto& FIR = rec::FirmantesPlanillas();
        BrowseDecl b;
        b.file = &FIR;
        b.caption = "Profesionales Firmantes Planilla de Diálisis";
        b.shape = Shape::Abm;
        b.hasSelectButton = false;
        b.orders = {Order{}};
        // The mark column shows only the icon, because its text is forced blank below.
        Column mark{"", FIR.CHECK, {}, "@n3", 13};
        mark.icon = [](const rt::Record& r) {
            return r.getLong(rec::FirmantesPlanillas().CHECK) == 1 ? std::string("Aceptar.ico") : std::string();
        };
        mark.text = [](const rt::Record&) { return std::string(); };
        // This column has no field of its own; its text is computed from ES for each row.
        Column kind{"Profesional", {}, [](const rt::Record& r) {
                        return kindText(r.getLong(rec::FirmantesPlanillas().ES));
                    }, "@s20", 83};
        b.columns = {mark, kind, Column{"Nombre", FIR.NOMBRE, {}, "@s30", 120},
                     Column{"Especialidad", FIR.ESPECIALIDAD, {}, "@s25", 100}, Column{"MP", FIR.MP, {}, "@s20", 84}};
        // The list opens UPFIRMANTES, which runs the form declared below.
        b.form = UPFIRMANTES;
        b.rights = mayEdit;
        b.legends = {Legend{kF2Legend, {}}};
        // A failed write is not reported: the list read again shows what is stored.
        b.functionKeys = {FunctionKey{2, [](BrowseLogic& l) {
                                          // Marking needs the change right, asked for with
                                          // glo::ChangeRecord, before the record is touched.
                                          if (!mayEdit(glo::ChangeRecord)) return;
                                          (void)toggleMark();
                                          l.gotFocus();
                                      }}};
        return b;
    }();
    return d;
}

const FormDecl& form() {
    static const FormDecl d = [] {
        const auto& FIR = rec::FirmantesPlanillas();
        FormDecl f;
        f.file = &FIR;
        FormField kind{"Profesional:", FIR.ES};
        kind.control = Control::Radios;
        kind.choices = {Choice{"Médico", "1"}, Choice{"Técnico", "2"}};
        FormField path{"Ubicación archivo firma (Jpg/Jpeg):", FIR.UBICACIONFIRMA, "@s200"};
        // A typed path is handled on acceptance exactly like a chosen one.
        path.accepted = signatureGiven;
        FormField pick{"", {}};
        pick.control = Control::Button;
        pick.text = "...";
        pick.history = false;
        pick.accepted = [](FormLogic& form) {
            const auto& chooser = chooseSignatureFile();
            // With no chooser installed, the button does nothing.
            const std::string chosen = chooser ? chooser() : std::string();
            if (chosen.empty()) return;
            // The full path goes into the field first, so signatureGiven can copy that file and
            // replace the path with the managed name.
            form.record().set(rec::FirmantesPlanillas().UBICACIONFIRMA, chosen);
            signatureGiven(form);
        };
        FormField picture{"", {}};
        picture.control = Control::Picture;
        picture.history = false;
        // The picture shows the resolved managed file, so a typed path outside the signature
        // folder is never displayed.
        picture.textIf = [](const FormLogic& form) {
            return signaturePicture(form.record().getString(rec::FirmantesPlanillas().UBICACIONFIRMA)).string();
        };
        picture.visibleIf = [](const FormLogic& form) {
            return !signaturePicture(form.record().getString(rec::FirmantesPlanillas().UBICACIONFIRMA)).empty();
        };
        f.fields = {kind,
                    FormField{"Nombre:", FIR.NOMBRE, "@s30"},
                    FormField{"Especialidad:", FIR.ESPECIALIDAD, "@s25"},
                    FormField{"MP:", FIR.MP, "@s20"},
                    path,
                    pick,
                    picture};
        f.actionCaption = false;
        f.rules = sh::links::rulesOf(FIR);
        // Closing with unsaved changes offers to save them.
        f.closeQuestion = CloseQuestion::OfferSave;
        return f;
    }();
    return d;
}

}  // namespace signers

// Menu entries that run the list and the form declared above.
void BROWSEFIRMANTES() { sh::browse::runBrowse(signers::list()); }
void UPFIRMANTES() { sh::browse::runForm(signers::form()); }

}  // namespace matriz::sessions
