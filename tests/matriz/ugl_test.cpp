// The PAMI local units: a unit with the cities typed in its form, cities that outlive a
// cancelled unit, codes compared in upper case, duplicate units, deletes under the link
// rules, the browse's second list, and the windows offscreen.
#include <gtest/gtest.h>

#include <algorithm>

#include "masters_support.h"
#include "matriz/masters/ugl.h"
#include "records/centros.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"
#include "runtime/messages/buttons.h"

#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "shared/browse/form_view.h"

namespace ugl_test {

using masters_test::FormSession;
using masters_test::Strings;
using sh::browse::Button;
namespace ugl = matriz::ugl;

// Shorthands for the unit and unit-city file definitions, used for field and key names throughout.
const rec::UGLFile& U = rec::UGL();
const rec::UGLciudadesFile& U1 = rec::UGLciudades();

// Fixture: clears the current unit code and points the unit form's city hook at a player of queued
// city scripts.
class PamiUnits : public masters_test::MasterWindows {
protected:
    PamiUnits() {
        Mat::CodigoUGL.clear();
        // The unit form's city buttons run the city form with the next city script.
        ugl::unitCityList().cityForm = [this] {
            ++cityCalls;
            FormSession s(city);
            if (!s.windowOpened() || s.windowClosed()) return;
            if (cityScripts.empty()) {
                s.cancel();
                return;
            }
            auto script = cityScripts.front();
            cityScripts.erase(cityScripts.begin());
            script(s);
        };
        city = ugl::cityForm();
        city.memory = {};
    }
    // The hook captures this fixture, so it is cleared when the fixture goes.
    ~PamiUnits() override { ugl::unitCityList().cityForm = nullptr; }

