/*
 * Runs the billing window: its filter, its two lists, and the runs that bill, complement or
 * report. open checks the billing right, names the accounting and posting files, opens the files
 * the engines read, and reads the centre's parameters and the Complementos names. It then builds
 * the header list, with one extra button per HeaderButton, and the line list for the chosen
 * header. run copies the filter into vars_, calls runs_ with the Windows adapter, and takes the
 * run's values back. followHeader keeps the line list and the cached total on the current header.
 */
#include "factura/invoices/factura_logic.h"

#include <algorithm>
#include <system_error>

#include "companions/extra/dialysis_report.h"
#include "factura/accounting/invoice_posting.h"
#include "factura/accounting/posting_files.h"
#include "factura/invoices/invoice_texts.h"
#include "factura/invoices/line_form.h"
#include "matriz/insurers/accounting_files.h"
#include "matriz/insurers/pickers.h"
#include "records/actual.h"
#include "records/centros.h"
#include "records/complementos.h"
#include "records/control_traslados.h"
#include "records/ctsvi.h"
#include "records/departamentos.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/mutuales_pre.h"
#include "records/numerador.h"
#include "records/pac_complementos.h"
#include "records/pac_lab.h"
#include "records/pac_modul.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "records/pacientes_agudos.h"
#include "records/parametros.h"
#include "records/pract_indicadas_op.h"
#include "records/profesionales.h"
#include "records/provlab.h"
#include "records/svi_traditum.h"
#include "records/rangos_laboratorio.h"
#include "records/temp_comp.h"
#include "records/ugl.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/warnings/standard_warning.h"

namespace factura::invoices {

namespace {

using sh::browse::BrowseDecl;
using sh::browse::BrowseLogic;
using sh::browse::ExtraButton;

// True when v equals any listed value.
bool among(long v, std::initializer_list<long> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// The line form answers every request of the line list; a change or a deletion writes the
// header's total with the line.
void lineRequest() { UDDATEFACCUE(); }

// AliasMutuales read by code into its buffer.
bool findCoverage(long code) {
    const auto& A = rec::AliasMutuales();
    auto& f = rt::fileOf(A);
    // Clearing the record first keeps fields from an earlier read out of the key. On success the
    // buffer holds the found coverage, which aliasCoverageName then reads.
    f.rec().clear();
    f.rec().set(A.CODIGO, code);
    return f.get(A.KeyCodigoMutual) == 0;
}

std::string aliasCoverageName() {
    // Reads whatever AliasMutuales' buffer holds, so it is meaningful only after a successful
    // findCoverage or a completed pick.
    return std::string(rt::clip(rt::fileOf(rec::AliasMutuales()).rec().getString(rec::AliasMutuales().NOMBRE)));
}

long pickCoverage() {
    // The picker runs in select mode and GlobalRequest is cleared after it. Any response other
    // than RequestCompleted gives -1. Otherwise the result is the code left in the buffer.
    GlobalRequest = glo::SelectRecord;
    matriz::SELECTALIASMUTUALES();
    GlobalRequest = 0;
    if (GlobalResponse != glo::RequestCompleted) return -1;
    return long(rt::fileOf(rec::AliasMutuales()).rec().getLong(rec::AliasMutuales().CODIGO));
}

}  // namespace

const char* buttonText(HeaderButton b) {
    // Indexed by HeaderButton, so the order of these texts must match the enum's.
    static const char* const texts[kHeaderButtons] = {"          GENERA FACTURA/Complemento",
                                                      "Facturación Consultas Médicas",
                                                      "Facturación Agudos",
                                                      "Emite  Complemento",
                                                      "   Filtrar",
                                                      " Ver Todos",
                                                      "           Anular/Borrar",
                                                      "  Contabilizar",
                                                      "Emite Archivo Exportación",
                                                      "Reporte Informe Diálisis",
                                                      "CONTROLAR VIGENCIA OPS INSSJP",
                                                      "Reportes de Facturación",
                                                      "Generar SOLO archivo de Pre-Emulación",
                                                      "Último informe SVI Apross",
                                                      " Salir"};
    return texts[b];
}

void makeExpWeb(const std::filesystem::path& dataFolder) {
    // The error_code overloads report failures instead of throwing. The message appears only if
    // EXPWEB is still not a directory after the attempt to create it.
    std::error_code ec;
    const auto folder = dataFolder / "EXPWEB";
    if (std::filesystem::is_directory(folder, ec)) return;
    std::filesystem::create_directory(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) rt::message(kExpWebNotMade);
}

// What a run asks of the window: its notices and choice windows, and the window's own
// steps on its filter and lists.
class FacturaLogic::Windows : public RunWindows {
public:
    // w_ is the window whose filter and lists a run's steps act on; d_ receives every notice and
    // choice window.
    Windows(FacturaLogic& window, RunWindows& dialogs) : w_(window), d_(dialogs) {}

