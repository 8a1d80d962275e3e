/*
 * Carries out the invoice and acute export commands. Disk exports land in the data folder's
 * "Mails"; web exports are built under "EXPWEB" and published to the centre's association folder.
 * Each export takes its arguments from the highlighted invoice header and GLO::Cuenta, and before
 * any work it refuses an archive name that another centre's archive could carry. It then runs the
 * export and turns an ExportFailure into a message. Progress goes through an ExportNotices that
 * defaults to the billing windows and can be swapped with setBillingNotices, and emptying Mails
 * and starting the mail client complete the set.
 */
#include "factura/exports/export_windows.h"

#include <algorithm>
#include <vector>

#include "factura/exports/acute_export.h"
#include "factura/exports/association_upload.h"
#include "factura/exports/invoice_export.h"
#include "factura/pami_file/pre_emulation.h"
#include "factura/run/billing_dialogs.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/messages/message_service.h"
#include "runtime/process/run.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace factura::exports {

namespace fs = std::filesystem;

namespace {

// Every path here hangs off GLO::PathArchivos, clipped.
fs::path dataFolder() { return fs::path(std::string(rt::clip(GLO::PathArchivos))); }

// The copy the billing run kept in "EMULAR" for this invoice.
fs::path storedPreEmulationFile(const ExportArgs& a) {
    return pami_file::emulationCopyPath(dataFolder(), GLO::Cuenta,
                                        pami_file::EmulatedInvoice{a.invoice, a.period, a.coverage, a.presentation});
}

// Reads CODIGO from each Mutuales record in order until next returns non-zero; this runs on every
// name check, so each export reads the file again.
std::vector<int> knownCoverages() {
    const auto& M = rec::Mutuales();
    sh::OpenFiles open{&rt::fileOf(M)};
    std::vector<int> out;
    rt::FileCursor c(rt::fileOf(M));
    c.setOrder();
    while (c.next() == 0) out.push_back(int(c.rec().getLong(M.CODIGO)));
    return out;
}

// An archive whose name another centre's archive could carry is not sent: on the
// association's folder one would replace the other.
bool nameIsOurs(const std::string& name, int coverage) {
    // Only the first conflicting reading is named in the message, but any one of them cancels the
    // export.
    const auto others = otherReadings(name, coverage, GLO::Cuenta, knownCoverages());
    if (others.empty()) return true;
    rt::message("El nombre del archivo de exportación " + name + " coincide con el de la cobertura " +
                    std::to_string(others.front().coverage) + " del centro " +
                    std::to_string(others.front().centre) +
                    ".|Enviarlo reemplazaría el archivo de ese centro en la Asociación.|EXPORTACIÓN CANCELADA",
                "Atención !!", rt::Icon::Exclamation);
    return false;
}

InvoiceExport invoiceExport(const ExportArgs& a, const char* destination) {
    InvoiceExport e;
    e.period = a.period;
    e.presentation = a.presentation;
    e.coverage = a.coverage;
    e.invoice = a.invoice;
    e.centre = GLO::Cuenta;
    e.dataFolder = dataFolder();
    // destination is a subfolder of the data folder, either "Mails" or "EXPWEB".
    e.destination = e.dataFolder / destination;
    return e;
}

AcuteExport acuteExport(const ExportArgs& a, bool consultations, const char* destination) {
    AcuteExport e;
    e.period = a.period;
    e.coverage = a.coverage;
    e.invoice = a.invoice;
    e.centre = GLO::Cuenta;
    e.consultations = consultations;
    // Acute exports carry today's date and no presentation.
    e.today = rt::today();
    e.dataFolder = dataFolder();
    e.destination = e.dataFolder / destination;
    return e;
}

void failed(const ExportFailure& f, const char* archiveMessage) {
    rt::beep();
    // A failure in the archive step shows the caller's fixed text; a failure in any other step
    // shows the failure's own text.
    rt::message(f.step == ExportFailure::Archive ? std::string(archiveMessage) : f.text);
}

void madeForMail(ExportNotices& notices, const fs::path& folder, const char* text) {
    notices.finished();
    rt::beep();
    rt::message(text + folder.string(), "ATENCION !!", rt::Icon::Exclamation);
}

// The upload of `archive` and, when published, what follows it; true when published.
bool uploadAndCheck(const fs::path& archive, Endpoint endpoint, const std::string& folder, ExportNotices& notices,
                    const fs::path& work) {
    const Publication p = publish(endpoint, archive, folder, work, [&](const std::string& t) { notices.notice(t); });
    // When logUndeletable is set no message is shown here, and the result still counts as not
    // published.
    if (!p.published && !p.logUndeletable)
        rt::message("No se pudo confirmar la publicación del archivo " + archive.filename().string() + ":|" +
                    p.detail + "|La factura no se marcó como exportada.");
    return p.published;
}

void publishPreEmulation(const ExportArgs& args, const std::string& folder, ExportNotices& notices,
                         const fs::path& work) {
    const fs::path file = storedPreEmulationFile(args);
    std::error_code ec;
    // An empty path from emulationCopyPath and a link both count as not found.
    if (file.empty() || !fs::is_regular_file(fs::symlink_status(file, ec))) {
        rt::message("ARCHIVO DE PRE-EMULACIÓN NO HALLADO ... IMPOSIBLE SU PUBLICACIÓN....");
        rt::message("Error al INTENTAR PUBLICAR ARCHIVO DE PRE-EMULACION...");
        return;
    }
    // Its outcome never changes runWebExport's result, because the invoice was already published
    // when this runs.
    const Publication p = publish(Endpoint::A, file, folder, work, [&](const std::string& t) { notices.notice(t); },
                                  preEmulationTexts());
    if (!p.published && !p.logUndeletable)
        rt::message("No se pudo confirmar la publicación del archivo de PRE-EMULACIÓN:|" + p.detail);
}

}  // namespace