    // Queues a script for the next city form call that types the name and accepts.
    void typeCity(const std::string& name) {
        cityScripts.push_back([name](FormSession& s) {
            s.record().set(U1.CIUDAD, name);
            s.ok();
        });
    }
    // Writes a unit straight to the file, bypassing the form and its checks.
    void addUnit(const std::string& code, const std::string& name) {
        add(U, [&](rt::Record& r) {
            r.set(U.CODIGO, code);
            r.set(U.DESCRIPCION, name);
        });
    }
    // Writes a city row under any code, with no check that the unit exists.
    void addCityRow(const std::string& code, const std::string& name) {
        add(U1, [&](rt::Record& r) {
            r.set(U1.CODIGO, code);
            r.set(U1.CIUDAD, name);
        });
    }
    static Strings names(const std::vector<ugl::CityRow>& rows) {
        Strings out;
        for (const auto& r : rows) out.push_back(r.city);
        return out;
    }
    // A copy of the browse declaration whose form hook plays the next queued unit script instead
    // of opening a window.
    sh::browse::BrowseDecl scripted(const sh::browse::BrowseDecl& list) {
        sh::browse::BrowseDecl copy = list;
        copy.form = [this] { scripts.run(unit); };
        return copy;
    }
    // The unit form as its browse calls it.
    std::unique_ptr<FormSession> unitForm(long request) {
        GlobalRequest = request;
        return std::make_unique<FormSession>(unit);
    }
    sh::browse::FormDecl unit = ugl::form();
    sh::browse::FormDecl city;
    std::vector<masters_test::FormScript> cityScripts;
    int cityCalls = 0;
    masters_test::Scripts scripts;
};

// While inserting, Agregar stays hidden until a code is accepted. Cities added after that go to
// the city file under that code.
TEST_F(PamiUnits, NewUnitGetsItsCitiesOnceItsCodeIsTyped) {
    auto s = unitForm(glo::InsertRecord);
    auto& cities = ugl::unitCityList();
    EXPECT_FALSE(cities.addVisible());
    cities.add(s->logic());  // the hidden button does nothing
    EXPECT_EQ(cityCalls, 0);

    s->record().set(U.CODIGO, "CBA01");
    cities.codeAccepted(s->logic());
    EXPECT_TRUE(cities.addVisible());
    // Accepting the code puts it in the shared Mat::CodigoUGL.
    EXPECT_EQ(Mat::CodigoUGL, "CBA01");
    typeCity("VILLA MARIA");
    cities.add(s->logic());
    typeCity("VILLA MARIA");  // the same name twice: nothing refuses it
    cities.add(s->logic());
    EXPECT_EQ(names(cities.rows()), (Strings{"VILLA MARIA", "VILLA MARIA"}));
    EXPECT_EQ(cities.current(), 2);  // on the row written

    s->record().set(U.DESCRIPCION, "CORDOBA NORTE");
    s->record().set(U.CODIGONUM, 7);
    // Accepting writes the unit. The two city rows are already in the city file under CBA01.
    s->ok();
    EXPECT_TRUE(s->windowClosed());
    EXPECT_EQ(column(U, U.KeyCodigo, U.DESCRIPCION), Strings{"CORDOBA NORTE"});
    EXPECT_EQ(column(U1, U1.KeyCodigo, U1.CODIGO), (Strings{"CBA01", "CBA01"}));

    // Blanking the code hides "Agregar" again.
    s.reset();
    addUnit("X", "OTRA");
    s = unitForm(glo::InsertRecord);
    s->record().set(U.CODIGO, "");
    cities.codeAccepted(s->logic());
    EXPECT_FALSE(cities.addVisible());
}

// Answering Yes to the cancel question removes the rows typed for the unsaved unit and leaves SF01
// alone. A saved unit keeps its rows.
TEST_F(PamiUnits, CancelledNewUnitLeavesNoCityRowsBehind) {
    addUnit("SF01", "SANTA FE NORTE");
    {
        auto s = unitForm(glo::InsertRecord);
        auto& cities = ugl::unitCityList();
        s->record().set(U.CODIGO, "SF02");
        cities.codeAccepted(s->logic());
        typeCity("RAFAELA");
        cities.add(s->logic());
        typeCity("ESPERANZA");
        cities.add(s->logic());
        EXPECT_EQ(names(cities.rows()), (Strings{"RAFAELA", "ESPERANZA"}));
        st.messages().answer(rt::ButtonYes);  // warning 23: yes, cancel
        s->cancel();
        EXPECT_TRUE(s->windowClosed());
    }
    EXPECT_EQ(column(U, U.KeyCodigo, U.CODIGO), Strings{"SF01"});
    EXPECT_TRUE(column(U1, U1.KeyCodigo, U1.CIUDAD).empty());

    // A saved new unit keeps the cities typed for it.
    {
        auto s = unitForm(glo::InsertRecord);
        auto& cities = ugl::unitCityList();
        s->record().set(U.CODIGO, "SF03");
        s->record().set(U.DESCRIPCION, "SANTA FE SUR");
        cities.codeAccepted(s->logic());
        typeCity("ROSARIO");
        cities.add(s->logic());
        s->ok();
    }
    EXPECT_EQ(column(U1, U1.KeyCodigo, U1.CIUDAD), Strings{"ROSARIO"});
}

// Answering No leaves the form open, with focus back on entry 0.
TEST_F(PamiUnits, CloseQuestionAnsweredNoKeepsTheUnitFormOpen) {
    auto s = unitForm(glo::InsertRecord);
    s->record().set(U.CODIGO, "LP");
    st.messages().answer(rt::ButtonNo);
    s->cancel();
    EXPECT_FALSE(s->windowClosed());
    EXPECT_EQ(st.messages().last().title, "Cancelando actualización");
    EXPECT_EQ(s->logic().takeFocus(), 0);
    st.messages().answer(rt::ButtonYes);
}

// Each row's name carries its row code and its unit, so each case counts only its own row. Codes
// match whole and ignoring case: AB1 lists ab1 and Ab1, but not AB or AB2.
TEST_F(PamiUnits, CitiesBelongToTheUnitWhateverTheLetterCase) {
    struct Case {
        const char* unit;
        const char* row;
        bool listed;
    };
    const Case cases[] = {
        {"AB1", "AB1", true},  {"AB1", "ab1", true}, {"ab1", "Ab1", true},         {"ABCDEFG", "abcdefg", true},
        {"AB1", "AB2", false}, {"AB1", "AB", false}, {"ABCDEFG", "ABCDEF", false},
    };
    for (const Case& c : cases) addCityRow(c.row, std::string(c.row) + " de " + c.unit);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + "/" + c.row);
        // A new UnitCities for each case, so follow reads again and returns true.
        ugl::UnitCities below;
        EXPECT_TRUE(below.follow(c.unit));
        const Strings listed = names(below.rows());
        EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(c.row) + " de " + c.unit), c.listed ? 1 : 0);
    }
}