    void WINCOMPGENERADO() override { d_.WINCOMPGENERADO(); }
    void WINPACIENTESBAJA() override { d_.WINPACIENTESBAJA(); }
    void INFOBAJA() override { d_.INFOBAJA(); }
    void MUESTRAMENSAJEDIRECCION() override { d_.MUESTRAMENSAJEDIRECCION(); }
    void WINAVISO5254() override { d_.WINAVISO5254(); }
    void WINTRASLADOSPROFE() override { d_.WINTRASLADOSPROFE(); }
    void WINNOOLVIDAR() override { d_.WINNOOLVIDAR(); }
    void WINFACTURAGENERADO() override { d_.WINFACTURAGENERADO(); }
    void WINEMUGENERADO() override { d_.WINEMUGENERADO(); }
    void TOTALPACEMULADOS(double total, const std::string& path) override { d_.TOTALPACEMULADOS(total, path); }
    void WINTOTALPTESFACTURADOS(double total) override { d_.WINTOTALPTESFACTURADOS(total); }
    void WINFACTURANDO(const std::string& text) override { d_.WINFACTURANDO(text); }
    void WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) override {
        d_.WINFACTURANDOPACIENTE(affiliate, name, kind);
    }
    void INFORMESSVI() override { d_.INFORMESSVI(); }
    void WINSINOBSERVACIONES() override { d_.WINSINOBSERVACIONES(); }
    long sviFindings() override { return d_.sviFindings(); }
    void CARGACOMPLEMENTOS(RunVariables& v, long period, int coverage, int number) override {
        d_.CARGACOMPLEMENTOS(v, period, coverage, number);
    }
    void WINFAMB(RunVariables& v) override { d_.WINFAMB(v); }
    void WINDECIDEFACTURAR(RunVariables& v) override { d_.WINDECIDEFACTURAR(v); }
    void WINDECIDEFACTURARP(RunVariables& v) override { d_.WINDECIDEFACTURARP(v); }
    void CAMBIAFECHAS(RunVariables& v, long period, long date, const std::string& caption) override {
        d_.CAMBIAFECHAS(v, period, date, caption);
    }

