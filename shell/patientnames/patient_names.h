#pragma once
// ACTNOMBRESFACTURACION: invoice lines written by older versions carry no patient name;
// "Iniciar Actualización" fills every blank FAC1:NOMBRE of the data folder from the
// patient it belongs to, in one transaction over FacCue and Pacientes. A line whose
// patient is not found stays blank; a failed write undoes the whole run.
namespace sh {

struct PatientNamesRun {
    bool finished = false;  // committed; false: rolled back and the window must end
    long filled = 0;        // lines that received a name
};

// The button's work, with its messages. The window holds both files open meanwhile.
PatientNamesRun fillPatientNames();

// The window with "Iniciar Actualización" and "Salir": beside the others when the frame
// starts it, modal over a caller otherwise.
void ACTNOMBRESFACTURACION();

}  // namespace sh
