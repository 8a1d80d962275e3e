#pragma once
// A data folder for the type-3 engines: coverages with their module prices, patients with
// their billing modules and exits, complement ticks, and the lines a run wrote, read back
// in the order they were added.
#include <ostream>
#include <string>
#include <vector>

#include "../../run/run_fixture.h"
#include "factura/run/run_windows.h"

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

// Windows whose date correction answers with the date the test gives.
class TransportWindows : public factura::RunWindows {
public:
    long correctedDate = 0;
    void CAMBIAFECHAS(factura::RunVariables& vars, long, long, const std::string&) override {
        vars.nuevaFecha = correctedDate;
    }
};

class TransportFolder : public RunFolder {
public:
    TransportFolder();

    void modules(const std::vector<ModuleRow>& rows);
    void patient(int coverage, const PatientRow& p, const ModuleOfPatient& m);
    // A kind-1 exit of the patient on `date` with its billing mark.
    void discharge(int coverage, long affiliate, long date, int mark);
    // The complement row of the patient, ticked for `period` and complement `number`.
    void tick(int coverage, long affiliate, long period, int number = 1, int centre = 12);
    // A line of an original invoice (with its header, so that no line stands alone).
    void originalLine(int coverage, long affiliate, int sessions, long code);
    void transportPerSession(int coverage, double value);  // MUT:VALORTRASLADOSESION

    // Runs the engine as the driver would; false when the window ended.
    bool run(const std::string& engine);
    std::vector<BilledLine> lines();
    // FAC:CONCEPTO, FAC:TOTAL (to the cent) and FAC:PRESENTACION of the invoice `code`.
    std::string conceptOf(long code);
    std::string total(long code);
    int presentation(long code);

    TransportWindows windows;
};

}  // namespace testing_support