    void refresh() override {
        // A run's coverage, period and presentation reach the filter before the lists are read
        // again.
        w_.takeRunValues();
        w_.refresh();
    }
    void releeSeleccion() override { (void)RELEECABEZAL(); }
    void presentationsReset() override {
        w_.filter_->pres = kAllPresentations;
        w_.filter_->presText = kAllText;
    }
    void filterUnnumbered() override {
        w_.takeRunValues();
        w_.filter_->apply();
        w_.refresh();
    }
    void startComplement() override { w_.run(RunKind::Complement); }
    // These only record the focus for the screen to apply.
    void focusPeriod() override { w_.focus_ = Focus::Period; }
    void focusPresentation() override { w_.focus_ = Focus::Presentation; }

private:
    FacturaLogic& w_;
    RunWindows& d_;
};

FacturaLogic::FacturaLogic(Rights rights, RunDriver runs, LaterProcedure later, RunWindows& dialogs)
    : rights_(std::move(rights)),
      runs_(std::move(runs)),
      windows_(std::make_unique<Windows>(*this, dialogs)),
      later_(std::move(later)),
      dialysisPrint_(extra::IMPINFDIALISIS) {}

void FacturaLogic::takeRunValues() {
    // presText takes the last presentation name whose number matches vars_.pres. If none matches,
    // presText keeps its earlier text.
    filter_->coverage = vars_.coverage;
    filter_->period = vars_.period;
    filter_->pres = vars_.pres;
    for (const auto& [name, number] : presentations_)
        if (number == vars_.pres) filter_->presText = name;
}

FacturaLogic::~FacturaLogic() {
    // The lists let their files go before the window's own.
    lines_.reset();
    headers_.reset();
}

namespace {

// The engines run inside this window and read their files through it: a file missing here
// reads as empty in a run (ticked complement patients, orders, SVI validations).
const std::vector<const rt::FileDef*>& billingWindowFiles() {
    // Built once. openFiles takes each of these files into files_ for as long as the window lives.
    static const std::vector<const rt::FileDef*> defs = {
        &rec::Actual(),
        &rec::AliasComplementos(),
        &rec::AliasFacCue(),
        &rec::AliasFactCab(),
        &rec::AliasModulos(),
        &rec::AliasMutuales(),
        &rec::AliasPacientes(),
        &rec::AliasPracIndic(),
        &rec::Centros(),
        &rec::Complementos(),
        &rec::ControlTraslados(),
        &rec::Ctsvi(),
        &rec::Departamentos(),
        &rec::Egresos(),
        &rec::FacCue(),
        &rec::FactCab(),
        &rec::Modulos(),
        &rec::Mutuales(),
        &rec::MutualesPre(),
        &rec::Numerador(),
        &rec::ProvLab(),
        &rec::PacComplementos(),
        &rec::PacLab(),
        &rec::PacModul(),
        &rec::PacUnicos(),
        &rec::Pacientes(),
        &rec::PacientesAgudos(),
        &rec::Parametros(),
        &rec::PractIndicadasOP(),
        &rec::Profesionales(),
        &rec::RangosLaboratorio(),
        &rec::SviTraditum(),
        &rec::TempComp(),
        &rec::UGL(),
    };
    return defs;
}

}  // namespace

void FacturaLogic::openFiles() {
    for (const rt::FileDef* d : billingWindowFiles()) files_.take(rt::fileOf(*d));
}

bool FacturaLogic::open(long today) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    // Without the billing right the window does not open, and the caller sees RequestCancelled.
    if (!rights_(kBillingDoor, 0)) {
        GlobalResponse = glo::RequestCancelled;
        return false;
    }
    // With an accounting folder the fiscal year in force names its files; none ends here.
    // A folder without the accounting system's files leaves billing working: a posting
    // names them anew and says what is missing.
    namespace mi = matriz::insurers;
    if (mi::nameAccountingFiles(mi::AllNames, today, true) == mi::Naming::NoFiscalYear) {
        rt::message(mi::kNoFiscalYear);
        return false;
    }
    today_ = today;
    postingShown_ = rights_(kPostingDoor, 0);
    // With no accounting path the posting files are named for year 0. A negative year is also
    // passed as 0.
    const long year = rt::clip(GLO::PathSCont).empty() ? 0 : mi::fiscalYearInForce(today, true);
    accounting::namePostingFiles(std::max(year, 0L));
    openFiles();
    makeExpWeb(std::string(rt::clip(GLO::PathArchivos)));

    // Reads FactCab's record buffer as it stands at this point, before any list has been opened.
    dialysisReport_ =
        among(long(rt::fileOf(rec::FactCab()).rec().getLong(rec::FactCab().COBERTURA)), {7301, 7302, 7303, 7313});
    if (findCoverage(filter_->coverage)) coverageName_ = aliasCoverageName();
    // The centre's row stays in Parametros' record: a complement billed before any original
    // takes its invoice type from it.
    readCentreParameters(GLO::Cuenta);
    // Web export is on only when TRANSFERENCIAWEB is exactly 1.
    webExport_ = rt::fileOf(rec::Parametros()).rec().getReal(rec::Parametros().TRANSFERENCIAWEB) == 1;
    if (!loadPresentations()) {
        // When the presentations cannot be read, open still returns true but the window is marked
        // to close, and neither list is built.
        closing_ = true;
        return true;
    }

