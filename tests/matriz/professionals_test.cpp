// The professionals: internal numbering per centre, the document checks of "Aceptar",
// duplicate keys, the profession filter and rights of the list, the form's lookups, and
// the speciality windows that only an administrator writes through.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/masters/professionals.h"
#include "records/ciudad.h"
#include "records/espec_pami.h"
#include "records/numerador.h"
#include "records/profesionales.h"
#include "records/tipo_doc.h"
#include "records/tipo_profesional.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/storage/storage.h"
#include "runtime/window/procedure_window.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace professionals_test {

using masters_test::FormSession;
using masters_test::Strings;
using sh::browse::Button;
namespace pro = matriz::professionals;

// File definitions shared by every test below.
const rec::ProfesionalesFile& P = rec::Profesionales();
const rec::NumeradorFile& N = rec::Numerador();
const rec::CiudadFile& CIU = rec::Ciudad();

// Each test starts at centre 3 with four document types, professions 5 and 6, three cities and one
// PAMI speciality. Its form has lookups answered by `pick` instead of windows.
class Professionals : public masters_test::MasterWindows {
protected:
    Professionals() {
        // The centre the internal numbers are built from. As the tests read it, centre 3 with
        // counter 1 gives 31, and centre 1 with counter 27 gives 127.
        GLO::Cuenta = 3;
        for (auto [code, text] : {std::pair{1, "DNI"}, {2, "LC"}, {3, "DNIF"}, {4, "CI"}})
            add(rec::TipoDoc(), [&](rt::Record& r) {
                r.set(rec::TipoDoc().CODIGO, code);
                r.set(rec::TipoDoc().DOCUMENTO, text);
            });
        addProfession(5, "MEDICO");
        addProfession(6, "ENFERMERO");
        // Two cities share postal code 5000, with orders 1 and 2, so a locality needs both order
        // and code to find its city.
        addCity(1, 5000, "CORDOBA");
        addCity(2, 5000, "ALTA CORDOBA");
        addCity(1, 5800, "RIO CUARTO");
        // The name is longer than 20 characters, so the list test can see it cut to "NEFROLOGIA Y
        // MEDICIN".
        add(rec::EspecPami(), [](rt::Record& r) {
            r.set(rec::EspecPami().CODIGO, 12.0);
            r.set(rec::EspecPami().ESPECIALIDAD, "NEFROLOGIA Y MEDICINA INTERNA DE ADULTOS");
        });
        formDecl = pro::form();
        // The lookups answer from a script instead of their windows.
        for (int f : {pro::LocalidadPart, pro::LocalidadProf, pro::Profesion, pro::Especialidad}) {
            auto& lookup = *formDecl.fields[f].lookup;
            lookup.picker = [this, file = lookup.file] {
                ++picks;
                // Set before the early return, so a picker with no `pick` leaves the response
                // cancelled.
                GlobalResponse = glo::RequestCancelled;
                if (!pick) return;
                rt::Record& r = rt::fileOf(*file).rec();
                r.clear();
                pick(r);
                GlobalResponse = glo::RequestCompleted;
            };
        }
    }
    // Tests below change GLO::Cuenta, so it is reset here to stop the next fixture from inheriting
    // it.
    ~Professionals() override { GLO::Cuenta = 0; }

