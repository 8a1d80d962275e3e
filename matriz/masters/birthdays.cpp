/*
 * Declares the Cumples list and form for the browse machinery and keeps the table of name stops
 * that drives the list's scroll-bar thumb. NameStops::prepare reads the first and the last
 * AGASAJADO in KeyAgasajado order and has scrollStops spread the stops between them. The list
 * rebuilds that table on every fill, turns a thumb position into a name to seek through
 * scrollStop, and maps the highlighted row back to a thumb through thumbFor. ABMCUMPLES keeps one
 * NameStops for the program's life and gives the list UPDATECUMPLES as its form, which runs the
 * form declared here.
 */
#include "matriz/masters/birthdays.h"

#include "records/cumples.h"
#include "records/globals.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/window/end_window.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/file_rules.h"
#include "shared/warnings/standard_warning.h"
#include "shared/widgets/string_steps.h"

namespace matriz::birthdays {

namespace {

using namespace sh::browse;

const rec::CumplesFile& CUM() { return rec::Cumples(); }

// The same width as the @s30 picture of AGASAJADO; scrollStops builds stops of this many
// characters.
constexpr long kNameChars = 30;

// The first (forward) or last name in name order; nullopt on an empty file.
std::optional<std::string> extremeName(bool first) {
    // After the cursor is set to the name key, next() reads the first record and previous() reads
    // the last.
    rt::FileCursor c(rt::fileOf(CUM()));
    c.set(CUM().KeyAgasajado);
    const int rc = first ? c.next() : c.previous();
    if (rc == rt::RecordNotAvailable) return std::nullopt;
    if (rc != 0) {
        sh::STANDARDWARNING(35, "Cumples");
        throw rt::EndWindow{};
    }
    return c.rec().getString(CUM().AGASAJADO);
}

}  // namespace

void NameStops::prepare() {
    const auto low = extremeName(true);
    // The last name is read only when a first one exists, so an empty file costs one read.
    const auto high = low ? extremeName(false) : std::nullopt;
    if (!low || !high) {
        names.clear();
        return;
    }
    // The stops step through upper-case letters between the two names, so thumbFor compares
    // against upper-cased input.
    names = sh::scrollStops(kNameChars, sh::StepUpperLetters, 0, *low, *high);
}

int NameStops::thumbFor(const std::string& name) const {
    if (names.empty()) return 0;
    const std::string key = rt::upper(name);
    for (std::size_t k = 1; k <= names.size(); ++k)
        if (rt::comparePadded(names[k - 1], key) >= 0) return k == 1 ? 0 : int(k);
    // The key is above every stop, so the thumb goes to the bottom.
    return 100;
}

BrowseDecl list(std::function<void()> form, std::shared_ptr<NameStops> stops) {
    BrowseDecl d;
    d.file = &CUM();
    d.caption = "Cumpleaños";
    d.hasSelectButton = false;
    d.orders = {Order{{}, CUM().KeyAgasajado, Locator{LocatorKind::Typed, CUM().AGASAJADO}}};
    d.columns = {
        Column{"Fecha", CUM().FECHA, {}, "@d6b", 0, Align::Center},
        Column{"Agasajado", CUM().AGASAJADO, {}, "@s30"},
    };
    d.labels.insert = "Agregar";
    d.labels.change = "Cambiar";
    d.labels.erase = "Borrar";
    d.pictures = {"Globos.gif", "Regalo.gif"};
    d.grows = true;
    // A blank menu: its one item presses "Agregar".
    d.popup = std::string(128, ' ');
    d.form = std::move(form);
    // Rebuilding on each fill lets the stops follow names added or erased since the last fill.
    d.onFill = [stops](BrowseLogic&) { stops->prepare(); };
    // p is a 1-based thumb position. A position past the table, which includes every position
    // while the table is empty, returns false and leaves r untouched. Otherwise that stop goes
    // into AGASAJADO for the list to locate.
    d.scrollStop = [stops](rt::Record& r, int p) {
        if (stops->names.size() < std::size_t(p)) return false;
        r.set(CUM().AGASAJADO, stops->names[std::size_t(p) - 1]);
        return true;
    };
    d.thumbAt = [stops](const BrowseLogic& b) {
        // current() is a 1-based row index into rows(), hence the minus one.
        return stops->thumbFor(b.rows().at(std::size_t(b.current() - 1)).record.getString(CUM().AGASAJADO));
    };
    return d;
}

const FormDecl& form() {
    static const FormDecl d = [] {
        FormDecl f;
        f.file = &CUM();
        f.caption = "Update the Cumples File";
        f.insertCaption = "Agregando Nuevo Cumpleañero";
        f.changeCaption = "Modificando Cumpleañero";
        FormField cake;
        cake.control = Control::Picture;
        cake.text = "HappyB.gif";
        // The picture field keeps no history.
        cake.history = false;
        f.fields = {
            FormField{.prompt = "Fecha:",
                      .field = CUM().FECHA,
                      .picture = "@d6b",
                      .required = "Ingrese la fecha del cumpleaños."},
            FormField{.prompt = "Agasajado:",
                      .field = CUM().AGASAJADO,
                      .picture = "@s30",
                      .required = "Ingrese el nombre del agasajado."},
            cake,
        };
        f.grows = true;
        // KeyAgasajado is listed as a unique key, so the form treats a second record with the same
        // name as a duplicate.
        f.uniqueKeys = {CUM().KeyAgasajado};
        f.rules = sh::links::rulesOf(CUM());
        f.closeQuestion = CloseQuestion::None;
        return f;
    }();
    return d;
}

}  // namespace matriz::birthdays

namespace matriz {

void ABMCUMPLES() {
    // Static, so the lambdas of every list opened by this call share one table that outlives each
    // window.
    static const auto stops = std::make_shared<birthdays::NameStops>();
    sh::browse::runBrowse(birthdays::list(UPDATECUMPLES, stops));
}

void UPDATECUMPLES() { sh::browse::runForm(birthdays::form()); }

}  // namespace matriz