    std::vector<ExtraButton> buttons;
    for (int b = 0; b < kHeaderButtons; ++b)
        buttons.push_back(ExtraButton{buttonText(HeaderButton(b)), [this, b](BrowseLogic&) {
                                          switch (HeaderButton(b)) {
                                          case BGenera: run(RunKind::Original); break;
                                          case BConsultas: run(RunKind::Consultations); break;
                                          case BAgudos: run(RunKind::Acute); break;
                                          case BComplemento: run(RunKind::Complement); break;
                                          case BFiltrar: filter_->apply(); break;
                                          case BVerTodos:
                                              filter_->clear();
                                              coverageName_.clear();
                                              break;
                                          case BAnular: ANULARBORRAR(rights_); break;
                                          case BContabilizar:
                                              // Posting runs only when the posting right was
                                              // granted at open.
                                              if (postingShown_)
                                                  accounting::CONTABILIZARFACTURA(*posting_, today_, partWindow_);
                                              break;
                                          case BExportar: EXPORTAR(later_); break;
                                          case BInformeDialisis: INFORMEDIALISIS(dialysisPrint_); break;
                                          case BVigenciaOps: CONTROLAVIGENCIAOPS(later_); break;
                                          case BReportes: REPORTESFACTURACION(later_); break;
                                          case BPreEmulacion: SOLOPREEMULACION(later_); break;
                                          case BUltimoSvi: ULTIMOINFORMESVI(later_); break;
                                          case BSalir:
                                              GlobalResponse = glo::RequestCancelled;
                                              closing_ = true;
                                              break;
                                          // Needed only for the switch to cover the enum's count
                                          // entry; no button has this index.
                                          case kHeaderButtons: break;
                                          }
                                      }});
    headers_ = std::make_unique<BrowseLogic>(
        std::make_unique<const BrowseDecl>(list(filter_, std::move(buttons), [this] { CAMBIACABEZAL(later_); })));
    // The line list's hook writes the header's total, then marks the lines as edited so
    // followHeader rereads the headers.
    lines_ = std::make_unique<BrowseLogic>(std::make_unique<const BrowseDecl>(lineList(
        source_,
        [this] {
            lineRequest();
            linesEdited_ = true;
        },
        [this](long request) { return rights_(kLinesDoor, request); })));
    // Headers open before lines; the line list's filter is then set through followHeader.
    headers_->open();
    lines_->open();
    return true;
}