void ExportNotices::notice(const std::string& text) { factura::WINFACTURANDO(text); }
void ExportNotices::finished() { factura::billingDialogs().WINCOMPGENERADO(); }

namespace {
// The billing instance and the pointer to it are function-local statics; the pointer is returned
// by reference so setBillingNotices can repoint it.
ExportNotices*& noticesInUse() {
    static ExportNotices billing;
    static ExportNotices* inUse = &billing;
    return inUse;
}
}  // namespace

ExportNotices& billingNotices() { return *noticesInUse(); }

void setBillingNotices(ExportNotices* notices) {
    // Set on the first call, before any assignment, so it always holds the billing instance, and
    // passing null restores it. The notices passed in are not owned and must outlive their use.
    static ExportNotices* const billing = noticesInUse();
    noticesInUse() = notices ? notices : billing;
}

ExportArgs argsFromHighlightedHeader() {
    // Reads the current record of FactCab, whichever row was last loaded into it.
    const auto& H = rec::FactCab();
    const rt::Record& r = rt::fileOf(H).rec();
    return ExportArgs{r.getLong(H.PERIODO), int(r.getLong(H.PRESENTACION)), int(r.getLong(H.COBERTURA)),
                      r.getLong(H.CODIGO)};
}

fs::path diskArchivePath(const ExportArgs& a) {
    return dataFolder() / "Mails" / invoiceArchiveName(a.coverage, GLO::Cuenta, a.period, a.presentation);
}

fs::path acuteDiskArchivePath(const ExportArgs& a, bool consultations) {
    return dataFolder() / "Mails" / acuteArchiveName(a.coverage, GLO::Cuenta, a.period, consultations);
}

bool generateDiskExport(const ExportArgs& args, ExportNotices& notices) {
    InvoiceExport what = invoiceExport(args, "Mails");
    what.onRow = [&notices] { notices.row(); };
    what.onStep = [&notices](const std::string& text, bool) { notices.step(text); };
    // The name is checked before runInvoiceExport, so a cancelled export writes nothing.
    if (!nameIsOurs(invoiceArchiveName(args.coverage, what.centre, args.period, args.presentation), args.coverage))
        return false;
    try {
        runInvoiceExport(what);
    } catch (const ExportFailure& f) {
        failed(f, "Error al generar archivo de Exportación ...");
        return false;
    }
    madeForMail(notices, what.destination,
                "SE HA GENERADO UN ARCHIVO |DE EXPORTACION DE DATOS |QUE DEBERA REMITIR A SU ASOCIACION|SU UBICACION "
                "FISICA ES: ");
    return true;
}

bool runWebExport(const ExportArgs& args, ExportNotices& notices) {
    const auto folder = findAssociationFolder(GLO::Cuenta);
    if (!folder) return false;
    InvoiceExport what = invoiceExport(args, "EXPWEB");
    what.wholePeriodSvi = true;
    what.countExport = false;
    // Only preparation steps reach the notices, and no row counter is set.
    what.onStep = [&notices](const std::string& text, bool preparation) {
        if (preparation) notices.notice(text);
    };
    if (!nameIsOurs(invoiceArchiveName(args.coverage, what.centre, args.period, args.presentation), args.coverage))
        return false;
    bool published = false;
    try {
        // Staging lives for the whole try block, so the publish callback and the pre-emulation
        // share one work folder.
        Staging work(what.dataFolder, what.centre);
        runInvoiceExport(what, [&](const fs::path& archive) {
            // The callback answers whether the archive was published; published then decides the
            // pre-emulation, the final notice and the return value.
            return published = uploadAndCheck(archive, Endpoint::B, *folder, notices, work.path());
        });
        // Only coverages 27 and 2728 send the pre-emulation copy, and only after the invoice was
        // published.
        if (published && (args.coverage == 27 || args.coverage == 2728))
            publishPreEmulation(args, *folder, notices, work.path());
    } catch (const ExportFailure& f) {
        failed(f, "Error al generar archivo de Exportación WEB...");
        return false;
    }
    if (published) notices.notice("PROCESOS FINALIZADOS ..");
    return published;
}

