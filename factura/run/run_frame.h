#pragma once
// The frame every billing run shares: one transaction over the invoice files, the invoice
// number and code, the coverage, the header built around the engine's patient lines, the
// count of billed patients and the exact total, the commit, and the way out when anything
// fails (the rollback, then rt::EndWindow thrown for the billing window to catch).
//
// An engine is one small unit: it says what it is (EngineSpec) and writes its patients'
// lines through the frame, which owns everything else.
#include <memory>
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
    long codigoFacturaTipo7 = 0;      // CODIGOFACTURATIPO7
    int facturandoComplemento = 0;    // FACTURANDOCOMPLEMENTO
    int presentacionComplemento = 0;  // PRESENTACIONCOMPLEMENTO (complement number + 1)
    int complementoElegido = 0;       // COMPLEMENTOELEGIDO: 1 when the patient choice was accepted
    int mismasSesionesOriginal = 0;   // MISMASESIONESORIGINAL
    int opcionFacturar = 0;           // OPCIONFACTURAR: 0 cancelled
    int omiteTotalEmulados = 0;       // OMITETOTALEMULADOS
    int gloCobertura = 0;             // GLO:Cobertura: WINFAMB leaves 1 when the fund is confirmed
    int pacientesMarcados = 0;        // PACIENTESMARCADOS: the ticked patients, the fund prompt's count
    long nuevaFecha = 0;              // NUEVAFECHA, the date CAMBIAFECHAS returns
};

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
    // The patient loop: for each patient, clear lines().rec(), fill the fields its lines
    // need and call writeLine for each line.
    virtual void billPatients(RunFrame& frame) = 0;
    // Header fields of its own (VALORCAPITA ...), after the frame set the count, total
    // and concept and before the header is added.
    virtual void closeHeader(RunFrame&) {}
};

enum class Write { Add, Put, Erase };

class RunFrame {
public:
    // `windows` shows the notices of a run; null for the plain message-service ones.
    explicit RunFrame(RunVariables& vars, RunWindows* windows = nullptr);
    ~RunFrame();
    RunFrame(const RunFrame&) = delete;
    RunFrame& operator=(const RunFrame&) = delete;

    // Runs the engine inside the frame: returns after the commit; throws rt::EndWindow
    // (after the rollback and its message) when the run failed.
    void run(Engine& engine);

    // For engines, inside billPatients.
    RunVariables& vars() { return vars_; }
    RunWindows& windows() { return *windows_; }
    const EngineSpec& spec() const { return *spec_; }
    // FactCab's buffer: the header being built (other headers are read through AliasFactCab).
    rt::DataFile& header();
    rt::DataFile& lines();   // FacCue's buffer: the line being built
    // Adds the line in lines() under this run's invoice code with the amount, counts its
    // patient (AGREGAPACUNICO) and adds the amount to the run's total; a failed add shows
    // `failure` and the error number and ends the run.
    void writeLine(const rt::Decimal& amount,
                   std::string_view failure = "Error al intentar actualizar Factura Cuerpo ...");
    // Any other write of the run (its record buffer as it stands): a failure shows
    // `failure` (when given) with the error number and ends the run.
    void write(rt::DataFile& file, Write op, std::string_view failure = {});
    // Ends the run (rollback, beep, exit point) when the runtime's error is set.
    void ERRORTRANSACCION();
    // Rollback and exit point, with no message and no beep.
    [[noreturn]] void ABORTATRANSACCION();
    // Reads the run's coverage into Mutuales' buffer; ends the run when it is missing.
    void LOCALIZACOBERTURA();
    // The next number of the coverage's own counter; ends the run when it cannot be taken.
    long NUMERADORCOBERTURA();
    // Counts the patient of the line in lines() once per run (writeLine calls it).
    void AGREGAPACUNICO();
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

    RunVariables& vars_;
    RunWindows* windows_;
    const EngineSpec* spec_ = nullptr;
    std::set<std::tuple<long long, std::string, std::string, long long>> patients_;
    int counted_ = 0;
    int countOverride_ = -1;
    int lines_ = 0;
    rt::Decimal total_;
    long number_ = 0;
    long code_ = 0;
};

// The concept of a header: "Periodo 11/2024 - 12 Afiliados".
std::string invoiceConcept(long period, int count);

}  // namespace factura
