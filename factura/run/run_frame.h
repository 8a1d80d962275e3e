#pragma once
// The frame every billing procedure runs on: one transaction over the invoice files, the
// invoice number and code, the coverage, the header built around the engine's patient
// lines, the count of billed patients and the exact total, the commit or the rollback, and
// the way out through the billing window's exit point.
//
// An engine is one small unit: it declares what it is (EngineSpec: its files, how a failure
// is met, its voucher counter, what it hands back) and writes its patients' lines through
// the frame, which owns everything else:
//
//   void billPatients(RunFrame& f) override {
//       forEachPatient(f, spec().complement, [&] {
//           f.startLine();                        // a cleared line with the patient's identity
//           f.lines().rec().set(FAC1.CLAVE, ...); // the engine's own fields
//           f.writeLine(amount);                  // counts the patient once
//           if (...) f.fail("texto del aviso");   // the one way a step fails
//       });
//   }
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/values/decimal.h"

namespace factura {

class RunWindows;

// The run variables of the billing window, owned by the window and handed to the drivers
// and engines. Dates are the runtime's day numbers.
struct RunVariables {
    int coverage = 0;          // Loc:Cobertura
    long period = 0;           // LocPeriodo; engines set it to the 1st of its month
    int pres = 0;              // Pres: 1 original, 2..21 complement 1..20, 22 "Z - Todos"
    int presentacion = 0;      // Loc:Presentacion: a complement's presentation
    int origen = 0;            // Loc:Origen: 1 original, 2 complement (type-2/8 procedures)
    int opcion = 0;            // Loc:Opcion
    int opcionB = 0;           // Loc:OpcionB
    int preguntaOpciones = 0;  // Loc:PreguntaOpciones: 0 none, 1 type 3, 2 type 10
    long facturaGenerada = 0;  // Loc:FacturaGenerada: 1 once a run added its header
    long codigoFactura = 0;    // Loc:CodigoFactura: the invoice the PAMI file step works on
    int centre = 0;            // GLO:Cuenta

