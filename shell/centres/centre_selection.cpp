/*
 * Drives the list that picks a centre. The constructor declares a select-shaped browse over the
 * centres in record order and creates its BrowseLogic. The window's events then pass the visible
 * row count through windowOpened, gotFocus and resized. When a fill leaves the list empty,
 * askForFirstCentre offers the centre form and marks the list for a refill, which settle carries
 * out after each event. choose sets GLO::Cuenta from the chosen row and exits the list. The
 * destructor hands the form's response back through GlobalResponse.
 */
#include "shell/centres/centre_selection.h"

#include "records/centros.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/process/halt.h"
#include "runtime/storage/storage.h"

namespace sh::centres {

CentreSelection::CentreSelection(std::function<void()> centreForm) : centreForm_(std::move(centreForm)) {
    using namespace browse;
    const auto& C = rec::Centros();
    decl_.file = &C;
    decl_.shape = Shape::Select;
    decl_.hasSelectButton = false;
    decl_.orders = {Order{}};  // record order: the centres as they were added
    decl_.columns = {
        Column{.field = C.CODIGOCENTRO, .picture = "@n_4", .width = 31, .align = Align::Right},
        Column{.field = C.NOMBREEST, .picture = "@s60", .width = 240, .align = Align::Left},
    };
    decl_.onFill = [this](BrowseLogic& list) { filled(list); };
    list_ = std::make_unique<BrowseLogic>(decl_);
}

CentreSelection::~CentreSelection() {
    list_.reset();
    // The list is destroyed first, so GlobalResponse ends up holding the answer kept from the
    // centre form.
    GlobalResponse = response_;
}

void CentreSelection::open() {
    list_->open();
    // No centre counts as chosen while the list is open.
    GLO::Centro = 0;
}

void CentreSelection::windowOpened(int rows) {
    list_->setPageSize(rows);
    list_->windowOpened();
    settle();
}

void CentreSelection::gotFocus(int rows) {
    list_->setPageSize(rows);
    list_->gotFocus();
    settle();
}

void CentreSelection::resized(int rows) {
    list_->resized(rows);
    settle();
}

void CentreSelection::filled(browse::BrowseLogic& list) {
    // Called from the list's fill through onFill, so an empty centres file is noticed as soon as
    // the list loads.
    if (list.rows().empty()) askForFirstCentre();
}

void CentreSelection::askForFirstCentre() {
    auto& centres = rt::fileOf(rec::Centros());
    centres.rec().clear();
    rt::beep();
    rt::setButtonCaptions(",Si,,,,,,");
    const int answer = rt::message("No posee ningún Centro registrado..||Desea Registrarlo ?", "ATENCION !!",
                                   rt::Icon::Exclamation, rt::ButtonYes + rt::ButtonNo, rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    if (answer != rt::ButtonYes) return;
    // Cleared again after the message so the insert starts from an empty record buffer.
    centres.rec().clear();
    GlobalRequest = glo::InsertRecord;
    if (centreForm_) centreForm_();
    response_ = GlobalResponse;
    // The list shows the new centre as the focus comes back from the form.
    refill_ = true;
}

void CentreSelection::settle() {
    // A loop because gotFocus refills the list, which may call filled and ask again while the list
    // is still empty. It stops once the user declines or the list is closing.
    while (refill_ && !list_->closing()) {
        refill_ = false;
        list_->gotFocus();
    }
}

void CentreSelection::choose(int row) {
    const auto& rows = list_->rows();
    if (list_->closing() || row < 1 || row > int(rows.size())) return;
    const auto& C = rec::Centros();
    auto& centres = rt::fileOf(C);
    // When the record cannot be read again, the choice is ignored and the list stays open.
    if (centres.reget(rows[row - 1].position) != 0) return;
    GLO::Centro = 0;
    GLO::Cuenta = 0;
    GLO::Cuenta = static_cast<short>(centres.rec().getLong(C.CODIGOCENTRO));
    // A centre coded 0 cannot be chosen; the user is asked to pick another and the list stays
    // open.
    if (GLO::Cuenta == 0) {
        rt::message("Seleccione un Centro...");
        return;
    }
    list_->rowChosen(row);
    list_->press(browse::Button::Exit);
}

// Cancelling the selection ends the program.
void CentreSelection::cancel() {
    // "Derirud.exe" stays: only the start-up removes it, once the corrector applied its update.
    rt::halt(0);
}

}  // namespace sh::centres