bool generateAcuteDiskExport(const ExportArgs& args, bool consultations, ExportNotices& notices) {
    AcuteExport what = acuteExport(args, consultations, "Mails");
    what.onRow = [&notices] { notices.row(); };
    if (!nameIsOurs(acuteArchiveName(args.coverage, what.centre, args.period, consultations), args.coverage))
        return false;
    try {
        runAcuteExport(what);
    } catch (const ExportFailure& f) {
        failed(f, "Error al generar archivo de Exportación ...");
        return false;
    }
    madeForMail(notices, what.destination,
                "SE HA GENERADO UN ARCHIVO |DE EXPORTACION QUE DEBERA REMITIR A |LA ASOCIACION CORRESPONDIENTE|SU "
                "UBICACION FISICA ES: ");
    return true;
}

bool runAcuteWebExport(const ExportArgs& args, bool consultations, ExportNotices& notices) {
    const auto folder = findAssociationFolder(GLO::Cuenta);
    if (!folder) return false;
    // No row or step callbacks are set for the acute web export.
    const AcuteExport what = acuteExport(args, consultations, "EXPWEB");
    if (!nameIsOurs(acuteArchiveName(args.coverage, what.centre, args.period, consultations), args.coverage))
        return false;
    bool published = false;
    try {
        Staging work(what.dataFolder, what.centre);
        notices.notice("Generando Archivo");
        runAcuteExport(what, [&](const fs::path& archive) {
            return published = uploadAndCheck(archive, Endpoint::A, *folder, notices, work.path());
        });
    } catch (const ExportFailure& f) {
        // The two texts differ only in the case of "WEB".
        failed(f, consultations ? "Error al generar archivo de Exportación WEB..."
                                : "Error al generar archivo de Exportación Web...");
        return false;
    }
    return published;
}

void emptyMailsFolder() {
    rt::beep();
    const int answer = rt::relabelledMessage(
        ",Si,,,,,,",
        "Este proceso eliminará de la Carpeta Mails Todos|los archivos de exportación de facturación generados|hasta "
        "el momento.|Esta tarea solo libera espacio en disco y no ocasiona |pérdida de información alguna.||Desea "
        "Continuar ?",
        "Atención !!", rt::Icon::Question, rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    // Only ButtonNo stops here; any other answer goes on to delete.
    if (answer == rt::ButtonNo) return;
    std::error_code ec;
    const fs::path mails = dataFolder() / "Mails";
    std::vector<fs::path> files;
    // Files are collected first and removed afterwards, so deleting never disturbs the iteration.
    // Links and subfolders stay, listing stops at the first error, and failed removals are
    // ignored.
    for (fs::directory_iterator it(mails, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
    for (auto f = files.rbegin(); f != files.rend(); ++f) fs::remove(*f, ec);
    rt::message("Proceso Finalizado");
}

std::string defaultMailClient() {
    // Empty when this usual location holds no such file; startMailClient then asks for a path.
    const fs::path usual = "C:\\Archivos de programa\\Outlook Express\\msimn.exe";
    std::error_code ec;
    return fs::is_regular_file(usual, ec) ? usual.string() : std::string();
}

bool startMailClient(const std::string& path) {
    if (rt::clip(path).empty()) {
        rt::message("Ingrese la dirección de Outlook..., cuyo ejecutablenormalmente es : msimn.exe");
        return false;
    }
    std::error_code ec;
    // weakly_canonical resolves ".." and links in the existing part of the path, so an indirect
    // path into the data folder is caught too.
    const fs::path program = fs::weakly_canonical(fs::path(std::string(rt::clip(path))), ec);
    const fs::path data = fs::weakly_canonical(dataFolder(), ec);
    // mismatch walks path components. With data "C:\Fact", the program "C:\Fact\Mails\x.exe"
    // reaches data's end and is refused, while "C:\Factura\x.exe" differs at "Factura" and runs.
    // If the data folder could not be resolved it is empty, and the check is skipped.
    const auto [end, _] = std::mismatch(data.begin(), data.end(), program.begin(), program.end());
    if (!data.empty() && end == data.end()) {
        rt::message("No se inician programas de la carpeta de datos:|" + program.string());
        return false;
    }
    // With Wait::No the client is started and left running; only a failed start is reported.
    const auto started = rt::process::run(program, {}, {}, rt::process::Wait::No);
    if (!started.started) rt::message("No se pudo iniciar " + program.string() + "|" + started.error);
    return started.started;
}

// Each window command discards the export's result.
void WINEXPORTARWEB() { runWebExport(argsFromHighlightedHeader(), billingNotices()); }
void WINEXPAGUDOSWEB() { runAcuteWebExport(argsFromHighlightedHeader(), false, billingNotices()); }
void WINEXPCONSULTASWEB() { runAcuteWebExport(argsFromHighlightedHeader(), true, billingNotices()); }

}  // namespace factura::exports