bool FacturaLogic::loadPresentations() {
    const auto& C = rec::Complementos();
    rt::FileCursor c(rt::fileOf(C));
    c.set(C.KeyNumero);
    presentations_.clear();
    // Any status other than 0 or the end of file shows warning 35 and stops the load, leaving the
    // window to close.
    for (int rc; (rc = c.next()) != rt::RecordNotAvailable;) {
        if (rc != 0) {
            sh::STANDARDWARNING(35, "Complementos");
            return false;
        }
        const std::string name(rt::clip(c.rec().getString(C.NOMBRE)));
        presentations_.emplace_back(name, int(c.rec().getLong(C.NUMERO)));
        // A presentation with no text takes the name of the first row whose number matches.
        if (filter_->presText.empty() && filter_->pres == presentations_.back().second) filter_->presText = name;
    }
    if (presentations_.empty()) filter_->presText.clear();
    // Sorted by name for display. The sort is stable, so equal names keep their Numero key order.
    std::stable_sort(presentations_.begin(), presentations_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return true;
}

void FacturaLogic::followHeader() {
    if (!headers_) return;
    // After a line edit "Facturado" and "Total:" show what the form wrote, not what the
    // lists last read.
    if (linesEdited_) {
        linesEdited_ = false;
        headers_->gotFocus();
        totalFor_ = -1;
    }
    for (const auto& row : headers_->rows())
        if (among(long(row.record.getLong(rec::FactCab().COBERTURA)), {52, 54})) svi_ = true;
    // With no header rows the code is 0, so the line list is filtered on header 0.
    const long code = headers_->rows().empty() ? 0 : long(headers_->buffer().getLong(rec::FactCab().CODIGO));
    if (code != source_->headerCode) {
        source_->headerCode = code;
        lines_->filterChanged();
        lines_->gotFocus();
    }
    if (code != totalFor_) {
        totalFor_ = code;
        totalKnown_ = false;
    }
}

double FacturaLogic::total() {
    // The lines are summed once per header and cached until followHeader or refresh clears
    // totalKnown_.
    if (!totalKnown_) {
        total_ = lineTotal(totalFor_);
        totalKnown_ = true;
    }
    return total_;
}

std::string FacturaLogic::lineInformation() {
    if (!lines_ || lines_->rows().empty()) return {};
    // Empty when there are no lines; otherwise the esNuevaAlta text of the current line.
    return lineTexts(lines_->buffer()).esNuevaAlta;
}

void FacturaLogic::refresh() {
    if (!headers_ || closing()) return;
    headers_->gotFocus();
    totalKnown_ = false;
    // Setting headerCode to -1 makes followHeader filter the lines again for the current header,
    // unless that header's code is itself -1.
    source_->headerCode = -1;
    followHeader();
}

void FacturaLogic::periodPicked(long date) { filter_->period = date; }

bool FacturaLogic::coverageTyped(long code, bool blank) {
    // Only a blank entry holding 0 clears the coverage. Any other code is looked up, and the
    // picker opens when the lookup fails. A cancelled pick returns false and leaves the filter as
    // it was.
    if (code != 0 || !blank) {
        if (findCoverage(code)) {
            filter_->coverage = code;
        } else {
            const long picked = pickCoverage();
            if (picked < 0) return false;
            filter_->coverage = picked;
        }
    } else {
        filter_->coverage = 0;
    }
    // The name is read again, since the picker may have left another row in the buffer.
    coverageName_ = filter_->coverage != 0 && findCoverage(filter_->coverage) ? aliasCoverageName() : "";
    refresh();
    return true;
}

void FacturaLogic::coverageLookup() {
    // The current coverage is placed in the buffer before the picker runs.
    rt::fileOf(rec::AliasMutuales()).rec().set(rec::AliasMutuales().CODIGO, filter_->coverage);
    const long picked = pickCoverage();
    // A cancelled lookup clears the coverage.
    filter_->coverage = picked < 0 ? 0 : picked;
    coverageName_ = filter_->coverage != 0 ? aliasCoverageName() : "";
    refresh();
}

bool FacturaLogic::presentationChosen(const std::string& text) {
    // Needs an exact match on the name. An unknown text returns false and leaves the filter
    // unchanged.
    for (const auto& [name, number] : presentations_)
        if (name == text) {
            filter_->pres = number;
            filter_->presText = name;
            return true;
        }
    return false;
}

void FacturaLogic::press(HeaderButton b) {
    if (closing()) return;
    // The button runs through the header list's extra buttons. The lists are then refreshed,
    // unless closing() is true by then.
    headers_->pressExtra(int(b));
    refresh();
}

void FacturaLogic::run(RunKind kind) {
    // The run receives the filter, narrowed to int for the coverage, together with the centre in
    // GLO::Cuenta and today's date. Afterwards it reads vars_ back into the filter.
    vars_.coverage = int(filter_->coverage);
    vars_.period = filter_->period;
    vars_.pres = filter_->pres;
    vars_.centre = GLO::Cuenta;
    runs_(kind, RunContext{vars_, *windows_, engines(), rt::today()});
    takeRunValues();
}

std::optional<std::string> FacturaLogic::centreName() const {
    const auto& C = rec::Centros();
    rt::FileCursor c(rt::fileOf(C));
    c.rec().set(C.CODIGOCENTRO, GLO::Cuenta);
    // No Centros row for GLO::Cuenta gives nullopt rather than an empty name.
    if (c.get(C.KeyCodigo) != 0) return std::nullopt;
    return std::string(rt::clip(c.rec().getString(C.NOMBREEST)));
}

}  // namespace factura::invoices
