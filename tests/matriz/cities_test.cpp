// Cities and provinces: a city is added with order 1 and refused on a taken postal code,
// picked and saved only with a province, its province found, picked or cleared through
// the lookup; the province form changes nothing.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/masters/cities.h"
#include "records/ciudad.h"
#include "records/provincias.h"
#include "runtime/messages/buttons.h"
#include "shared/files/checkopen.h"
// Qt after the storage headers.
#include "masters_qt.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace masters_test {
namespace {

using sh::browse::BrowseDecl;
using sh::browse::BrowseView;
using sh::browse::Button;
using sh::browse::FormDecl;
using sh::browse::FormView;
using sh::browse::ListKey;
namespace mc = matriz::cities;

// Each test starts with three provinces stored, codes 6, 14 and 82. The helpers add cities
// directly, script what the user does in the province lookup, and read the city file back in key
// order.
class Cities : public MasterWindows {
protected:
    // By name the provinces sort Buenos Aires, Córdoba, Santa Fe. The province-list tests depend
    // on this order: the double-click on row 1 picks Córdoba, and typing "B" locates Buenos Aires.
    void SetUp() override {
        addProvince(6, "Buenos Aires", "B");
        addProvince(14, "Córdoba", "X");
        addProvince(82, "Santa Fe", "S");
    }
    void addProvince(int code, const char* name, const char* letter) {
        add(PRO, [&](rt::Record& r) {
            r.set(PRO.CODIGOPROVINCIA, code), r.set(PRO.NOMBRE, name), r.set(PRO.ABREVIADO, letter);
            // Every province gets the same RESERVADO value, so ProvinceFormChangesNothing can
            // check that the form left this field untouched.
            r.set(PRO.RESERVADO, "ab-123");
        });
    }
    // Cities added here skip the form's checks, so data the form would refuse can be set up, such
    // as two cities sharing postal code 5000 or a city with province 0.
    void addCity(int orden, int cp, const char* name, int province) {
        add(CIU, [&](rt::Record& r) {
            r.set(CIU.ORDEN, orden), r.set(CIU.CODPOSTAL, cp), r.set(CIU.LOCALIDAD, name),
                r.set(CIU.PROVINCIA, province);
        });
    }
    // The city list; its form's province lookup runs the province list, where `pick`
    // plays the user (it gets the list opened for a pick).
    const BrowseDecl& cityList(std::function<void(sh::browse::BrowseLogic&)> pick = {}) {
        // scripted() copies formDecl into `form`. The lookup picker must therefore be set
        // afterwards; setting it first would have it overwritten.
        const BrowseDecl& cities = scripted(mc::list(), mc::form());
        picker(std::move(pick));
        return cities;
    }
    void picker(std::function<void(sh::browse::BrowseLogic&)> pick) {
        // The closure captures `pick` by value and is read only when the lookup runs. A later
        // picker() call therefore replaces the user's behaviour for all following lookups, even
        // inside an open form session.
        form.fields[mc::Provincia].lookup->picker = [this, pick] {
            ++pickerCalls;
            pickerRequests.push_back(GlobalRequest);
            // open() receives the request the form set before calling the picker and sets it
            // again. Test ProvinceLookupButton... shows this request is SelectRecord.
            auto p = open(mc::provinceList(), GlobalRequest, 5);
            // With no `pick`, the lookup is left with Exit. The tests show that a lookup cancelled
            // this way leaves province code 0 and hides the description.
            if (pick)
                pick(*p);
            else
                p->press(Button::Exit);
        };
    }
    // Cities as "order/postal code name province", in postal-code order.
    Strings cities() {
        Strings out;
        rt::DataFile& f = st.file(CIU);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        // KeyOrdenCodPostal sorts by order first, then postal code. This is why "2/5000 Córdoba
        // Norte" comes after "1/5009 Alta Córdoba".
        c.set(CIU.KeyOrdenCodPostal);
        // next() returns 0 while it reads a record; any other value ends the loop.
        while (c.next() == 0)
            out.push_back(c.rec().getString(CIU.ORDEN) + "/" + c.rec().getString(CIU.CODPOSTAL) + " " +
                          c.rec().getString(CIU.LOCALIDAD) + " " + c.rec().getString(CIU.PROVINCIA));
        return out;
    }