    void addProfession(int code, const char* text) {
        add(rec::TipoProfesional(), [&](rt::Record& r) {
            r.set(rec::TipoProfesional().CODIGO, code);
            r.set(rec::TipoProfesional().DESCRIP, text);
        });
    }
    void addCity(int order, int postal, const char* name) {
        add(CIU, [&](rt::Record& r) {
            r.set(CIU.ORDEN, order);
            r.set(CIU.CODPOSTAL, postal);
            r.set(CIU.LOCALIDAD, name);
        });
    }
    // Every stored professional gets the same document, so duplicates can only come from number or
    // name.
    void addProfessional(long long number, const std::string& name, int profession = 5) {
        add(P, [&](rt::Record& r) {
            r.set(P.CODINTERNO, number);
            r.set(P.NOMBRE, name);
            r.set(P.TIPOPROFESIONAL, profession);
            r.set(P.TIPODOC, "DNI");
            r.set(P.NRODOC, "20111222");
        });
    }
    // Stores Numerador row 2 with its counter at `value`. Tests that never call this start with
    // the row missing.
    void setCounter(long value) {
        add(N, [&](rt::Record& r) {
            r.set(N.CODIGO, 2);
            r.set(N.DESCRIPCION, "Numerador de Profesionales");
            r.set(N.NUMERADOR, value);
        });
    }
    // Numerador row 2 as stored: its description and counter; empty when missing.
    Strings counterRow() {
        auto& f = st.file(N);
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().set(N.CODIGO, 2);
        // Any nonzero result from get counts as a missing row, which gives an empty vector.
        if (c.get(N.KeyNumerador) != 0) return {};
        return {c.rec().getString(N.DESCRIPCION), c.rec().getString(N.NUMERADOR)};
    }
    // A name plus a document that passes every check: DNI with digits only.
    static void fillValid(FormSession& s, const std::string& name, int profession = 5) {
        s.record().set(P.NOMBRE, name);
        s.record().set(P.TIPODOC, "DNI");
        s.record().set(P.NRODOC, "20333444");
        s.record().set(P.TIPOPROFESIONAL, profession);
    }
    // The professionals' list of one profession, its rights granted.
    std::unique_ptr<sh::browse::BrowseLogic> list(short profession = 0) {
        // A copy of the real list whose form runs `scripts`, with rights always granted.
        // RefusedRightsCallNoFormAndTakeNoNumber builds it without the rights override.
        listDecl = scripted(pro::list(profession));
        listDecl.rights = [](long) { return true; };
        return open(listDecl, 0, 8);
    }
    // A working copy of a list whose form runs the queued scripts (in `form`, else the
    // professional form).
    sh::browse::BrowseDecl scripted(const sh::browse::BrowseDecl& list, const sh::browse::FormDecl* form = nullptr) {
        sh::browse::BrowseDecl copy = list;
        // The lambda holds `form` as a pointer, so a caller's form must outlive the list. With no
        // form it uses formDecl, whose lookups are scripted.
        copy.form = [this, form] { scripts.run(form ? *form : formDecl); };
        return copy;
    }
    // One form run on its own, as its browse calls it.
    std::unique_ptr<FormSession> formFor(long request) {
        // Set before the session is built, because FormSession opens the form in its constructor.
        GlobalRequest = request;
        return std::make_unique<FormSession>(formDecl);
    }

    sh::browse::FormDecl formDecl;
    sh::browse::BrowseDecl listDecl;
    masters_test::Scripts scripts;
    std::function<void(rt::Record&)> pick;  // the record a lookup picks; empty: cancelled
    int picks = 0;
};

// The counter row is missing, so it starts at 1 and centre 3 gives 31.
TEST_F(Professionals, FirstProfessionalOfCentre3WithEmptyCounterGets31AndCreatesTheCounter) {
    auto b = list();
    scripts.push([](FormSession& s) {
        fillValid(s, "PEREZ JUAN");
        s.ok();
    });
    b->press(Button::Insert);

    EXPECT_EQ(column(P, P.KeyNombre, P.CODINTERNO), Strings{"31"});
    EXPECT_EQ(counterRow(), (Strings{"Numerador de Profesionales", "1"}));
    // A new professional is presented to PAMI and starts with both localities' order 1.
    EXPECT_EQ(column(P, P.KeyNombre, P.TIPOMAT), Strings{"1"});
    EXPECT_EQ(column(P, P.KeyNombre, P.ORDENPART), Strings{"1"});
    EXPECT_EQ(column(P, P.KeyNombre, P.ORDENPROF), Strings{"1"});
    ASSERT_EQ(b->rows().size(), 1u);
    // Icon column 4 shows "Aceptar.ico" because the new record's TIPOMAT is 1.
    EXPECT_EQ(b->rows()[0].icons[4], "Aceptar.ico");
    EXPECT_EQ(b->rows()[0].cells[2], "MEDICO");
}

TEST_F(Professionals, NumberIsSpentWhenTheInsertIsCancelled) {
    auto b = list();
    // Cancelling still spends the number: the counter reads 1 with nothing saved, so the next
    // insert gets 32.
    b->press(Button::Insert);  // the user cancels at once
    EXPECT_TRUE(column(P, P.KeyNombre, P.NOMBRE).empty());
    EXPECT_EQ(counterRow(), (Strings{"Numerador de Profesionales", "1"}));

    scripts.push([](FormSession& s) {
        fillValid(s, "PEREZ JUAN");
        s.ok();
    });
    b->press(Button::Insert);
    EXPECT_EQ(column(P, P.KeyNombre, P.CODINTERNO), Strings{"32"});
}

