/*
 * Sets up the shared fixture for the patient window tests. SetUp points the runtime's file path at
 * the test folder, sets GLO::Cuenta to 3 (the centre addPatient uses by default) and seeds
 * coverages 52 and 27 with three module rows. The add helpers write coverage, module and patient
 * rows through the base fixture's add. patient reads one back by identity, and withPicker copies a
 * form so its lookup picker only counts calls and cancels.
 */
#include "patients_support.h"

#include "records/globals.h"
#include "shared/files/checkopen.h"

namespace patients_test {

void PatientWindows::SetUp() {
    GLO::PathArchivos = st.folder().string();
    GLO::Cuenta = 3;
    addCoverage(52, "APROSS", 3);
    addCoverage(27, "PAMI", 7);
    addModule(52, "1", 1, "Hemodiálisis obligatorio");
    addModule(52, "1", 2, "Hemodiálisis voluntario");
    addModule(27, "A", 1, "Traslado PAMI");
}

void PatientWindows::addCoverage(long code, const char* name, long type) {
    const auto& MUT = rec::Mutuales();
    add(MUT, [&](rt::Record& r) {
        r.set(MUT.CODIGO, code);
        r.set(MUT.NOMBRE, name);
        r.set(MUT.TIPOFACTURACION, type);
    });
}

void PatientWindows::addModule(long coverage, const char* module, long type, const char* description) {
    add(MOD, [&](rt::Record& r) {
        r.set(MOD.COBERTURA, coverage);
        r.set(MOD.MODULO, module);
        r.set(MOD.TIPO, type);
        r.set(MOD.DESCRIPCION, description);
    });
}

void PatientWindows::addPatient(long coverage, long affiliate, const char* name, long centre) {
    add(PAC, [&](rt::Record& r) {
        r.set(PAC.CODIGOMUTUAL, coverage);
        r.set(PAC.NROAFILIADO, affiliate);
        r.set(PAC.CODIGOCENTRO, centre);
        r.set(PAC.NOMBRE, name);
        r.set(PAC.ESTADO, 1);
    });
}

// Returns a reference to the Pacientes file's own buffer, so the next read overwrites it; callers
// that keep the patient copy it into an rt::Record.
const rt::Record& PatientWindows::patient(long coverage, long affiliate, long centre) {
    rt::DataFile& f = st.file(PAC);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(PAC.CODIGOMUTUAL, coverage);
    f.rec().set(PAC.NROAFILIADO, affiliate);
    f.rec().set(PAC.CODIGOCENTRO, centre);
    // A missing patient only records a test failure; the buffer is still returned, holding just
    // the three key fields.
    EXPECT_EQ(f.get(PAC.KeyMutualAfi), 0);
    return f.rec();
}

sh::browse::FormDecl PatientWindows::withPicker(const sh::browse::FormDecl& decl, int field) {
    sh::browse::FormDecl copy = decl;
    copy.memory = {};
    // A negative field, or one without a lookup, leaves the copy's picker as declared.
    if (field >= 0 && copy.fields[field].lookup)
        copy.fields[field].lookup->picker = [this] {
            ++pickerCalls;
            // Setting RequestCancelled makes the form see the pick as cancelled, so the record's
            // coverage stays unchanged.
            GlobalResponse = glo::RequestCancelled;
        };
    return copy;
}

}  // namespace patients_test
