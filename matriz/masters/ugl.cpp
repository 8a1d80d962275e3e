/*
 * Holds the local-unit declarations and the state behind their two city lists. Both lists read a
 * unit's cities through citiesOf, which scans the whole city file and keeps the rows whose code
 * matches the unit's. UnitCities follows the unit highlighted in the browse. The single
 * UnitCityList returned by unitCityList serves the open unit form: it runs the city form for each
 * add, change or erase, then reloads. Mat::CodigoUGL is the state they share: the unit form's
 * opening and its code entry set it, and the city form's onOpen copies it into each city it
 * writes.
 */
#include "matriz/masters/ugl.h"

#include <algorithm>

#include "records/globals.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"
#include "shared/links/link_rules.h"
#include "shared/warnings/standard_warning.h"

namespace Mat {
// Written by UnitCityList::opened, for changed units only, and by codeAccepted; read by the city
// form's onOpen.
std::string CodigoUGL;
}  // namespace Mat

namespace matriz {

namespace ugl {

namespace {

using namespace sh::browse;

std::string codeOf(FormLogic& unit) { return unit.record().getString(rec::UGL().CODIGO); }

// Codes match when they are equal after upper-casing, compared through rt::equalPadded, so "ab"
// and "AB" name the same unit.
bool sameCode(std::string_view a, std::string_view b) { return rt::equalPadded(rt::upper(a), rt::upper(b)); }

std::string firstLetter(std::string_view text) { return rt::upper(rt::cut(text, 1)); }

// One row of cells per city, the city first and then its code, in the order of the lists' columns.
std::vector<std::vector<std::string>> cellsOf(const std::vector<CityRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const auto& r : rows) cells.push_back({r.city, r.code});
    return cells;
}

// The cities under the unit list: those of the highlighted unit.
class HighlightedUnitCities : public ChildRows {
public:
    // An unchanged code still reloads when reread is passed on as true.
    void follow(const rt::Record& unit, bool reread) override {
        cities_.follow(unit.getString(rec::UGL().CODIGO), reread);
    }
    std::vector<std::vector<std::string>> cells() const override { return cellsOf(cities_.rows()); }
    int current() const override { return cities_.current(); }
    void choose(int row) override { cities_.choose(row); }
    void typed(const std::string& text) override { cities_.stepKey(text); }

private:
    UnitCities cities_;
};

// The unit form's city list, with its buttons "Agregar", "Cambiar" and "Borrar".
class EditedUnitCities : public ChildRows {
public:
    void follow(const rt::Record& unit, bool) override { unitCityList().refresh(unit); }
    std::vector<std::vector<std::string>> cells() const override { return cellsOf(unitCityList().rows()); }
    int current() const override { return unitCityList().current(); }
    void choose(int row) override { unitCityList().choose(row); }
    // Button 0, "Agregar", shows only while the list allows adding; "Cambiar" and "Borrar" always
    // show.
    bool buttonVisible(int button) const override { return button != 0 || unitCityList().addVisible(); }
    // Buttons are numbered in their declared order: 0 adds under the form's unit, 1 changes the
    // highlighted city, and any other number erases it.
    void press(int button, FormLogic& unit) override {
        auto& list = unitCityList();
        if (button == 0)
            list.add(unit);
        else if (button == 1)
            list.change();
        else
            list.erase();
    }
};

// Both city lists share the columns Ciudad and Codigo, 32 and 17 wide; only the title, the buttons
// and the row source differ.
ChildList cityList(std::string title, std::vector<std::string> buttons,
                   std::function<std::unique_ptr<ChildRows>()> rows) {
    return ChildList{std::move(title), {"Ciudad", "Codigo"}, {32, 17}, std::move(buttons), std::move(rows)};
}

}  // namespace

const BrowseDecl& list() {
    // Built on the first call and kept afterwards; each order locates on what is typed, by code or
    // by description.
    static const BrowseDecl d = [] {
        const auto& U = rec::UGL();
        BrowseDecl b;
        b.file = &U;
        b.caption = "UNIDADES DE GESTIÓN LOCAL";
        b.orders = {Order{"Orden Código", U.KeyCodigo, Locator{LocatorKind::Typed, U.CODIGO}},
                    Order{"Orden Descripción", U.KeyNombre, Locator{LocatorKind::Typed, U.DESCRIPCION}}};
        b.columns = {Column{"", U.CODIGO, {}, "@s6", 28, Align::Default, "Codigos"},
                     Column{"", U.CODIGONUM, {}, "@n2", 12, Align::Default, "Codigos"},
                     Column{"Descripción", U.DESCRIPCION, {}, "@s50", 200}};
        b.otherFiles = {&rec::UGLciudades()};
        // The cities beside the browse follow the highlighted unit and have no buttons.
        b.childList =
            cityList("Ciudades que pertenecen a la UGL", {}, [] { return std::make_unique<HighlightedUnitCities>(); });
        b.form = UPDATEUGL;
        return b;
    }();
    return d;
}

const FormDecl& form() {
    static const FormDecl d = [] {
        const auto& U = rec::UGL();
        FormDecl f;
        f.file = &U;
        FormField code{
            .prompt = "Codigo:", .field = U.CODIGO, .picture = "@s7", .required = "Ingrese el código de la UGL."};
        // Each accepted code becomes the shared code, and the city list reloads for it.
        code.accepted = [](FormLogic& unit) { unitCityList().codeAccepted(unit); };
        // The city list's "Agregar" shows only once a code is typed: the form says why.
        code.note = "(con el código se agregan sus ciudades)";
        FormField cities;
        cities.control = Control::ChildList;
        cities.childList = cityList("Ciudades que abarca la UGL", {"Agregar", "Cambiar", "Borrar"},
                                    [] { return std::make_unique<EditedUnitCities>(); });
        f.fields = {code, FormField{"Numerico:", U.CODIGONUM, "@n2b"},
                    FormField{.prompt = "Descripcion:",
                              .field = U.DESCRIPCION,
                              .picture = "@s50",
                              .required = "Ingrese la descripción de la UGL."},
                    cities};
        f.otherFiles = {&rec::UGLciudades()};
        // No two units may share a code or a description.
        f.uniqueKeys = {U.KeyCodigo, U.KeyNombre};
        f.rules.saveKey = sh::LINKSAVEKEYUGL;
        f.rules.update = sh::LINKUPDATEUGL;
        f.rules.erase = sh::LINKDELETEUGL;
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        // The list is loaded, and the shared code set, before the form shows; returning true lets
        // it open.
        f.onOpen = [](FormLogic& unit) {
            unitCityList().opened(unit);
            return true;
        };
        // Leaving the form drops the cities that were added while it was open.
        f.abandoned = [](FormLogic&) { unitCityList().abandoned(); };
        return f;
    }();
    return d;
}

const FormDecl& cityForm() {
    static const FormDecl d = [] {
        const auto& C = rec::UGLciudades();
        FormDecl f;
        f.file = &C;
        f.fields = {FormField{"CIUDAD:", C.CIUDAD, "@s50"}};
        f.rules.saveKey = sh::LINKSAVEKEYUGLCIUDADES;
        f.rules.update = sh::LINKUPDATEUGLCIUDADES;
        f.rules.erase = sh::LINKDELETEUGLCIUDADES;
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        f.onOpen = [](FormLogic& city) {
            // Every city this form writes, new or changed, gets Mat::CodigoUGL as its code.
            city.record().set(rec::UGLciudades().CODIGO, Mat::CodigoUGL);
            return true;
        };
        return f;
    }();
    return d;
}

std::vector<CityRow> citiesOf(std::string_view code) {
    const auto& C = rec::UGLciudades();
    auto& cities = rt::fileOf(C);
    sh::OpenFiles held{&cities};
    std::vector<CityRow> rows;
    rt::FileCursor c(cities);
    c.set(C.KeyCodigo);
    // The file is read along KeyCodigo from its first row to its end. Only the end-of-file result
    // stops quietly; any other error shows warning 35 with the file name and ends the window by
    // throwing rt::EndWindow.
    for (;;) {
        const int rc = c.next();
        if (rc == rt::RecordNotAvailable) break;
        if (rc != 0) {
            sh::STANDARDWARNING(35, C.name());
            throw rt::EndWindow{};
        }
        // Codes differing in letter case need not lie together in the key: the whole key is read.
        if (sameCode(c.rec().getString(C.CODIGO), code))
            rows.push_back({c.rec().getString(C.CIUDAD), c.rec().getString(C.CODIGO), c.pointer()});
    }
    return rows;
}

// ---- the browse's second list -----------------------------------------------------------

bool UnitCities::follow(std::string_view code, bool reread) {
    // Loaded for "01" and called again with "01" and no reread, nothing is read and false is
    // returned.
    const bool same = loaded_ && loadedFor_ == code;
    if (same && !reread) return false;
    loaded_ = true;
    loadedFor_ = std::string(code);
    // With 5 rows and row 4 highlighted, a reread that finds 3 rows leaves row 3 highlighted. A
    // different unit starts at row 1, and an empty result gives 0.
    rows_ = citiesOf(code);
    // Read again for the same unit, the highlight stays where it was.
    current_ = rows_.empty() ? 0 : (same ? std::clamp(current_, 1, int(rows_.size())) : 1);
    return true;
}

void UnitCities::choose(int row) {
    // Out-of-range rows are clamped: choosing row 9 of 4 highlights row 4. An empty list ignores
    // the choice.
    if (!rows_.empty()) current_ = std::clamp(row, 1, int(rows_.size()));
}

void UnitCities::stepKey(const std::string& typed) {
    if (rows_.empty() || typed.empty()) return;
    const std::string letter = firstLetter(typed);
    auto begins = [&] { return firstLetter(rows_[current_ - 1].code) == letter; };
    // Typing the letter that the highlighted code already starts with moves down one row, unless
    // that row is the last; if the new row also starts with it, the step ends there.
    if (begins() && current_ < int(rows_.size())) ++current_;
    if (begins()) return;
    // Locates on the letter: the first row whose code is not less than it.
    auto at = std::find_if(rows_.begin(), rows_.end(),
                           [&](const CityRow& r) { return rt::comparePadded(rt::upper(r.code), letter) >= 0; });
    // When every code sorts below the letter, the last row is highlighted. Example: codes "A1" and
    // "C1", row 1 highlighted, "b" typed: "A1" does not start with "B", and the first code not
    // below it is "C1", so row 2.
    current_ = at == rows_.end() ? int(rows_.size()) : int(at - rows_.begin()) + 1;
}

// ---- the unit form's list ---------------------------------------------------------------

UnitCityList& unitCityList() {
    // One list for the whole program: the unit form's view and its declaration's hooks reach the
    // same state through this call.
    static UnitCityList list;
    return list;
}

void UnitCityList::opened(FormLogic& unit) {
    // For a new unit "Agregar" stays hidden until a code is accepted, and the shared code is left
    // as it was; a changed unit's code is shared at once.
    const bool insert = unit.request() == glo::InsertRecord;
    // Only cities added since this opening can later be removed by abandoned.
    addedHere_.clear();
    if (!insert) Mat::CodigoUGL = codeOf(unit);
    addVisible_ = !insert;
    load(codeOf(unit));
}

void UnitCityList::codeAccepted(FormLogic& unit) {
    const std::string code = codeOf(unit);
    // A code made only of blanks counts as no code, so "Agregar" stays hidden.
    addVisible_ = !rt::clip(code).empty();
    Mat::CodigoUGL = code;
    refresh(unit.record());
}

void UnitCityList::refresh(const rt::Record& unit) {
    const std::string code = unit.getString(rec::UGL().CODIGO);
    // The stored code is compared exactly, so a change in letter case alone rereads the same
    // cities.
    if (code != loadedFor_) load(code);
}

void UnitCityList::choose(int row) {
    if (!rows_.empty()) current_ = std::clamp(row, 1, int(rows_.size()));
}

// The previous highlight is kept within the new row count; a nonzero `at` then moves it to the row
// at that file place, when that row is listed.
void UnitCityList::load(const std::string& code, long long at) {
    loadedFor_ = code;
    rows_ = citiesOf(code);
    current_ = rows_.empty() ? 0 : std::clamp(current_, 1, int(rows_.size()));
    if (at == 0) return;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[i].pointer == at) current_ = i + 1;
}

