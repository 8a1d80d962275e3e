#pragma once
// The birthdays the main program announces at start-up: the list "Cumpleaños" in name
// order, whose scroll-bar thumb jumps through the names by 100 string stops, and its
// form. Both windows can be enlarged, their controls following through the resizer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

void ABMCUMPLES();
// Request in GlobalRequest, the person in Cumples' record buffer.
void UPDATECUMPLES();

namespace birthdays {

// The 100 stops between the first and the last name, as the list last prepared them.
struct NameStops {
    std::vector<std::string> names;  // empty until prepared, and for an empty file

    // Prepares the stops from the first and the last name in name order. A read error
    // other than the end of the file shows warning 35 with "Cumples" and ends the window.
    void prepare();
    // The thumb for a highlighted name: the first stop k (1 to 100) not below the name
    // in upper case; k = 1 shows as 0, a name above every stop as 100.
    int thumbFor(const std::string& name) const;
};

// The list, calling `form` for "Agregar", "Cambiar" and "Borrar"; `stops` is the list's
// table of stops (shared with the caller, which may look at it).
sh::browse::BrowseDecl list(std::function<void()> form, std::shared_ptr<NameStops> stops);
const sh::browse::FormDecl& form();

}  // namespace birthdays

}  // namespace matriz