    const rec::CiudadFile& CIU = rec::Ciudad();
    const rec::ProvinciasFile& PRO = rec::Provincias();
    // The number of times the province lookup opened and the GlobalRequest each opening saw, so
    // tests can check both how often and in what mode it opened.
    int pickerCalls = 0;
    std::vector<long> pickerRequests;
};

TEST_F(Cities, NewCityTakesOrderOneAndATakenPostalCodeIsRefused) {
    addCity(1, 5000, "Córdoba", 14);
    // Order 2 with postal code 5000 does not collide with order 1 and postal code 5000, because
    // the key includes the order.
    addCity(2, 5000, "Córdoba Norte", 14);  // as stored data brings it
    auto b = open(cityList());
    EXPECT_EQ(shown(*b, CIU.LOCALIDAD), (Strings{"Córdoba", "Córdoba Norte"}));

    nextForm([&](FormSession& s) {
        EXPECT_EQ(s.logic().caption(), "Agregando Registro");
        // The insert form starts at order 1 even though an order-2 city is stored.
        EXPECT_EQ(s.record().getLong(CIU.ORDEN), 1);
        s.record().set(CIU.CODPOSTAL, 5000);
        s.record().set(CIU.LOCALIDAD, "Alta Córdoba");
        s.record().set(CIU.PROVINCIA, 14);
        // Order 1 with 5000 repeats the stored "Córdoba" on KeyOrdenCodPostal, so the save is
        // refused and the form stays open.
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(titles(), Strings{"Error de duplicación de clave"});
        EXPECT_NE(st.messages().last().text.find("CIU:KeyOrdenCodPostal"), std::string::npos);
        // Focus goes back to the postal code entry, where the duplicate can be retyped; the second
        // save with 5009 is accepted.
        EXPECT_EQ(s.logic().takeFocus(), mc::CodPostal);
        s.record().set(CIU.CODPOSTAL, 5009);
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Insert);
    EXPECT_EQ(cities(), (Strings{"1/5000 Córdoba 14", "1/5009 Alta Córdoba 14", "2/5000 Córdoba Norte 14"}));
    // After the save, the list highlights the new record.
    EXPECT_EQ(highlighted(*b, CIU.LOCALIDAD), "Alta Córdoba");

    // A city of another order is changed and deleted like any other.
    b->rowChosen(3);
    // rowChosen counts from 1. By name the rows are Alta Córdoba, Córdoba, Córdoba Norte, so row 3
    // is Córdoba Norte.
    ASSERT_EQ(highlighted(*b, CIU.LOCALIDAD), "Córdoba Norte");
    nextForm([&](FormSession& s) {
        EXPECT_EQ(s.logic().caption(), "Modificando Registro");
        // The change form opens with the name of province 14 already shown.
        EXPECT_EQ(s.logic().description(mc::Provincia), "Córdoba");
        s.record().set(CIU.LOCALIDAD, "Barrio Norte");
        s.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(cities().back(), "2/5000 Barrio Norte 14");
    ASSERT_EQ(highlighted(*b, CIU.LOCALIDAD), "Barrio Norte");
    // The answer is queued before the press, so the delete confirmation gets OK.
    st.messages().answer(rt::ButtonOk);  // warning 32
    b->press(Button::Delete);
    EXPECT_EQ(cities(), (Strings{"1/5000 Córdoba 14", "1/5009 Alta Córdoba 14"}));
}

TEST_F(Cities, CityWithoutProvinceIsPickedOnlyOnceItHasOne) {
    // Province 0 is how a city without a province is stored.
    addCity(1, 5800, "Río Cuarto", 0);
    // Opened with SelectRecord, the list shows Select, and a double-click tries to pick the
    // highlighted city.
    auto b = open(cityList(), glo::SelectRecord);
    EXPECT_TRUE(b->visible(Button::Select));
    b->key(ListKey::DoubleClick);
    EXPECT_FALSE(b->closing());
    EXPECT_EQ(st.messages().last().text, mc::kPickWithoutProvince);
    // The pick is refused with a message and the list stays open. Focus goes to Change so the
    // missing province can be filled in.
    EXPECT_EQ(b->takeFocusButton(), int(Button::Change));

    nextForm([&](FormSession& s) {
        s.record().set(CIU.PROVINCIA, 14);
        // Accepting a code that exists fills in the description directly, without opening the
        // province list.
        s.logic().lookupAccepted(mc::Provincia);
        EXPECT_EQ(s.logic().description(mc::Provincia), "Córdoba");
        s.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(pickerCalls, 0);  // the typed code was found
    b->press(Button::Select);
    EXPECT_TRUE(b->closing());
    // The list is released before GlobalResponse and the city file's current record are read. The
    // current record then holds the picked city with its new province.
    b.reset();
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    const rt::Record& picked = st.file(CIU).rec();
    EXPECT_EQ(picked.getString(CIU.LOCALIDAD), "Río Cuarto");
    EXPECT_EQ(picked.getLong(CIU.PROVINCIA), 14);
    // The only message shown is the refusal of the first pick; saving the change showed none.
    EXPECT_EQ(st.messages().shown().size(), 1u);
}

TEST_F(Cities, ProvinceLookupButtonPicksOrClearsAndSavingAsksForAProvince) {
    // "B" locates Buenos Aires, the first province by name, and Select picks it (code 6).
    auto pickBuenosAires = [](sh::browse::BrowseLogic& p) {
        // Listed by name; typed letters locate.
        p.key(ListKey::Character, "B");
        p.press(Button::Select);
    };
    auto b = open(cityList());
    nextForm([&](FormSession& s) {
        s.record().set(CIU.CODPOSTAL, 2000);
        s.record().set(CIU.LOCALIDAD, "Rosario");
        s.record().set(CIU.PROVINCIA, 82);
        // 82 is a stored code, so "Santa Fe" appears without opening the lookup.
        s.logic().lookupAccepted(mc::Provincia);
        EXPECT_EQ(s.logic().description(mc::Provincia), "Santa Fe");

        // Cancelling the lookup button clears the province; saving then asks for one.
        s.logic().lookupButton(mc::Provincia);
        // No pick is set yet, so the default picker exits. The cancelled lookup clears the code
        // that was typed before.
        EXPECT_EQ(s.record().getLong(CIU.PROVINCIA), 0);
        EXPECT_EQ(s.logic().description(mc::Provincia), std::nullopt);
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_EQ(st.messages().last().text, mc::kSaveWithoutProvince);
        EXPECT_EQ(s.logic().takeFocus(), mc::Provincia);
        // A save refused for lack of a province writes nothing to the city file.
        EXPECT_TRUE(cities().empty());

        // Replaced while the form is still open; the next lookup-button press uses the new picker.
        picker(pickBuenosAires);
        s.logic().lookupButton(mc::Provincia);
        EXPECT_EQ(s.record().getLong(CIU.PROVINCIA), 6);
        EXPECT_EQ(s.logic().description(mc::Provincia), "Buenos Aires");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Insert);
    // Both the cancelled and the picking lookup were opened with SelectRecord.
    EXPECT_EQ(pickerRequests, (std::vector<long>{glo::SelectRecord, glo::SelectRecord}));
    // The stored city has province 6 from the pick, not the 82 typed earlier; its order is 1 and
    // its postal code 2000.
    EXPECT_EQ(cities(), Strings{"1/2000 Rosario 6"});
}

TEST_F(Cities, UnknownProvinceCodeOpensTheLookupAtOnce) {
    auto b = open(cityList());
    nextForm([&](FormSession& s) {
        // 99 is not among the stored provinces (6, 14, 82), so accepting it opens the lookup at
        // once; the default picker cancels it.
        s.record().set(CIU.PROVINCIA, 99);
        s.logic().lookupAccepted(mc::Provincia);
        EXPECT_EQ(pickerCalls, 1);
        // Cancelled: back on the entry, the name hidden.
        EXPECT_EQ(s.logic().takeFocus(), mc::Provincia);
        EXPECT_EQ(s.logic().description(mc::Provincia), std::nullopt);

        s.record().set(CIU.PROVINCIA, 0);  // no code: nothing is looked up
        s.logic().lookupAccepted(mc::Provincia);
        // The count stays at 1, so accepting code 0 did not open the lookup.
        EXPECT_EQ(pickerCalls, 1);
        s.cancel();
    });
    b->press(Button::Insert);
    EXPECT_TRUE(cities().empty());
    EXPECT_TRUE(titles().empty());  // cancelled without a question
}

TEST_F(Cities, PostalCodeTabLocatesOnTheNumberTyped) {
    int n = 0;
    // Names are built as 'E' minus the index: 3 gives "Ciudad E", 58 "Ciudad D", 1000 "Ciudad C",
    // 5000 "Ciudad B" and 5800 "Ciudad A". Name order is therefore the reverse of postal-code
    // order.
    for (int cp : {3, 58, 1000, 5000, 5800}) addCity(1, cp, ("Ciudad " + std::string(1, char('E' - n++))).c_str(), 14);
    auto b = open(cityList());
    EXPECT_EQ(shown(*b, CIU.CODPOSTAL), (Strings{"5800", "5000", "1000", "58", "3"}));  // by name: A ... E
    // tabChosen counts from 1 like rowChosen: tab 2 is the "Orden: Código Postal" tab seen in
    // CityWindows.
    b->tabChosen(2);
    EXPECT_EQ(shown(*b, CIU.CODPOSTAL), (Strings{"3", "58", "1000", "5000", "5800"}));
    struct Step {
        const char* digit;
        const char* highlighted;
    } steps[] = {{"5", "58"}, {"8", "58"}, {"0", "1000"}, {"0", "5800"}};
    for (const Step& s : steps) {
        b->key(ListKey::Character, s.digit);
        // locatorText() in the failure output shows the digits typed so far.
        EXPECT_EQ(highlighted(*b, CIU.CODPOSTAL), s.highlighted) << b->locatorText();
    }
}

TEST_F(Cities, ProvinceFormChangesNothing) {
    const Strings before = column(PRO, PRO.KeyCodProvincia, PRO.NOMBRE);
    rt::DataFile& f = st.file(PRO);
    sh::OpenFiles held{&f};
    struct Case {
        long request;
        const char* verb;
    } cases[] = {
        {glo::InsertRecord, "agregar"}, {glo::ChangeRecord, "cambiar"}, {glo::DeleteRecord, "borrar"}, {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // Positions the province file on province 14 before each form, so the form opens over a
        // current record.
        f.rec().set(PRO.CODIGOPROVINCIA, 14);
        ASSERT_EQ(f.get(PRO.KeyCodProvincia), 0);
        const std::size_t shownBefore = st.messages().shown().size();
        // The form reads the request when it opens: insert, change and delete are refused, and 0
        // only shows the record.
        GlobalRequest = c.request;
        {
            FormSession s(mc::provinceForm());
            // A refused request closes the form at once with one message titled "Requerimiento
            // inválido" whose text names the verb.
            if (c.request != 0) {
                EXPECT_TRUE(s.windowClosed());
                ASSERT_EQ(st.messages().shown().size(), shownBefore + 1);
                EXPECT_EQ(st.messages().last().title, "Requerimiento inválido");
                EXPECT_NE(st.messages().last().text.find(c.verb), std::string::npos);
            } else {
                s.record().set(PRO.NOMBRE, "Otra");
                s.ok();  // writes nothing and stays
                EXPECT_FALSE(s.windowClosed());
                s.cancel();
            }
        }
        // Every case, whether refused or cancelled, reports RequestCancelled.
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    }
    EXPECT_EQ(column(PRO, PRO.KeyCodProvincia, PRO.NOMBRE), before);
    // All three provinces keep the RESERVADO value set in SetUp.
    EXPECT_EQ(column(PRO, PRO.KeyCodProvincia, PRO.RESERVADO), (Strings{"ab-123", "ab-123", "ab-123"}));
}

// ---- the windows, offscreen -------------------------------------------------------------

class CityWindows : public Cities {
protected:
    void SetUp() override {
        application();
        Cities::SetUp();
    }
};

// CIUDAD() opens the city list. Double-clicking Río Cuarto is refused because it has no province.
// Change opens the form, whose lookup button opens the province list, where Córdoba is
// double-clicked. OK saves, and Select then picks the city.
TEST_F(CityWindows, CityListPicksOnlyACityWithAProvinceChosenThroughTheProvinceList) {
    addCity(1, 5800, "Río Cuarto", 0);
    // The province list: picked by a double-click on Córdoba (names: Buenos Aires, Córdoba, Santa Fe).
    whenOpen<BrowseView>(
        [](BrowseView& p) {
            EXPECT_EQ(headings(p.list()), (QStringList{"Cod.", "Provincia", "Abreviado"}));
            EXPECT_FALSE(p.button(Button::Insert)->isVisibleTo(&p));
            EXPECT_TRUE(p.button(Button::Select)->isVisibleTo(&p));
            ASSERT_EQ(p.list()->rowCount(), 3);
            // Row 1 counts from 0 in the Qt table: by name this is Córdoba, code 14.
            doubleClick(p.list(), 1);
        },
        "Provincias");
    whenOpen<FormView>([](FormView& f) {
        EXPECT_EQ(f.windowTitle(), "Modificando Registro");
        EXPECT_FALSE(f.entry(mc::Orden)->isVisibleTo(&f));
        EXPECT_TRUE(f.entry(mc::Provincia)->isVisibleTo(&f));
        // Province 0 shows no description until one is chosen.
        EXPECT_FALSE(f.description(mc::Provincia)->isVisibleTo(&f));
        f.lookupButton(mc::Provincia)->click();
        EXPECT_EQ(f.entry(mc::Provincia)->text(), "14");
        EXPECT_EQ(f.description(mc::Provincia)->text(), "Córdoba");
        EXPECT_TRUE(f.description(mc::Provincia)->isVisibleTo(&f));
        f.okButton()->click();
    });
    bool stayedOpen = false;
    whenOpen<BrowseView>(
        [&](BrowseView& v) {
            ASSERT_NE(v.tabs(), nullptr);
            EXPECT_EQ(v.tabs()->tabText(0), "Orden: Localidad");
            EXPECT_EQ(v.tabs()->tabText(1), "Orden: Código Postal");
            EXPECT_EQ(headings(v.list()), (QStringList{"Cod.Postal", "", "Localidad", ""}));
            doubleClick(v.list(), 0);
            // Checked right after the refused double-click, before Change and Select are clicked.
            stayedOpen = !v.hasClosed();
            v.button(Button::Change)->click();
            v.button(Button::Select)->click();
        },
        "Ciudades");
    // Set before the procedure so the city list opens to pick, with Select shown.
    GlobalRequest = glo::SelectRecord;
    matriz::CIUDAD();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(titles(), Strings{""});  // the message without a province, untitled
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    // After the pick, the city file's current record is Río Cuarto with province 14.
    EXPECT_EQ(st.file(CIU).rec().getLong(CIU.PROVINCIA), 14);
    EXPECT_EQ(cities(), Strings{"1/5800 Río Cuarto 14"});
}

TEST_F(CityWindows, ProvinceFormShowsTheProvince) {
    rt::DataFile& f = st.file(PRO);
    sh::OpenFiles held{&f};
    f.rec().set(PRO.CODIGOPROVINCIA, 82);
    // Positions the province file on Santa Fe (82), the record the form shows.
    ASSERT_EQ(f.get(PRO.KeyCodProvincia), 0);
    whenOpen<FormView>([](FormView& w) {
        EXPECT_EQ(w.windowTitle(), "Update Records...");
        // entry(1) holds the name and entry(2) the letter.
        EXPECT_EQ(w.entry(1)->text(), "Santa Fe");
        EXPECT_EQ(w.entry(2)->toolTip(), "Letra de Provincia");
        w.cancelButton()->click();
    });
    // Request 0 opens the form only to show the record; Cancel reports RequestCancelled.
    GlobalRequest = 0;
    matriz::UPDATEPROVINCIA();
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

}  // namespace
}  // namespace masters_test
