#pragma once
// The lines a coverage-5703 patient's billing module marks beside the dialysis: the
// ambulance and the practices (fistula, catheters, consultation, prosthesis, vascular
// transport, Tesio obstruction). Each is asked before it is billed; "ABORTAR" ends the run.
// ADICIONALESTIPO3 runs them all for a discharged complement patient; the engines' other
// bodies run them with their own failure texts.
#include <array>
#include <string>

namespace factura {
class RunFrame;
}

namespace factura::type3 {

// How one body bills the eight practices (the ambulance apart): the failure text of each
// practice in table order, whether the vascular transport is asked, and the catheter's
// practice code (blank in the discharged complement body).
struct PracticeVariant {
    std::array<std::string, 8> failures;
    bool vascularAsks = true;
    std::string catheterCode;
};

// The complement's bodies: discharged (its own table) and active (the column beside it).
const PracticeVariant& complementDischargedPractices();
const PracticeVariant& complementActivePractices();

// The ambulance line when PAC3:AMBULANCIA is set: asked, then kind 10 with the module's
// ambulance amount.
void billAmbulance(RunFrame& frame, const std::string& failure);
// The practices the module marks, in table order.
void billPractices(RunFrame& frame, const PracticeVariant& variant);

// ADICIONALESTIPO3: the ambulance and the practices of a discharged complement patient.
void ADICIONALESTIPO3(RunFrame& frame);

}  // namespace factura::type3