    // Values of the billing library that the drivers, engines and small windows share.
    long codigoFacturaTipo7 = 0;          // CODIGOFACTURATIPO7
    double totalPacientesFacturados = 0;  // TOTALPACIENTESFACTURADOS
    int facturandoComplemento = 0;        // FACTURANDOCOMPLEMENTO
    int presentacionComplemento = 0;      // PRESENTACIONCOMPLEMENTO (complement number + 1)
    int complementoElegido = 0;           // COMPLEMENTOELEGIDO: 1 when the patient choice was accepted
    int mismasSesionesOriginal = 0;       // MISMASESIONESORIGINAL
    int opcionFacturar = 0;               // OPCIONFACTURAR: 0 cancelled
    int omiteTotalEmulados = 0;           // OMITETOTALEMULADOS
    int gloCobertura = 0;                 // GLO:Cobertura: WINFAMB leaves 1 when the fund is confirmed
    int pacientesMarcados = 0;            // PACIENTESMARCADOS: the ticked patients, the fund prompt's count
    long nuevaFecha = 0;                  // NUEVAFECHA, the date CAMBIAFECHAS returns
    long addedInvoice = 0;                // the header a run added last: the window highlights it
    // How long a run waits for other stations to let go of its files before it ends
    // (0: it tries once).
    double filesWait = 1;
};

// How a run meets a failed step (RunFrame::fail).
enum class OnFailure {
    // Rolls back and leaves through the exit point at once (the billing window's engines).
    EndAtOnce,
    // Sets the stop mark; the run goes on to its end with its later messages and questions
    // but writes no further line, patient or header; rolled back at the end.
    StopAndGoOn,
    // Sets the stop mark; the run goes on writing to its end; rolled back at the end.
    StopAndKeepWriting,
};

// What the run leaves for the billing window once it committed.
enum class HandBack {
    NoticeWhenBilled,  // WINCOMPGENERADO when a header was added
    Notice,            // WINCOMPGENERADO after every commit (procedures handed over to)
    // CODIGOFACTURATIPO7 = the code as soon as it is built, TOTALPACIENTESFACTURADOS = the
    // count once the header is added; after the commit Loc:CodigoFactura takes the code
    // and WINFACTURAGENERADO is shown.
    Type7Invoice,
};

// The end of a run that stopped before it billed anyone: "SIN AFILIADOS PARA FACTURAR"
// would tell the clerk there was nobody to bill.
inline constexpr const char* kRunStoppedUnbilled = "PROCESO DE FACTURACIÓN ABORTADO ... NO SE GENERÓ LA FACTURA";

// What an engine tells the frame about itself.
struct EngineSpec {
    std::string name;         // the procedure's name, for warning 6 and messages
    bool complement = false;  // FAC:PRESENTACION from RunVariables::presentacion
    int presentation = 1;     // FAC:PRESENTACION of a run that is not a complement (90 acute, 91 consultations)
    // The patients' file of the transaction; null for Pacientes (PacientesAgudos for acute runs).
    const rt::FileDef* patients = nullptr;
    // Files the engine writes or reads beside FactCab, FacCue, the patients, PacUnicos and Numerador.
    std::vector<const rt::FileDef*> extraFiles;
    // Messages of a failed transaction start and a failed header add (the error number
    // follows); empty for the usual text of an original or a complement engine.
    std::string loginMessage;
    std::string headerMessage;
    // A failed header add names the file after the error number (" Error en TABLA: " + name).
    bool headerFailureNamesFile = false;
    OnFailure onFailure = OnFailure::EndAtOnce;
    // The coverage's own voucher counter (NUMERADORCOBERTURA: 5701, 5702, 5704 ...), taken
    // just before the header is added and only when it is; Engine::voucher gets the number.
    // The invoice counter (row 5) is always taken at the start, whether or not a header follows.
    bool voucherCounter = false;
    HandBack handBack = HandBack::NoticeWhenBilled;
    // When set, a run that stopped adds no header and ends with this text, never with the
    // count's "SIN AFILIADOS PARA FACTURAR": it says the run failed, not that it found nobody.
    std::string stoppedMessage;

    static EngineSpec original(std::string name);
    static EngineSpec complementOf(std::string name);
    std::string loginText() const;
    std::string headerText() const;
};

class RunFrame;

class Engine {
public:
    virtual ~Engine() = default;
    virtual const EngineSpec& spec() const = 0;
    // The patient loop: startLine for each patient, its fields, writeLine for each line.
    virtual void billPatients(RunFrame& frame) = 0;
    // Header fields of its own (VALORCAPITA ...), after the frame set the count, total and
    // concept; runs whether or not the header is then added, so it only reads.
    virtual void closeHeader(RunFrame&) {}
    // With spec().voucherCounter: the counter's new number, just before the header is added
    // (FAC:NROCOMPROBANTE, FAC:FECHA ...). A second number is frame.NUMERADORCOBERTURA().
    virtual void voucher(RunFrame&, long /*number*/) {}
};

enum class Write { Add, Put, Erase };

// Who a line bills.
enum class LineOf {
    Patient,  // the patient of startLine: counted once, with his first line
    Fund,     // nobody (a fund line): counts no patient
};

class RunFrame {
public:
    // `windows` shows the notices of a run; null for the plain message-service ones.
    explicit RunFrame(RunVariables& vars, RunWindows* windows = nullptr);
    ~RunFrame();
    RunFrame(const RunFrame&) = delete;
    RunFrame& operator=(const RunFrame&) = delete;

    // Runs the engine inside the frame: returns after the commit; throws rt::EndWindow
    // (after the rollback) when the run failed or ended with its stop mark set.
    void run(Engine& engine);