// GARCIA LUIS already holds 127 and the counter is at 6. The first case raises it to 7 at centre
// 12, giving 127 and a duplicate number. The second raises it to 8 at centre 3, giving 38, but the
// name repeats. Neither is saved, yet the counter ends at 8.
TEST_F(Professionals, DuplicateNumberOrNameIsNamedAndTheFormStaysOpen) {
    // Centre 1 with counter 27 gave 127.
    addProfessional(127, "GARCIA LUIS");
    setCounter(6);
    struct Case {
        short centre;
        const char* name;
        const char* key;
    };
    // Centre 12 with counter 7 gives 127 again; centre 3 with counter 8 gives 38.
    for (const Case& c : {Case{12, "LOPEZ ANA", "PRO1:KeyCodigoInterno"}, Case{3, "GARCIA LUIS", "PRO1:KeyNombre"}}) {
        SCOPED_TRACE(c.key);
        // Each case sets its own centre, and the fixture's destructor resets it afterwards.
        GLO::Cuenta = c.centre;
        auto s = formFor(glo::InsertRecord);
        fillValid(*s, c.name);
        s->ok();
        EXPECT_FALSE(s->windowClosed());
        EXPECT_EQ(st.messages().last().text,
                  std::string("Agregando este registro se produce una duplicación para la clave: ") + c.key);
        // A duplicate of either key sends focus to the name.
        EXPECT_EQ(s->logic().takeFocus(), pro::Nombre);
        EXPECT_EQ(column(P, P.KeyNombre, P.NOMBRE), Strings{"GARCIA LUIS"});
    }
    EXPECT_EQ(counterRow(), (Strings{"Numerador de Profesionales", "8"}));
}

// Type is checked before number: an empty type wins over any number. DNIF and DNIM are refused as
// types. An empty number is refused, and one with letters or an inner space moves focus to the
// number. Leading spaces before digits are accepted.
TEST_F(Professionals, DocumentChecksRefuseWithTheirMessagesInOrder) {
    struct Case {
        const char* type;
        const char* number;
        const char* refusal;  // nullptr: saved
        bool focusOnNumber;
    };
    const Case cases[] = {
        {"", "123", "Especifique el Tipo de Documento..", false},
        {"", "", "Especifique el Tipo de Documento..", false},
        {"DNIF", "123", "Tipo de Documento NO aceptado por Pami", false},
        {"DNIM", "", "Tipo de Documento NO aceptado por Pami", false},
        {"DNI", "", "Ingrese el Nro. de Documento del profesional ....", false},
        {"DNI", "20a33", "El Nro. de Documento debe contener SOLO NUMEROS, muchas gracias", true},
        {"DNI", "20 333", "El Nro. de Documento debe contener SOLO NUMEROS, muchas gracias", true},
        {"LC", "   20333444", nullptr, false},
        {"DNI", "20333444", nullptr, false},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.number);
        // Each refusal must add exactly one message, and a save must add none.
        const std::size_t before = st.messages().shown().size();
        auto s = formFor(glo::InsertRecord);
        // The message count, type and number go into the name, so the saved cases never collide on
        // the name key.
        s->record().set(P.NOMBRE, "PROFESIONAL " + std::to_string(before) + c.type + c.number);
        s->record().set(P.TIPODOC, c.type);
        s->record().set(P.NRODOC, c.number);
        // Discards any focus request left from opening, so the check after ok() sees only what
        // "Aceptar" asked for. -1 means no field.
        s->logic().takeFocus();
        s->ok();
        if (!c.refusal) {
            EXPECT_TRUE(s->windowClosed());
            EXPECT_EQ(s->logic().response(), glo::RequestCompleted);
            EXPECT_EQ(st.messages().shown().size(), before);
            ++saved;
            continue;
        }
        EXPECT_FALSE(s->windowClosed());
        ASSERT_EQ(st.messages().shown().size(), before + 1);
        EXPECT_EQ(st.messages().last().text, c.refusal);
        EXPECT_EQ(st.messages().last().title, "");
        EXPECT_EQ(st.messages().last().buttons, rt::ButtonOk);
        EXPECT_EQ(s->logic().takeFocus(), c.focusOnNumber ? pro::NroDoc : -1);
        s->cancel();
    }
    // Only accepted cases reach the file.
    EXPECT_EQ(int(column(P, P.KeyNombre, P.NOMBRE).size()), saved);
}

