#pragma once
// The export windows' work, apart from their widgets: each takes the invoice highlighted in
// the billing window (FactCab's buffer), runs its export and says the outcome through the
// message service and its notices. The disk windows write into "Mails" and count the
// export; the web windows write into "EXPWEB", upload into the association's folder and
// mark the invoice only once the server publishes the very archive sent.
#include <filesystem>
#include <functional>
#include <string>

namespace factura::exports {

// The four values every export window takes from the highlighted header.
struct ExportArgs {
    long period = 0;
    int presentation = 1;
    int coverage = 0;
    long invoice = 0;
};
ExportArgs argsFromHighlightedHeader();

// The notice windows the exports show; tests record them.
class ExportNotices {
public:
    virtual ~ExportNotices() = default;
    virtual void notice(const std::string& text);  // WINFACTURANDO
    virtual void finished();                       // WINCOMPGENERADO, "PROCESO FINALIZADO"
    virtual void row() {}                          // a row written: the window's progress
    virtual void step(const std::string& /*text*/) {}  // the window's step text
};
ExportNotices& billingNotices();
// Tests show the notices their own way; null puts the billing window's back.
void setBillingNotices(ExportNotices* notices);

// The archive path a disk window shows before it runs.
std::filesystem::path diskArchivePath(const ExportArgs& args);
std::filesystem::path acuteDiskArchivePath(const ExportArgs& args, bool consultations);

// "Generar archivo de Exportación" of the disk window; true when the archive was made.
bool generateDiskExport(const ExportArgs& args, ExportNotices& notices);
// The web window's one run; true when the archive was published (and the invoice marked).
bool runWebExport(const ExportArgs& args, ExportNotices& notices);
// The acute (false) or consultation (true) windows.
bool generateAcuteDiskExport(const ExportArgs& args, bool consultations, ExportNotices& notices);
bool runAcuteWebExport(const ExportArgs& args, bool consultations, ExportNotices& notices);

// "Eliminar Archivos de Exportación de Facturación": after the question, the files of
// "Mails" are deleted (folders, links and what cannot be deleted are passed over).
void emptyMailsFolder();

// The acute disk window's mail client: the installation's usual place when it is there,
// else blank; started with no arguments and not waited for. A blank path asks for one; a
// program inside the data folder is never started.
std::string defaultMailClient();
bool startMailClient(const std::string& path);

// The pre-emulation file a web export of coverages 27 and 2728 publishes after its
// archive. The billing engines keep it; until that link is made the publication is
// reached through this hook, which answers with the file to publish (empty: none); an
// empty hook puts the stored file's naming back.
using PreEmulationFile = std::function<std::filesystem::path(const ExportArgs&)>;
void setPreEmulationFile(PreEmulationFile find);

// The procedures, as the billing window starts them (the disk windows' views are in
// export_windows_view.cpp).
void WINEXPORTAR();
void WINEXPORTARWEB();
void WINEXPORTARAGUDOS();
void WINEXPORTARCONSULTAS();
void WINEXPAGUDOSWEB();
void WINEXPCONSULTASWEB();
void WINDISKETE();

}  // namespace factura::exports