// The same code is refused under KeyCodigo. The same name is refused under KeyNombre, and so is
// "Córdoba Norte", which differs in case and accent.
TEST_F(PamiUnits, DuplicateUnitsAreNamedByTheirKey) {
    addUnit("CBA01", "CORDOBA NORTE");
    struct Case {
        const char* code;
        const char* name;
        const char* key;
    };
    for (const Case& c : {Case{"CBA01", "OTRA", "UGL:KeyCodigo"}, Case{"CBA02", "CORDOBA NORTE", "UGL:KeyNombre"},
                          Case{"CBA03", "Córdoba Norte", "UGL:KeyNombre"}}) {
        SCOPED_TRACE(c.key);
        auto s = unitForm(glo::InsertRecord);
        s->record().set(U.CODIGO, c.code);
        s->record().set(U.DESCRIPCION, c.name);
        s->ok();
        // A refused insert keeps the form open on what was typed.
        EXPECT_FALSE(s->windowClosed());
        EXPECT_EQ(st.messages().last().text,
                  std::string("Agregando este registro se produce una duplicación para la clave: ") + c.key);
        st.messages().answer(rt::ButtonYes);  // leaving: yes, cancel
    }
    EXPECT_EQ(column(U, U.KeyCodigo, U.CODIGO), Strings{"CBA01"});
}

// A blank or spaces-only code is refused with focus on entry 0. A blank description is refused
// with focus on entry 2.
TEST_F(PamiUnits, AUnitWithoutCodeOrDescriptionIsRefused) {
    struct Case {
        const char* code;
        const char* name;
        const char* message;
        int focus;
    };
    for (const Case& c :
         {Case{"", "", "Ingrese el código de la UGL.", 0}, Case{"  ", "SUR", "Ingrese el código de la UGL.", 0},
          Case{"SUR", "", "Ingrese la descripción de la UGL.", 2}}) {
        SCOPED_TRACE(c.message);
        auto s = unitForm(glo::InsertRecord);
        s->record().set(U.CODIGO, c.code);
        s->record().set(U.DESCRIPCION, c.name);
        // Focus is taken once before ok, so the read after ok holds only what the refusal set.
        s->logic().takeFocus();
        s->ok();
        EXPECT_FALSE(s->windowClosed());
        EXPECT_EQ(st.messages().last().text, c.message);
        EXPECT_EQ(s->logic().takeFocus(), c.focus);
        // The leaving question is answered only when the form has changes.
        if (s->logic().changed()) st.messages().answer(rt::ButtonYes);  // leaving: yes, cancel
    }
    // No case wrote a unit.
    EXPECT_EQ(column(U, U.KeyCodigo, U.CODIGO), Strings{});
}

// Centre 3 holds CBA02, so deleting row 2 is refused and, with No to retrying, stays. Deleting
// CBA01 takes its city as well.
TEST_F(PamiUnits, DeletingAUnitTakesItsCitiesUnlessACentreHoldsIt) {
    addUnit("CBA01", "CORDOBA NORTE");
    addUnit("CBA02", "CORDOBA SUR");
    addCityRow("CBA01", "JESUS MARIA");
    addCityRow("CBA02", "ALTA GRACIA");
    add(rec::Centros(), [](rt::Record& r) {
        r.set(rec::Centros().CODIGOCENTRO, 3);
        r.set(rec::Centros().UGL, "CBA02");
    });
    const auto units = scripted(ugl::list());
    auto b = open(units, 0, 8);
    b->rowChosen(2);
    st.messages().answer(rt::ButtonOk);  // warning 32: delete
    st.messages().answer(rt::ButtonOk);  // the link rule: a centre holds it
    st.messages().answer(rt::ButtonNo);  // warning 18: do not retry
    b->press(Button::Delete);
    // Every queued answer was used, so each of the three questions was asked.
    EXPECT_EQ(st.messages().pendingAnswers(), 0u);
    b->rowChosen(1);
    st.messages().answer(rt::ButtonOk);
    b->press(Button::Delete);
    EXPECT_EQ(column(U, U.KeyCodigo, U.CODIGO), Strings{"CBA02"});
    EXPECT_EQ(column(U1, U1.KeyCodigo, U1.CIUDAD), Strings{"ALTA GRACIA"});
}