    // For engines, inside billPatients.
    RunVariables& vars() { return vars_; }
    RunWindows& windows() { return *windows_; }
    const EngineSpec& spec() const { return *spec_; }
    // FactCab's buffer: the header being built (other headers are read through AliasFactCab).
    rt::DataFile& header();
    rt::DataFile& lines();  // FacCue's buffer: the line being built

    // Starts a patient's lines: clears the line buffer and fills the identity every line
    // of the patient in Pacientes' buffer carries (invoice code, centre, coverage,
    // affiliate, letter, CUIT, name, presentation, period, dialysis and patient kind,
    // sessions, document, state), so that nothing of one patient reaches the next.
    void startLine();
    // Adds the line in lines() under this run's invoice code with the amount and adds the
    // amount to the total; a patient line counts its patient once. A failed add is
    // fail(failure, error); with `withError` false the error number is not shown after it.
    void writeLine(const rt::Decimal& amount,
                   std::string_view failure = "Error al intentar actualizar Factura Cuerpo ...",
                   LineOf of = LineOf::Patient, bool withError = true);
    // Any other write of the run (its record buffer as it stands); a failure is
    // fail(failure, error), or the window's exit with the error when no text is given.
    void write(rt::DataFile& file, Write op, std::string_view failure = {});

    // The one way a step fails: shows `text` (when given) followed by the error number
    // (when `rc` is set), then meets it as spec().onFailure says. With EndAtOnce it does
    // not return (a set `rc` beeps, as a failed write does).
    void fail(std::string_view text, int rc = 0);
    // True once a step failed under a stop-mark style: later checks stay silent where the
    // engine's rules say so.
    bool stopped() const { return stopped_; }
    // fail() without a message when the runtime's error is set.
    void ERRORTRANSACCION();
    // Rollback and exit point whatever the style, with no message and no beep.
    [[noreturn]] void ABORTATRANSACCION();

    // Reads the run's coverage into Mutuales' buffer; a missing one fails the run.
    void LOCALIZACOBERTURA();
    // The next number of the coverage's own counter; -1 when it was not taken (a stopped
    // run, or a failure that did not end it).
    long NUMERADORCOBERTURA();
    // Registers the patient of the line buffer once per run and counts him, line or not
    // (a mark that counts a patient without a line).
    void AGREGAPACUNICO();
    // Registers the patient of the line buffer once per run, counting him only when a line
    // of his was written since startLine: a patient recorded without a line is not
    // counted later in the run.
    void AGREGAPACUNICO2();
    // The header's patient count when an engine bills a count it was given rather than
    // the patients of its lines (the ambulance fund).
    void setCount(int patients) { countOverride_ = patients; }

    int count() const { return countOverride_ >= 0 ? countOverride_ : counted_; }
    int linesWritten() const { return lines_; }
    const rt::Decimal& total() const { return total_; }
    long number() const { return number_; }     // FAC:NUMERO
    long invoiceCode() const { return code_; }  // FAC:CODIGO

private:
    void openHeader();
    void closeHeader(Engine& engine);
    void addHeader(Engine& engine);
    void failWrite(std::string_view text, int rc, std::string_view file, std::string_view operation);
    bool writing() const;
    void registerPatient(bool counts);
    // The patient of the line buffer: coverage, affiliate, letter and centre.
    using PatientKey = std::tuple<long long, std::string, std::string, long long>;
    PatientKey linePatient() const;

    RunVariables& vars_;
    RunWindows* windows_;
    const EngineSpec* spec_ = nullptr;
    std::set<PatientKey> patients_;
    // The last patient whose sessions count stopped the run: his later lines say it no more.
    std::optional<PatientKey> sessionsRefused_;
    int counted_ = 0;
    int countOverride_ = -1;
    int lines_ = 0;
    bool lineWritten_ = false;  // a line of the patient of startLine
    bool stopped_ = false;
    rt::Decimal total_;
    long number_ = 0;
    long code_ = 0;
};

// The concept of a header: "Periodo 11/2024 - 12 Afiliados".
std::string invoiceConcept(long period, int count);

}  // namespace factura