TEST_F(Professionals, DocumentTypeListComesSortedFromTipoDocAndRefusesOtherTexts) {
    auto s = formFor(glo::InsertRecord);
    // Seeded in code order DNI, LC, DNIF, CI, and returned sorted by text.
    EXPECT_EQ(pro::documentTypes(), (Strings{"CI", "DNI", "DNIF", "LC"}));
    // A type not in TipoDoc leaves the field empty and puts focus on it.
    EXPECT_FALSE(pro::chooseDocumentType(s->logic(), "PAS"));
    EXPECT_EQ(s->logic().takeFocus(), pro::TipoDoc);
    EXPECT_EQ(s->record().getString(P.TIPODOC), "");
    EXPECT_TRUE(pro::chooseDocumentType(s->logic(), "LC"));
    EXPECT_EQ(s->record().getString(P.TIPODOC), "LC");
}

TEST_F(Professionals, ProfessionParameterFiltersTheList) {
    addProfessional(31, "ALVAREZ", 5);
    addProfessional(32, "BENITEZ", 6);
    addProfessional(33, "CASTRO", 5);
    EXPECT_EQ(shown(*list(0), P.NOMBRE), (Strings{"ALVAREZ", "BENITEZ", "CASTRO"}));

    // Parameter 5 keeps only records whose TIPOPROFESIONAL is 5. Parameter 0 shows all of them.
    auto doctors = list(5);
    EXPECT_EQ(shown(*doctors, P.NOMBRE), (Strings{"ALVAREZ", "CASTRO"}));
    // Added from the doctors' list as a nurse: saved, but not listed there.
    setCounter(3);
    scripts.push([](FormSession& s) {
        fillValid(s, "DIAZ", 6);
        s.ok();
    });
    doctors->press(Button::Insert);
    EXPECT_EQ(column(P, P.KeyNombre, P.NOMBRE), (Strings{"ALVAREZ", "BENITEZ", "CASTRO", "DIAZ"}));
    EXPECT_EQ(shown(*doctors, P.NOMBRE), (Strings{"ALVAREZ", "CASTRO"}));
}

TEST_F(Professionals, RefusedRightsCallNoFormAndTakeNoNumber) {
    addProfessional(31, "ALVAREZ");
    // Rights are not overridden, so every button is refused before any form is called or number is
    // taken.
    listDecl = scripted(pro::list(0));  // the real check: nobody logged on holds door 6
    auto b = open(listDecl, 0, 8);
    for (Button button : {Button::Insert, Button::Change, Button::Delete}) b->press(button);
    EXPECT_EQ(scripts.calls(), 0);
    // The counter row was never created, which shows no number was taken.
    EXPECT_TRUE(counterRow().empty());
    EXPECT_EQ(shown(*b, P.NOMBRE), Strings{"ALVAREZ"});
}