// The list below follows the highlighted unit. CBA01 lists JESUS MARIA and the lower-case cba01
// row in file order.
TEST_F(PamiUnits, BrowseListsTheHighlightedUnitsCities) {
    addUnit("CBA01", "CORDOBA NORTE");
    addUnit("CBA02", "CORDOBA SUR");
    addCityRow("CBA02", "ALTA GRACIA");
    addCityRow("CBA01", "JESUS MARIA");
    addCityRow("cba01", "COLONIA CAROYA");
    const auto units = scripted(ugl::list());
    auto b = open(units, 0, 8);
    ugl::UnitCities below;
    auto highlightedCode = [&] { return highlighted(*b, U.CODIGO); };
    EXPECT_TRUE(below.follow(highlightedCode()));
    EXPECT_EQ(names(below.rows()), (Strings{"JESUS MARIA", "COLONIA CAROYA"}));
    // The same code returns false and does not reread the rows.
    EXPECT_FALSE(below.follow(highlightedCode()));  // same unit: not read again

    // One line down highlights CBA02.
    b->scroll(sh::browse::Scroll::LineDown);
    EXPECT_TRUE(below.follow(highlightedCode()));
    EXPECT_EQ(names(below.rows()), Strings{"ALTA GRACIA"});

    // The order by name lists the same units.
    b->tabChosen(2);
    EXPECT_EQ(shown(*b, U.DESCRIPCION), (Strings{"CORDOBA NORTE", "CORDOBA SUR"}));
}

