#pragma once
// What a billing run needs of the billing window and its small windows: the notices, the
// choice windows (their answers go into RunVariables, as the library values they stand
// for) and the window's own refresh and focus steps. The FACTURA window implements it with
// its real windows; the base shows each notice as a plain message through the message
// service and answers a choice window that is not there yet with warning 6, cancelled.
#include <string>

#include "factura/run/run_frame.h"

namespace factura {

class RunWindows {
public:
    virtual ~RunWindows() = default;

    // Notices.
    virtual void WINCOMPGENERADO();  // "PROCESO FINALIZADO"
    virtual void WINPACIENTESBAJA();
    virtual void INFOBAJA();
    virtual void MUESTRAMENSAJEDIRECCION();
    virtual void WINAVISO5254();
    virtual void WINTRASLADOSPROFE();
    virtual void WINNOOLVIDAR();
    virtual void WINFACTURAGENERADO();  // after a type-7 run
    // The exchange file of a type-7 invoice: made, then where its copy lies and the OPs it holds.
    virtual void WINEMUGENERADO();
    virtual void TOTALPACEMULADOS(double total, const std::string& copyPath);
    virtual void WINTOTALPTESFACTURADOS(double total);
    virtual void INFORMESSVI();         // the SVI findings of the last APROSS run
    virtual void WINSINOBSERVACIONES();
    // Notices that close by themselves after a second while a run goes on: a hand-over's
    // ("FACTURANDO PRESENTACIÓN ORIGINAL...") and the patient being billed (kind 1 a module,
    // 2 a discharged patient's module, 3 transport). Without a window they show nothing.
    virtual void WINFACTURANDO(const std::string& /*text*/) {}
    virtual void WINFACTURANDOPACIENTE(double /*affiliate*/, const std::string& /*name*/, double /*kind*/) {}
    // The SVI findings of this centre's last APROSS run (rows of CTSVI), which decide
    // between the two above.
    virtual long sviFindings();

    // Choice windows: each leaves its answer in the run variables.
    virtual void CARGACOMPLEMENTOS(RunVariables& vars, long period, int coverage, int number);
    virtual void WINFAMB(RunVariables& vars);             // gloCobertura 1 and pacientesMarcados
    virtual void WINDECIDEFACTURAR(RunVariables& vars);   // opcionFacturar
    virtual void WINDECIDEFACTURARP(RunVariables& vars);  // opcionFacturar
    // Asks for a date in the period's month, showing the date on record and the caption
    // (a patient's name); leaves it in nuevaFecha.
    virtual void CAMBIAFECHAS(RunVariables& vars, long period, long date, const std::string& caption);

    // The billing window itself.
    virtual void refresh() {}         // REFRESHWINDOW with the refresh forced
    virtual void releeSeleccion() {}  // RELEESELECCION
    virtual void focusPeriod() {}
    virtual void focusPresentation() {}
    // Shows the presentation list on "Z - Todos" (vars.pres is 22 already).
    virtual void presentationsReset() {}
    // Filters the lists on the unnumbered invoice whose values are now in the run variables.
    virtual void filterUnnumbered() {}
    // The complement run the original driver hands over to ("Emite  Complemento").
    virtual void startComplement() {}
};

// The base windows, for runs started without a billing window.
RunWindows& plainRunWindows();

}  // namespace factura