TEST_F(Professionals, LocalityIsTheCityOfOrderAndPostalCode) {
    addProfessional(31, "ALVAREZ");
    auto& f = st.file(P);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(P.CODINTERNO, 31);
    // Positions the file's record on 31. The locality fields are then changed in that buffer
    // without put(), and the change form reads them from there.
    ASSERT_EQ(f.get(P.KeyCodigoInterno), 0);
    f.rec().set(P.ORDENPART, 2);
    f.rec().set(P.CODPOSTALPART, 5000);
    f.rec().set(P.ORDENPROF, 1);
    f.rec().set(P.CODPOSTALPROF, 5000);
    auto s = formFor(glo::ChangeRecord);
    // Order 2 with code 5000 is ALTA CORDOBA, while order 1 with the same code is CORDOBA.
    EXPECT_EQ(s->logic().description(pro::LocalidadPart), "ALTA CORDOBA");
    EXPECT_EQ(s->logic().description(pro::LocalidadProf), "CORDOBA");

    // A typed code found takes the first city of that code and its order.
    s->record().set(P.CODPOSTALPART, 5800);
    // A code found in Ciudad is taken without the picker and brings its order, here 1 for 5800.
    s->logic().lookupAccepted(pro::LocalidadPart);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(s->record().getLong(P.ORDENPART), 1);
    EXPECT_EQ(s->logic().description(pro::LocalidadPart), "RIO CUARTO");

    // A code without a city asks the city list; a cancelled pick leaves the code for the user.
    s->record().set(P.CODPOSTALPROF, 9999);
    // With no `pick`, the city list cancels. The code stays and focus returns to the field.
    s->logic().lookupAccepted(pro::LocalidadProf);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(s->logic().takeFocus(), pro::LocalidadProf);
    pick = [](rt::Record& r) {
        r.set(CIU.ORDEN, 2);
        r.set(CIU.CODPOSTAL, 5000);
        r.set(CIU.LOCALIDAD, "ALTA CORDOBA");
    };
    // With `pick` set, the picked city's code and order replace 9999.
    s->logic().lookupAccepted(pro::LocalidadProf);
    EXPECT_EQ(s->record().getLong(P.CODPOSTALPROF), 5000);
    EXPECT_EQ(s->record().getLong(P.ORDENPROF), 2);
    EXPECT_EQ(s->logic().description(pro::LocalidadProf), "ALTA CORDOBA");
}

TEST_F(Professionals, CancelledLookupButtonsClearAllButTheProfession) {
    auto s = formFor(glo::InsertRecord);
    s->record().set(P.TIPOPROFESIONAL, 5);
    s->record().set(P.ESPECPAMI, 12.0);
    s->record().set(P.CODPOSTALPART, 5800);
    // Fills both descriptions from the typed codes before the buttons are tried.
    s->logic().lookupAccepted(pro::Profesion);
    s->logic().lookupAccepted(pro::Especialidad);
    EXPECT_EQ(s->logic().description(pro::Profesion), "MEDICO");
    EXPECT_EQ(s->logic().description(pro::Especialidad), "NEFROLOGIA Y MEDICINA INTERNA DE ADULTOS");

    // Each button calls the picker with no `pick`, so each is cancelled. The speciality and postal
    // code are cleared, while the profession keeps 5.
    for (int f : {pro::Profesion, pro::Especialidad, pro::LocalidadPart}) s->logic().lookupButton(f);
    EXPECT_EQ(picks, 3);
    EXPECT_EQ(s->record().getLong(P.TIPOPROFESIONAL), 5);
    EXPECT_EQ(s->record().getReal(P.ESPECPAMI), 0.0);
    EXPECT_EQ(s->record().getLong(P.CODPOSTALPART), 0);
    for (int f : {pro::Profesion, pro::Especialidad, pro::LocalidadPart}) EXPECT_FALSE(s->logic().description(f));
}

TEST_F(Professionals, ListShowsTheFirst20CharactersOfTheSpeciality) {
    addProfessional(31, "ALVAREZ");
    auto& f = st.file(P);
    {
        sh::OpenFiles held{&f};
        rt::FileCursor c(f);
        c.rec().set(P.CODINTERNO, 31);
        ASSERT_EQ(c.get(P.KeyCodigoInterno), 0);
        // Speciality 12 is written with put() on a record already stored.
        c.rec().set(P.ESPECPAMI, 12.0);
        ASSERT_EQ(c.put(), 0);
    }
    addProfessional(32, "BENITEZ");  // speciality 0: no row
    auto b = list();
    ASSERT_EQ(b->rows().size(), 2u);
    // Column 3 holds the speciality name cut to 20 characters.
    EXPECT_EQ(b->rows()[0].cells[3], "NEFROLOGIA Y MEDICIN");
    EXPECT_EQ(b->rows()[1].cells[3], "");
    // BENITEZ has no speciality and TIPOMAT 0, giving an empty cell and "nada.ico".
    EXPECT_EQ(b->rows()[1].icons[4], "nada.ico");
}