void UnitCityList::add(FormLogic& unit) {
    // Does nothing while adding is not allowed.
    if (!addVisible_) return;
    const auto& C = rec::UGLciudades();
    auto& cities = rt::fileOf(C);
    // The city record starts cleared, holding only the unit's code, before the city form runs to
    // insert.
    cities.rec().clear();
    cities.rec().set(C.CODIGO, codeOf(unit));
    call(glo::InsertRecord);
}

void UnitCityList::change() {
    // A current row of 0 means an empty list, so there is nothing to change.
    if (current_ == 0) return;
    call(glo::ChangeRecord);
}

void UnitCityList::erase() {
    // A current row of 0 means an empty list, so there is nothing to erase.
    if (current_ == 0) return;
    call(glo::DeleteRecord);
}

void UnitCityList::call(long request) {
    auto& cities = rt::fileOf(rec::UGLciudades());
    if (request != glo::InsertRecord) {
        // The highlighted row read again, with change detection armed for the link rule.
        cities.watch();
        // A nonzero result means the highlighted city could not be read again: the list is
        // reloaded instead of opening the form.
        if (cities.getPointer(rows_[current_ - 1].pointer) != 0) {
            load(loadedFor_);
            return;
        }
    }
    // The request is set globally before the city form runs, and its outcome is read back from
    // GlobalResponse.
    GlobalRequest = request;
    VCRRequest = 0;
    // A script put in cityForm takes the place of UGLCIUDAD.
    if (cityForm)
        cityForm();
    else
        UGLCIUDAD();
    const bool done = GlobalResponse == glo::RequestCompleted;
    // A completed insert keeps the new city's place so that abandoned can erase it.
    if (done && request == glo::InsertRecord) addedHere_.push_back(cities.pointer());
    // After a completed add or change, the highlight lands on the city just written; after an
    // erase or a form left unfinished, it keeps its clamped position.
    load(loadedFor_, done && request != glo::DeleteRecord ? cities.pointer() : 0);
}

void UnitCityList::abandoned() {
    auto& cities = rt::fileOf(rec::UGLciudades());
    sh::OpenFiles held{&cities};
    rt::FileCursor c(cities);
    // Each kept place that reads back is erased; a place that no longer reads is skipped.
    for (long long at : addedHere_)
        if (c.getPointer(at) == 0) (void)c.erase();  // best effort: a row left stays visible in the list
    // The list is emptied, so the next opening starts with no rows and no highlight.
    addedHere_.clear();
    rows_.clear();
    current_ = 0;
}

}  // namespace ugl

// These entry points run the declarations through the shared browse and form runners.
void UGLS() { sh::browse::runBrowse(ugl::list()); }
void UPDATEUGL() { sh::browse::runForm(ugl::form()); }
void UGLCIUDAD() { sh::browse::runForm(ugl::cityForm()); }

}  // namespace matriz
