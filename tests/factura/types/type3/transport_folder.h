#pragma once
// The type-3 folder with what the transport tests build in one line each: module rows with
// their transport codes, patients with the module fields the transport rules read, original
// lines, and the run's lines read back by affiliate across its invoices.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "factura/support/engine_folder.h"
#include "runtime/values/date.h"

namespace testing_support {

struct ModuleRow {
    int coverage;
    const char* code;
    const char* price;  // MOD:IMPORTE
    const char* perKm;  // MOD:VALORKM
    long practice;      // MOD:CODIGOFACTURACION
    long transport;     // MOD:CODIGOFACTURACION2
    int type = 1;
};

struct PatientRow {
    long affiliate;
    const char* name;
    int sessions = 13;
    int kind = 2;   // PAC:TipoDialisis
    int state = 1;  // 1 active, 2 discharged
    int patientType = 1;
    int centre = 12;
    int bill = 1;  // PAC:FACTURAR
};

struct ModuleOfPatient {
    const char* module = "A";
    const char* distance = "0.00";
    const char* extrasModule = "";
    int extraSessions = 0;
    long firstDialysis = 0;  // 0: the 4th of the run's month
    int noExtras = 0;        // PAC3:SINEXTRAS
    const char* otroTexto2 = "";
    const char* otroTexto3 = "";
    int ambulance = 0;
    const char* ambulanceAmount = "0.00";
    int type = 1;
};

struct BilledLine {
    long affiliate;
    int sessions;
    std::string amount;  // to the cent
    std::string code;    // FAC1:CLAVE
    int kind;            // FAC1:FACTURA
    std::string text;    // FAC1:OTROTEXTO1
    int dialysis;        // FAC1:TIPODIALISIS
    bool operator==(const BilledLine&) const = default;
};
std::ostream& operator<<(std::ostream& os, const BilledLine& l);

class TransportFolder : public testing_support::EngineFolder {
public:
    TransportFolder();

    void counterAt(long value);  // the invoice counter row, holding `value`
    void modules(const std::vector<ModuleRow>& rows);
    void patient(int coverage, const PatientRow& p, const ModuleOfPatient& m);
    // A line of an original invoice (with its header, so that no line stands alone).
    void originalLine(int coverage, long affiliate, int sessions, long code);
    void transportPerSession(int coverage, double value);  // MUT:VALORTRASLADOSESION

    // Runs the engine for the run variables as they stand; false when the window ended.
    bool run(const std::string& engine);
    // The lines of the run's invoices (not the originals'), in the order they were added.
    std::vector<BilledLine> lines();
    long long linesOnDisk();
    // FAC:TOTAL (to the cent), FAC:CONCEPTO and FAC:PRESENTACION of the invoice `code`.
    std::string total(long code);
    std::string conceptOf(long code);
    int presentation(long code);
};

}  // namespace testing_support
