#pragma once
// WINTRANSFACTURA's three steps, apart from its window: every invoice header and line
// copied whole into the holding files "TFacCab.tps" and "TempFCue.tps" of the data folder,
// the live invoice files emptied, and the held records added back. Each step is one
// transaction. The live files are emptied only while the holding files hold them exactly,
// the held records go back only into empty live files, and a new copy never replaces the
// holding files while they are the only copy of the invoices.
#include <filesystem>
#include <functional>
#include <memory>

namespace factura::admin {

// How a step ended; Aborted: rolled back, and the window closes.
enum class StepEnd { Done, Stopped, Aborted };

class InvoiceRebuild {
public:
    // Told the records read in the running pass, after each one.
    using Counter = std::function<void(long)>;

    // Opens the live invoice files and the holding files (made empty when missing).
    explicit InvoiceRebuild(const std::filesystem::path& dataFolder);
    ~InvoiceRebuild();
    InvoiceRebuild(const InvoiceRebuild&) = delete;
    InvoiceRebuild& operator=(const InvoiceRebuild&) = delete;

    StepEnd transfer(const Counter& counter);  // "TRANSFERIR A TEMPORAL "
    StepEnd removeLive();                      // "Eliminar: FacCD13.tps y FacCabC.tps"
    StepEnd recover(const Counter& counter);   // "RECUPERAR"

private:
    struct Files;
    std::unique_ptr<Files> files_;
};

}  // namespace factura::admin