TEST_F(Professionals, FailedCounterWriteClosesTheFormAndAddsNothing) {
    setCounter(4);
    // The first write to Numerador fails. That write happens while the form opens, before any
    // input.
    st.storage().failWrite("Numerador", 1, rt::AccessDenied);
    auto s = formFor(glo::InsertRecord);
    EXPECT_TRUE(s->windowClosed());
    EXPECT_EQ(s->logic().response(), glo::RequestCancelled);
    // The message is the fixed prefix plus the first 32 characters of the error text.
    EXPECT_EQ(st.messages().last().text, "Error de Transacción - " + rt::errorText(rt::AccessDenied).substr(0, 32));
    EXPECT_TRUE(st.messages().last().beeped);
    // The counter keeps 4, no transaction is left open and nothing is added.
    EXPECT_EQ(counterRow(), (Strings{"Numerador de Profesionales", "4"}));
    EXPECT_FALSE(st.storage().inTransaction());
    EXPECT_TRUE(column(P, P.KeyNombre, P.NOMBRE).empty());
}

TEST_F(Professionals, SpecialitiesAreFilledByTheHolderOfTheUsersDoorOnly) {
    const auto& E = rec::EspecPami();
    const sh::browse::FormDecl speciality = pro::specialityForm();
    // Nobody logged on holds the users' door: the three buttons are refused, no form opens.
    auto refused = open(scripted(pro::specialityList(), &speciality), 0, 8);
    for (Button button : {Button::Insert, Button::Change, Button::Delete}) refused->press(button);
    EXPECT_EQ(scripts.calls(), 0);
    EXPECT_EQ(column(E, E.KeyEspecialidad, E.ESPECIALIDAD), Strings{"NEFROLOGIA Y MEDICINA INTERNA DE ADULTOS"});

    // The administrator adds, renames and deletes, each written for real.
    sh::browse::BrowseDecl granted = scripted(pro::specialityList(), &speciality);
    granted.rights = [](long) { return true; };
    auto b = open(granted, 0, 8);
    // Captured by reference, E and `speciality` must outlive the browse `b`.
    scripts.push([&](FormSession& s) {
        s.record().set(E.CODIGO, 31.0);
        s.record().set(E.ESPECIALIDAD, "CARDIOLOGIA");
        s.ok();
    });
    b->press(Button::Insert);
    EXPECT_EQ(column(E, E.KeyEspecialidad, E.ESPECIALIDAD),
              (Strings{"CARDIOLOGIA", "NEFROLOGIA Y MEDICINA INTERNA DE ADULTOS"}));
    // KeyEspecialidad sorts by name, putting CARDIOLOGIA first, while the codes stay 31 and 12.
    EXPECT_EQ(column(E, E.KeyEspecialidad, E.CODIGO), (Strings{"31", "12"}));
    // Row 1 is the first row by name, CARDIOLOGIA, which is the one renamed.
    b->rowChosen(1);
    scripts.push([&](FormSession& s) {
        s.record().set(E.ESPECIALIDAD, "CARDIOLOGIA INFANTIL");
        s.ok();
    });
    b->press(Button::Change);
    EXPECT_EQ(column(E, E.KeyCodigo, E.ESPECIALIDAD),
              (Strings{"NEFROLOGIA Y MEDICINA INTERNA DE ADULTOS", "CARDIOLOGIA INFANTIL"}));
    b->rowChosen(1);
    // Queued before the press, so the delete confirmation gets OK.
    st.messages().answer(rt::ButtonOk);  // warning 32: yes, delete it
    b->press(Button::Delete);
    // After the rename, CARDIOLOGIA INFANTIL is still first by name, so row 1 deletes it.
    EXPECT_EQ(column(E, E.KeyEspecialidad, E.ESPECIALIDAD), Strings{"NEFROLOGIA Y MEDICINA INTERNA DE ADULTOS"});
}

// ---- windows ----------------------------------------------------------------------------

