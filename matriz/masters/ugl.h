#pragma once
// The PAMI local units and their cities: the unit browse with the highlighted unit's
// cities beside it, the unit form with its own city list, and the city form. A unit's
// cities are free-text rows whose code equals the unit's code, letter case aside.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"
#include "shared/browse/form_logic.h"

namespace Mat {
// The code of the unit being edited (blank when the library is loaded); the city form
// gives every city it writes this code.
extern std::string CodigoUGL;  // defined once, in ugl.cpp
}  // namespace Mat

namespace matriz {

void UGLS();
void UPDATEUGL();
void UGLCIUDAD();

namespace ugl {

const sh::browse::BrowseDecl& list();
const sh::browse::FormDecl& form();
const sh::browse::FormDecl& cityForm();

struct CityRow {
    std::string city;
    std::string code;
    long long pointer = 0;  // the row's place in the file
};

// The cities of a unit in the order of UGL1:KeyCodigo: the rows whose code equals `code`
// compared in upper case.
std::vector<CityRow> citiesOf(std::string_view code);

// The browse's second list: the cities of the highlighted unit.
class UnitCities {
public:
    // Reloads when `code` differs from the code it was last loaded for, or when `reread`
    // (the unit list read its rows anew, after an edit of the unit's cities); true when it did.
    bool follow(std::string_view code, bool reread = false);
    const std::vector<CityRow>& rows() const { return rows_; }
    int current() const { return current_; }  // from 1; 0 when empty
    void choose(int row);
    // The step locator on the first letter of the code.
    void stepKey(const std::string& typed);

private:
    bool loaded_ = false;
    std::string loadedFor_;
    std::vector<CityRow> rows_;
    int current_ = 0;
};

// The unit form's city list and its buttons "Agregar", "Cambiar" and "Borrar". Each city
// is written at once by the city form; the unit's own save or cancel does not undo it.
class UnitCityList {
public:
    // The unit form opened: "Agregar" is hidden for a new unit; a changed unit's code
    // becomes Mat::CodigoUGL.
    void opened(sh::browse::FormLogic& unit);
    // The code entry accepted: "Agregar" shows only with a code, which becomes Mat::CodigoUGL.
    void codeAccepted(sh::browse::FormLogic& unit);
    // The window refreshes: the list follows the unit's code.
    void refresh(const rt::Record& unit);

    bool addVisible() const { return addVisible_; }
    const std::vector<CityRow>& rows() const { return rows_; }
    int current() const { return current_; }
    void choose(int row);

    void add(sh::browse::FormLogic& unit);
    void change();
    void erase();
    // A new unit left without saving: the cities added to it while it was open go, so no
    // city is left under a unit that does not exist.
    void abandoned();

    // The city form it calls (UGLCIUDAD); tests put a script there.
    std::function<void()> cityForm;

private:
    void load(const std::string& code, long long at = 0);
    void call(long request);

    bool addVisible_ = false;
    std::vector<long long> addedHere_;  // places of the cities added since the form opened
    std::string loadedFor_;
    std::vector<CityRow> rows_;
    int current_ = 0;
};

// The list of the unit form now open.
UnitCityList& unitCityList();

}  // namespace ugl
}  // namespace matriz
