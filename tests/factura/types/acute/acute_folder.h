#pragma once
// The generic billing folder with the acute and consultation patients and the centre's
// record, which the acute and consultation invoices read.
#include "factura/support/engine_folder.h"
#include "records/pacientes_agudos.h"

namespace acute_testing {

using testing_support::Tweak;

class AcuteFolder : public testing_support::EngineFolder {
public:
    AcuteFolder();
    // An active acute patient of the centre (a consultation one when `tweak` says so).
    void acutePatient(int coverage, long affiliate, const char* name, int type, int sessions,
                      const std::function<void(rt::Record&)>& tweak = {});
    // The current centre's record, with its unfavourable-zone flag.
    void centre(int inZone);
};

}  // namespace acute_testing
