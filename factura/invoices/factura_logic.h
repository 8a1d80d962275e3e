#pragma once
// FACTURA without a display: the entry steps (the billing door, the accounting files and
// fiscal year), the files the window keeps open, EXPWEB made, the filter controls, the two
// lists and what each button does. The Qt window (factura_view.h) only shows this state and
// forwards the clerk's events.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "factura/accounting/posting_start.h"
#include "factura/accounting/posting_windows.h"
#include "factura/invoices/invoice_actions.h"
#include "factura/invoices/invoice_filter.h"
#include "factura/invoices/invoice_lists.h"
#include "factura/invoices/run_buttons.h"
#include "shared/browse/browse_logic.h"
#include "shared/files/checkopen.h"

namespace factura::invoices {

inline constexpr const char* kExpWebNotMade = "Error al crear carpeta EXPORTACIÓN WEB ARCHIVOS DE FACTURACION ...";

// The buttons that act on the highlighted header, in the header list's extra buttons.
enum HeaderButton {
    BGenera,
    BConsultas,
    BAgudos,
    BComplemento,
    BFiltrar,
    BVerTodos,
    BAnular,
    BContabilizar,
    BExportar,
    BInformeDialisis,
    BVigenciaOps,
    BReportes,
    BPreEmulacion,
    BUltimoSvi,
    BSalir,
    kHeaderButtons
};

const char* buttonText(HeaderButton b);

// The presentation drop list: (name, number) sorted by name.
using Presentations = std::vector<std::pair<std::string, int>>;

class FacturaLogic {
public:
    // `dialogs`: the notices and choice windows of the runs.
    FacturaLogic(Rights rights, RunDriver runs, LaterProcedure later, RunWindows& dialogs);
    ~FacturaLogic();

    // The entry: false when the window must not open (no right, no fiscal year in force:
    // its message was shown). Then the files, EXPWEB, the values of the window and the lists.
    bool open(long today);

    sh::browse::BrowseLogic& headers() { return *headers_; }
    sh::browse::BrowseLogic& lines() { return *lines_; }
    InvoiceFilter& filter() { return *filter_; }
    const Presentations& presentations() const { return presentations_; }

    // The lines follow the highlighted header: call after every event of the header list.
    void followHeader();
    // The sum of the highlighted invoice's lines, read when first asked for after the
    // highlight moved or the lists were refreshed (a run refreshes them twice), and the
    // selected line's information text.
    double total();
    std::string lineInformation();

    // Filter controls.
    void periodPicked(long date);                               // the month-and-year picker's answer
    bool coverageTyped(long code, bool blank);                  // false: focus back to the entry
    void coverageLookup();                                      // the lookup button
    bool presentationChosen(const std::string& text);           // false: focus back to the list
    std::string coverageName() const { return coverageName_; }  // empty: hidden

    // The window's buttons.
    void press(HeaderButton b);
    bool closing() const { return closing_ || headers_->closing() || lines_->closing(); }
    // The posting's concept prompt and notice, the per-part posting's window and the
    // dialysis report (tests script them).
    void setPostingWindows(accounting::PostingWindows& w) { posting_ = &w; }
    void setPartWindow(accounting::PartWindow w) { partWindow_ = std::move(w); }
    void setDialysisPrint(DialysisPrint p) { dialysisPrint_ = std::move(p); }

    // What the window shows beside the lists.
    bool webExportShown() const { return webExport_; }
    bool dialysisReportShown() const { return dialysisReport_; }
    bool sviShown() const { return svi_; }
    // "  Contabilizar": only for a user holding the posting door (asked as the window opens).
    bool postingShown() const { return postingShown_; }
    std::optional<std::string> centreName() const;

    // The control a run asked the focus for (taken once).
    enum class Focus { None, Period, Presentation };
    Focus takeFocus() { return std::exchange(focus_, Focus::None); }

    // A full refresh of both lists (after an action, a filter, a focus gain).
    void refresh();

private:
    void openFiles();
    bool loadPresentations();
    void run(RunKind kind);
    // The run variables a driver changed (coverage, period, presentation) back into the filter.
    void takeRunValues();
    class Windows;
    friend class Windows;

    Rights rights_;
    RunDriver runs_;
    RunVariables vars_;
    std::unique_ptr<RunWindows> windows_;
    LaterProcedure later_;
    sh::OpenFiles files_;
    std::shared_ptr<InvoiceFilter> filter_ = std::make_shared<InvoiceFilter>();
    std::shared_ptr<LineSource> source_ = std::make_shared<LineSource>();
    std::unique_ptr<sh::browse::BrowseLogic> headers_;
    std::unique_ptr<sh::browse::BrowseLogic> lines_;
    Presentations presentations_;
    std::string coverageName_;
    double total_ = 0;
    long totalFor_ = -1;
    bool totalKnown_ = true;
    // The line form ran: the header's total may have been rewritten under the lists.
    bool linesEdited_ = false;
    bool webExport_ = false, dialysisReport_ = false, svi_ = false, postingShown_ = false;
    bool closing_ = false;
    Focus focus_ = Focus::None;
    long today_ = 0;  // the day the window opened on
    accounting::PostingWindows* posting_ = &accounting::postingDialogs();
    accounting::PartWindow partWindow_ = accounting::partWindow;
    DialysisPrint dialysisPrint_;
};

// EXPWEB in the data folder, made when missing; its message when it cannot be.
void makeExpWeb(const std::filesystem::path& dataFolder);

}  // namespace factura::invoices
