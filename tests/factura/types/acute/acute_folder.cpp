/*
 * Extends the generic folder, with billing type 3, to the acute-patient and centre files.
 * acutePatient adds an active acute patient of kCentre. centre adds that centre's record with its
 * zone flag.
 */
#include "acute_folder.h"

#include "records/centros.h"

namespace acute_testing {

AcuteFolder::AcuteFolder() : EngineFolder(3) {
    // Both files are handed to `open` next to those the generic folder already takes.
    open.take(file(rec::PacientesAgudos()));
    open.take(file(rec::Centros()));
}

void AcuteFolder::acutePatient(int coverage, long affiliate, const char* name, int type, int sessions,
                               const std::function<void(rt::Record&)>& tweak) {
    const auto& PAG = rec::PacientesAgudos();
    auto& f = file(PAG);
    f.rec().clear();
    f.rec().set(PAG.CODIGOMUTUAL, coverage);
    f.rec().set(PAG.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(PAG.CODIGOCENTRO, testing_support::kCentre);
    f.rec().set(PAG.NOMBRE, name);
    f.rec().set(PAG.ESTADO, 1);
    f.rec().set(PAG.TIPODIALISIS, type);
    f.rec().set(PAG.SESIONES, sessions);
    // The tweak runs after the defaults, so it can override any of them, such as ESTADO or
    // CODIGOCENTRO.
    if (tweak) tweak(f.rec());
    ASSERT_EQ(f.add(), 0);
}

void AcuteFolder::centre(int inZone) {
    const auto& CEN = rec::Centros();
    auto& f = file(CEN);
    f.rec().clear();
    f.rec().set(CEN.CODIGOCENTRO, testing_support::kCentre);
    f.rec().set(CEN.ZONADESFAVORABLE, inZone);
    ASSERT_EQ(f.add(), 0);
}

}  // namespace acute_testing