TEST_F(Professionals, WindowsOpenWithTheirCaptions) {
    addProfessional(31, "ALVAREZ");
    // captionOf closes each window after reading its caption.
    EXPECT_EQ(masters_test::captionOf([] { matriz::PROFESIONALES(); }), "Profesionales");
    EXPECT_EQ(masters_test::captionOf(matriz::PAMIESPEC), "ESPECIALIDADES PAMI");

    auto& f = st.file(P);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(P.CODINTERNO, 31);
    ASSERT_EQ(f.get(P.KeyCodigoInterno), 0);
    // Change request on record 31, which is already positioned in the file.
    GlobalRequest = glo::ChangeRecord;
    EXPECT_EQ(masters_test::captionOf(matriz::UPDATEPROFESIONALES), "Modificando Registro");
    // Closing the window without "Aceptar" leaves the response cancelled.
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

TEST_F(Professionals, ListShowsThePamiIconAndItsLegend) {
    addProfessional(31, "ALVAREZ");
    addProfessional(32, "BENITEZ");
    auto& f = st.file(P);
    {
        sh::OpenFiles held{&f};
        f.rec().clear();
        f.rec().set(P.CODINTERNO, 31);
        ASSERT_EQ(f.get(P.KeyCodigoInterno), 0);
        // Only ALVAREZ is marked as presented. BENITEZ keeps TIPOMAT unset.
        f.rec().set(P.TIPOMAT, 1);
        ASSERT_EQ(f.put(), 0);
    }
    bool iconShown = false, noIcon = false, legend = false;
    // No request: the plain list.
    GlobalRequest = 0;
    masters_test::onFirstWindow([] { matriz::PROFESIONALES(); },
                                [&](rt::ProcedureWindow& w) {
                                    auto* view = qobject_cast<sh::browse::BrowseView*>(&w);
                                    ASSERT_TRUE(view);
                                    // The same column as the icons[4] checked in the logic tests.
                                    constexpr int kIconColumn = 4;
                                    iconShown =
                                        !view->list()->item(0, kIconColumn)->icon().isNull();  // ALVAREZ, presented
                                    noIcon = view->list()->item(1, kIconColumn)->icon().isNull();
                                    for (auto* b : w.findChildren<QPushButton*>())
                                        if (b->text() == "Profesional presentado en 'Emulación Pami'")
                                            legend = !b->icon().isNull();
                                    w.close();
                                });
    EXPECT_TRUE(iconShown);
    EXPECT_TRUE(noIcon);
    EXPECT_TRUE(legend);
}

TEST_F(Professionals, FormControlsStandInForTheirEntries) {
    // SEXO 2, LC and TIPOMAT 0 must show as female, LC and an unchecked box. RESERVADO1 has no
    // control, and it must survive the save.
    add(P, [](rt::Record& r) {
        r.set(P.CODINTERNO, 31);
        r.set(P.NOMBRE, "ALVAREZ");
        r.set(P.SEXO, 2);
        r.set(P.TIPODOC, "LC");
        r.set(P.NRODOC, "20111222");
        r.set(P.TIPOMAT, 0);
        r.set(P.RESERVADO1, "guardado");
    });
    auto& f = st.file(P);
    sh::OpenFiles held{&f};
    f.rec().clear();
    f.rec().set(P.CODINTERNO, 31);
    ASSERT_EQ(f.get(P.KeyCodigoInterno), 0);
    GlobalRequest = glo::ChangeRecord;
    bool shownAsStored = false;
    masters_test::onFirstWindow(matriz::UPDATEPROFESIONALES, [&](rt::ProcedureWindow& w) {
        auto* form = qobject_cast<sh::browse::FormView*>(&w);
        ASSERT_TRUE(form);
        QRadioButton *male = nullptr, *female = nullptr;
        // Any radio button not labelled "Masculino" is taken as the female one.
        for (auto* r : w.findChildren<QRadioButton*>()) (r->text() == "Masculino" ? male : female) = r;
        auto* types = w.findChild<QComboBox*>();
        auto* pami = w.findChild<QCheckBox*>();
        ASSERT_TRUE(male && female && types && pami);
        shownAsStored = female->isChecked() && !male->isChecked() && types->currentText() == "LC" && !pami->isChecked();
        male->click();
        const int dni = types->findText("DNI");
        types->setCurrentIndex(dni);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's
        // choice would.
        emit types->activated(dni);
        pami->click();
        // Saving through OK gives RequestCompleted, and male, DNI and the checked box are stored
        // as 1, "DNI" and 1.
        form->okButton()->click();
    });
    EXPECT_TRUE(shownAsStored);
    EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
    EXPECT_EQ(column(P, P.KeyNombre, P.SEXO), Strings{"1"});
    EXPECT_EQ(column(P, P.KeyNombre, P.TIPODOC), Strings{"DNI"});
    EXPECT_EQ(column(P, P.KeyNombre, P.TIPOMAT), Strings{"1"});
    EXPECT_EQ(column(P, P.KeyNombre, P.RESERVADO1), Strings{"guardado"});
}

}  // namespace professionals_test
