#pragma once
// For the tests of the patient windows: a centre with two coverages (52 of billing type
// 3, 27) and their modules, patients added as stored data would bring them, and the
// coverage picker played by the test.
#include "../masters_support.h"
#include "records/egresos.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"

namespace patients_test {

using masters_test::Strings;

class PatientWindows : public masters_test::MasterWindows {
protected:
    void SetUp() override;

    void addCoverage(long code, const char* name, long type);
    void addModule(long coverage, const char* module, long type, const char* description);
    void addPatient(long coverage, long affiliate, const char* name, long centre = 3);
    // A patient as the list hands it over: read by its identity into the Pacientes buffer.
    const rt::Record& patient(long coverage, long affiliate, long centre = 3);
    // A copy of the form whose coverage picker (if it has one at `field`) the test plays:
    // each call counts and cancels.
    sh::browse::FormDecl withPicker(const sh::browse::FormDecl& decl, int field);

    const rec::PacientesFile& PAC = rec::Pacientes();
    const rec::ModulosFile& MOD = rec::Modulos();
    const rec::PacModulFile& PAC3 = rec::PacModul();
    const rec::EgresosFile& EGR = rec::Egresos();
    int pickerCalls = 0;
};

}  // namespace patients_test
