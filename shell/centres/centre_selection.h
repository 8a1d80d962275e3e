#pragma once
// SELECCIONCENTRO without a display: the centres in the order they are stored, the
// choice of one by a double-click (which sets GLO:Cuenta), the offer to register a first
// centre whenever the list is filled empty, and the cancel that ends the program.
#include <functional>
#include <memory>

#include "shared/browse/browse_logic.h"

namespace sh::centres {

class CentreSelection {
public:
    // `centreForm` is UPDATECENTROS, called with GlobalRequest 1 to register a centre.
    explicit CentreSelection(std::function<void()> centreForm);
    // The return: lets Centros go and answers GlobalResponse (2, or the centre form's answer).
    ~CentreSelection();
    CentreSelection(const CentreSelection&) = delete;
    CentreSelection& operator=(const CentreSelection&) = delete;

    // Takes the request and opens Centros; GLO:Centro is cleared.
    void open();
    // Window events; each fill of an empty list asks to register a centre.
    void windowOpened(int rows);
    void gotFocus(int rows);
    void resized(int rows);

    browse::BrowseLogic& list() { return *list_; }
    const browse::BrowseLogic& list() const { return *list_; }

    // A double-click on a row (from 1): the centre is read again by its position and
    // becomes GLO:Cuenta; the window then closes. A centre numbered 0 is refused with
    // "Seleccione un Centro..." and the window stays for another choice.
    void choose(int row);
    // "Cancelar el Ingreso / Salir": ends the program without a message.
    [[noreturn]] void cancel();

    bool closing() const { return list_->closing(); }

private:
    void filled(browse::BrowseLogic& list);
    void askForFirstCentre();
    void settle();

    browse::BrowseDecl decl_;
    std::function<void()> centreForm_;
    std::unique_ptr<browse::BrowseLogic> list_;
    long response_ = 2;
    bool refill_ = false;
};

}  // namespace sh::centres