// below() calls followRow and sorts its names, so only the set of names is compared.
TEST_F(PamiUnits, BrowseCitiesFollowAnEditOfTheHighlightedUnitsCitiesAtOnce) {
    addUnit("CBA01", "CORDOBA NORTE");
    addCityRow("CBA01", "JESUS MARIA");
    const auto units = scripted(ugl::list());
    auto b = open(units, 0, 8);
    auto below = [&] {
        b->followRow();
        Strings out;
        for (const auto& row : b->childRows()->cells()) out.push_back(row.at(0));
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_NE(b->childRows(), nullptr);
    EXPECT_EQ(below(), Strings{"JESUS MARIA"});
    // The highlighted unit's cities edited in its form: the list under the units shows the
    // change as the form returns, though the highlight stayed on the same unit.
    scripts.push([this](FormSession& s) {
        typeCity("COLONIA CAROYA");
        ugl::unitCityList().add(s.logic());
        s.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(below(), (Strings{"COLONIA CAROYA", "JESUS MARIA"}));
}

// Every row's code starts with C. Each C key, in either case, moves one row down and stops on the
// last row. A key before every code goes to the first row, and a key after every code goes to the
// last.
TEST_F(PamiUnits, CityListStepsOnTheFirstLetterOfTheCode) {
    addCityRow("CBA01", "UNO");
    addCityRow("CBA01", "DOS");
    addCityRow("CBA01", "TRES");
    ugl::UnitCities below;
    below.follow("CBA01");
    below.stepKey("c");
    EXPECT_EQ(below.current(), 2);
    below.stepKey("C");
    EXPECT_EQ(below.current(), 3);
    below.stepKey("c");  // the last row stays
    EXPECT_EQ(below.current(), 3);
    below.stepKey("a");  // before every code: the first row
    EXPECT_EQ(below.current(), 1);
    below.stepKey("z");  // after every code: the last row
    EXPECT_EQ(below.current(), 3);
}

// The unit record is fetched first so the form opens in change mode on CBA01. The row stored as
// "cba01" is expected to be rewritten under "CBA01" when changed.
TEST_F(PamiUnits, ChangedCityTakesTheCodeOfTheUnitBeingEdited) {
    addUnit("CBA01", "CORDOBA NORTE");
    addCityRow("cba01", "JESUS MARIA");
    auto& f = st.file(U);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(U.CODIGO, "CBA01");
    ASSERT_EQ(f.get(U.KeyCodigo), 0);
    auto s = unitForm(glo::ChangeRecord);
    auto& cities = ugl::unitCityList();
    EXPECT_TRUE(cities.addVisible());
    EXPECT_EQ(Mat::CodigoUGL, "CBA01");
    ASSERT_EQ(names(cities.rows()), Strings{"JESUS MARIA"});
    cityScripts.push_back([](FormSession& c) {
        c.record().set(U1.CIUDAD, "JESUS MARIA (CAB.)");
        c.ok();
    });
    // Runs the scripted city form on the list's current row.
    cities.change();
    EXPECT_EQ(column(U1, U1.KeyCodigo, U1.CODIGO), Strings{"CBA01"});
    EXPECT_EQ(names(cities.rows()), Strings{"JESUS MARIA (CAB.)"});

    st.messages().answer(rt::ButtonOk);  // warning 32
    cities.erase();
    EXPECT_TRUE(cities.rows().empty());
    EXPECT_TRUE(column(U1, U1.KeyCodigo, U1.CIUDAD).empty());
}

// ---- windows ----------------------------------------------------------------------------

TEST_F(PamiUnits, WindowsOpenWithTheirCaptionsAndTheFormShowsAgregarOnceACodeIsTyped) {
    // UGLS must show the highlighted unit's city in one of its tables.
    addUnit("CBA01", "CORDOBA NORTE");
    addCityRow("CBA01", "JESUS MARIA");
    QStringList citiesShown;
    masters_test::onFirstWindow(matriz::UGLS, [&](rt::ProcedureWindow& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "UNIDADES DE GESTIÓN LOCAL");
        for (auto* t : w.findChildren<QTableWidget*>())
            for (int r = 0; r < t->rowCount(); ++r)
                if (t->item(r, 0)) citiesShown << t->item(r, 0)->text();
        w.close();
    });
    EXPECT_TRUE(citiesShown.contains("JESUS MARIA"));

    bool hiddenFirst = false, shownAfter = false, said = false;
    std::string caption;
    // Insert mode and a cleared unit buffer, so the form opens on a new record.
    GlobalRequest = glo::InsertRecord;
    rt::fileOf(U).rec().clear();
    masters_test::onFirstWindow(matriz::UPDATEUGL, [&](rt::ProcedureWindow& w) {
        auto* form = qobject_cast<sh::browse::FormView*>(&w);
        ASSERT_TRUE(form);
        caption = w.windowTitle().toStdString();
        QPushButton* add = nullptr;
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->text() == "Agregar") add = b;
        // Agregar must exist and start hidden.
        hiddenFirst = add && !add->isVisible();
        // Beside the code, why the city list has no "Agregar" yet.
        for (auto* l : w.findChildren<QLabel*>())
            if (l->isVisible() && l->text() == "(con el código se agregan sus ciudades)") said = true;
        form->entry(0)->setText("ROS1");
        // editingFinished is emitted as when focus leaves the entry, which is expected to show
        // Agregar.
        emit form->entry(0)->editingFinished();
        shownAfter = add && add->isVisible();
        st.messages().answer(rt::ButtonYes);  // warning 23
        w.close();
    });
    EXPECT_EQ(caption, "Agregando Registro");
    EXPECT_TRUE(hiddenFirst);
    EXPECT_TRUE(said);
    EXPECT_TRUE(shownAfter);
    // The code typed stays in Mat::CodigoUGL after the close.
    EXPECT_EQ(Mat::CodigoUGL, "ROS1");
    // The cancelled ROS1 is not written, and only CBA01 remains.
    EXPECT_TRUE(column(U, U.KeyCodigo, U.DESCRIPCION) == Strings{"CORDOBA NORTE"});
}

}  // namespace ugl_test
