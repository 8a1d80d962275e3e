// The code tables: numbering, duplicate texts, code changes carried into the records that
// use them, refused deletes, the locators of their lists, the professions' stored order
// and the admission reason's read-only form.
#include <gtest/gtest.h>

#include "masters_support.h"
#include "matriz/masters/code_tables.h"
#include "records/capacitacion.h"
#include "records/centros.h"
#include "records/conductores.h"
#include "records/dependencias.h"
#include "records/estado_civil.h"
#include "records/etiologias.h"
#include "records/motivos_alta.h"
#include "records/pac_relevamientos.h"
#include "records/tipo_doc.h"
#include "records/tipo_profesional.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "shared/files/checkopen.h"
// Qt after the storage headers.
#include "masters_qt.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masters_test {
namespace {

using sh::browse::BrowseDecl;
using sh::browse::BrowseView;
using sh::browse::Button;
using sh::browse::FormDecl;
using sh::browse::FormView;
using sh::browse::ListKey;
namespace ct = matriz::code_tables;

// Adds nothing to MasterWindows. Each test starts with GlobalRequest, GlobalResponse and
// VCRRequest zeroed by the MasterWindows constructor.
class CodeTables : public MasterWindows {};

// ---- the five numbered tables -----------------------------------------------------------

struct Numbered {
    // One row of the table-driven tests: the list and form declarations, the file, its code and
    // text fields, the code key, and whether the change form disables the code entry (field 1).
    const char* name;
    const BrowseDecl& (*list)();
    const FormDecl& (*form)();
    const rt::FileDef* file;
    rt::Fld code;
    rt::Fld text;
    rt::Key codeKey;
    bool codeLockedOnChange;
};

// TipoDoc and EstadoCivil lock the code on change; Capacitacion, Dependencias and Conductores
// leave it open, which TrainingCode relies on.
std::vector<Numbered> numberedTables() {
    const auto& TIP1 = rec::TipoDoc();
    const auto& EST = rec::EstadoCivil();
    const auto& CAP = rec::Capacitacion();
    const auto& DEP = rec::Dependencias();
    const auto& CON = rec::Conductores();
    return {
        {"TipoDoc", ct::tiposDocumentosList, ct::tiposDocumentosForm, &TIP1, TIP1.CODIGO, TIP1.DOCUMENTO,
         TIP1.KeyCodigo, true},
        {"EstadoCivil", ct::estadoCivilList, ct::estadoCivilForm, &EST, EST.CODIGO, EST.ESTADO, EST.KeyCodigo, true},
        {"Capacitacion", ct::capacitacionLaboralList, ct::capacitacionLaboralForm, &CAP, CAP.CODIGO, CAP.DESCRIPCION,
         CAP.KeyCodigo, false},
        {"Dependencias", ct::dependenciasList, ct::dependenciasForm, &DEP, DEP.CODIGO, DEP.DEPENDENCIA, DEP.KeyCodigo,
         false},
        {"Conductores", ct::conductoresList, ct::conductoresForm, &CON, CON.CODIGO, CON.DESCRIPCION, CON.KeyCodigo,
         false},
    };
}

TEST_F(CodeTables, InsertsAreNumberedFromOneWhateverTheTextsOrder) {
    for (const Numbered& t : numberedTables()) {
        SCOPED_TRACE(t.name);
        // scripted() reuses one working copy per fixture. Each table's list is released at the end
        // of its iteration, before the next call overwrites that copy.
        auto b = open(scripted(t.list(), t.form()));
        ASSERT_TRUE(b->rows().empty());
        std::vector<long long> codesAtOpening;
        // "Zeta" goes in before "Alfa", so codes follow the order of insertion, not the order of
        // the texts.
        for (const char* text : {"Zeta", "Alfa"}) {
            nextForm([&, text](FormSession& s) {
                // The code is read when the form opens: 1 for the first insert, 2 for the second.
                codesAtOpening.push_back(s.record().getLong(t.code));
                s.record().set(t.text, text);
                s.ok();
            });
            b->press(Button::Insert);
        }
        EXPECT_EQ(codesAtOpening, (std::vector<long long>{1, 2}));
        // Read by the code key: Zeta has 1, Alfa has 2.
        EXPECT_EQ(column(*t.file, t.codeKey, t.text), (Strings{"Zeta", "Alfa"}));
        // Listed in text order, the saved record highlighted.
        EXPECT_EQ(shown(*b, t.text), (Strings{"Alfa", "Zeta"}));
        EXPECT_EQ(highlighted(*b, t.text), "Alfa");

        // Changing a record: the code entry is open to change where the table allows it.
        bool changing = false;
        nextForm([&](FormSession& s) {
            changing = true;
            EXPECT_EQ(s.logic().caption(), "Modificando Registro");
            // Field 1 is the code entry and field 0 the text entry, the one that gets focus after
            // a duplicate text.
            EXPECT_EQ(s.logic().fieldEnabled(1), !t.codeLockedOnChange);
            EXPECT_TRUE(s.logic().fieldEnabled(0));
            s.record().set(t.text, "Beta");
            s.cancel();  // leaves without asking
        });
        b->press(Button::Change);
        EXPECT_TRUE(changing);
        EXPECT_TRUE(titles().empty());
        // Nothing was asked and both texts are unchanged, so "Beta" was never written.
        EXPECT_EQ(column(*t.file, t.codeKey, t.text), (Strings{"Zeta", "Alfa"}));
    }
}

TEST_F(CodeTables, CivilStateTakenByAnotherIsRefusedOnInsertAndOnChange) {
    const auto& EST = rec::EstadoCivil();
    add(EST, [&](rt::Record& r) { r.set(EST.CODIGO, 1), r.set(EST.ESTADO, "Casado"); });
    add(EST, [&](rt::Record& r) { r.set(EST.CODIGO, 2), r.set(EST.ESTADO, "Soltero"); });
    auto b = open(scripted(ct::estadoCivilList(), ct::estadoCivilForm()));

    // Insert: the numbered record is there with code 3 until the user gives up.
    nextForm([&](FormSession& s) {
        // "Casado" already belongs to code 1, so the save is refused on the text key while the
        // form stays open.
        s.record().set(EST.ESTADO, "Casado");
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        ASSERT_FALSE(st.messages().shown().empty());
        EXPECT_EQ(st.messages().last().title, "Error de duplicación de clave");
        EXPECT_NE(st.messages().last().text.find("EST:KeyEstado"), std::string::npos);
        EXPECT_EQ(s.logic().takeFocus(), 0);  // the text entry
        // The numbered record 3 is already in the file while the user is still in the form.
        EXPECT_EQ(column(EST, EST.KeyCodigo, EST.CODIGO), (Strings{"1", "2", "3"}));
        // A code typed over the new one that another state has: the code key is named.
        s.record().set(EST.CODIGO, 2);
        s.record().set(EST.ESTADO, "Viudo");
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        EXPECT_NE(st.messages().last().text.find("EST:KeyCodigo"), std::string::npos);
        // After the cancel, only Casado and Soltero remain, so record 3 is not kept.
        s.cancel();
    });
    b->press(Button::Insert);
    EXPECT_EQ(column(EST, EST.KeyCodigo, EST.ESTADO), (Strings{"Casado", "Soltero"}));

    // Change: the write through the link rule fails and the form asks whether to retry.
    b->rowChosen(2);
    // By text the rows are Casado, Soltero, so row 2 is Soltero.
    ASSERT_EQ(highlighted(*b, EST.ESTADO), "Soltero");
    const std::size_t before = st.messages().shown().size();
    st.messages().answer(rt::ButtonOk);  // the rule's own report of the duplicate
    st.messages().answer(rt::ButtonNo);  // warning 16: do not try again
    nextForm([&](FormSession& s) {
        s.record().set(EST.ESTADO, "Casado");
        s.ok();
        EXPECT_TRUE(s.windowClosed());
    });
    b->press(Button::Change);
    // Two messages follow the press: the rule's report of the duplicate, then the question whether
    // to try again.
    ASSERT_EQ(st.messages().shown().size(), before + 2);
    EXPECT_EQ(st.messages().shown()[before].title, "Error en actualización");
    EXPECT_EQ(st.messages().last().title, "Error Actualizando registro");
    EXPECT_EQ(column(EST, EST.KeyCodigo, EST.ESTADO), (Strings{"Casado", "Soltero"}));
    // Soltero is still highlighted and keeps its text.
    EXPECT_EQ(highlighted(*b, EST.ESTADO), "Soltero");
}

// Trainings 1 "Oficio" and 3 "Técnico"; surveys using 3, 1 and 3; then "Técnico" changed to 7.
class TrainingCode : public CodeTables {
protected:
    // Two trainings, codes 1 and 3, and three surveys under mutual 27 using codes 3, 1 and 3.
    void SetUp() override {
        add(CAP, [&](rt::Record& r) { r.set(CAP.CODIGO, 1), r.set(CAP.DESCRIPCION, "Oficio"); });
        add(CAP, [&](rt::Record& r) { r.set(CAP.CODIGO, 3), r.set(CAP.DESCRIPCION, "Técnico"); });
        for (int code : {3, 1, 3})
            add(PAC2, [&](rt::Record& r) {
                // Affiliate numbers come from the code: 3 gives 300 and 1 gives 100.
                r.set(PAC2.CODIGOMUTUAL, 27), r.set(PAC2.NROAFILIADO, code * 100), r.set(PAC2.CAPACITACION, code);
            });
    }
    // Locates "Técnico" by typing in the locator entry, then scripts its change form to type the
    // new code and save.
    void changeTo(int code) {
        auto b = open(scripted(ct::capacitacionLaboralList(), ct::capacitacionLaboralForm()));
        b->locatorEntryAccepted("Técnico");
        ASSERT_EQ(highlighted(*b, CAP.DESCRIPCION), "Técnico");
        nextForm([&](FormSession& s) {
            EXPECT_TRUE(s.logic().fieldEnabled(1));  // the code can be changed here
            s.record().set(CAP.CODIGO, code);
            s.ok();
        });
        b->press(Button::Change);
    }
    Strings surveys() {
        return column(PAC2, PAC2.KeyMutualAfiliado, PAC2.CAPACITACION);
    }  // by affiliate: 100, 300, 300

    const rec::CapacitacionFile& CAP = rec::Capacitacion();
    const rec::PacRelevamientosFile& PAC2 = rec::PacRelevamientos();
};

TEST_F(TrainingCode, NewCodeIsCarriedIntoTheSurveys) {
    changeTo(7);
    EXPECT_EQ(column(CAP, CAP.KeyCodigo, CAP.CODIGO), (Strings{"1", "7"}));
    // Code 1 stays; both surveys that used 3 now use 7.
    EXPECT_EQ(surveys(), (Strings{"1", "7", "7"}));
    EXPECT_TRUE(titles().empty());
}

TEST_F(TrainingCode, SurveyThatCannotBeWrittenLeavesEverythingAsItWas) {
    // A failing write is set up on the survey file before the change; the two answers below are
    // taken in order by the two questions.
    st.storage().failWrite("PacRelevamientos", 2, rt::FileSystemError);
    st.messages().answer(rt::ButtonOk);  // what the rule reports
    st.messages().answer(rt::ButtonNo);  // warning 16: do not try again
    changeTo(7);
    EXPECT_EQ(titles().back(), "Error Actualizando registro");
    EXPECT_EQ(column(CAP, CAP.KeyCodigo, CAP.CODIGO), (Strings{"1", "3"}));
    // Both files still hold code 3, so no part of the code change remains after the failure.
    EXPECT_EQ(surveys(), (Strings{"1", "3", "3"}));
}

TEST_F(CodeTables, AssociationStillNamedByACentreIsNotDeleted) {
    const auto& CON = rec::Conductores();
    const auto& CEN = rec::Centros();
    add(CON, [&](rt::Record& r) { r.set(CON.CODIGO, 4), r.set(CON.DESCRIPCION, "Asociación del Norte"); });
    // Centre 120 names association 4, the only association stored.
    add(CEN, [&](rt::Record& r) { r.set(CEN.CODIGOCENTRO, 120), r.set(CEN.CONDUCTOR, 4); });
    auto b = open(scripted(ct::conductoresList(), ct::conductoresForm()));
    st.messages().answer(rt::ButtonOk);  // warning 32: yes, delete it
    // Deletes the highlighted row, the only one in the list.
    b->press(Button::Delete);
    // The rule named the centres; the form offered to try again and was told no.
    EXPECT_EQ(titles(), (Strings{"Confirmar borrado", "Error de integridad referencial (Eliminación)",
                                 "Error Actualizando registro"}));
    ASSERT_EQ(st.messages().shown().size(), 3u);
    // The referential-integrity message names the Centros file.
    EXPECT_NE(st.messages().shown()[1].text.find("Centros"), std::string::npos);
    EXPECT_EQ(column(CON, CON.KeyCodigo, CON.DESCRIPCION), Strings{"Asociación del Norte"});
    // The centre still refers to association 4.
    EXPECT_EQ(column(CEN, CEN.KeyCodigo, CEN.CONDUCTOR), Strings{"4"});
    EXPECT_EQ(shown(*b, CON.DESCRIPCION), Strings{"Asociación del Norte"});
}

// ---- locators ---------------------------------------------------------------------------

TEST_F(CodeTables, CivilStatesStepThroughTheirFirstLetter) {
    const auto& EST = rec::EstadoCivil();
    int code = 0;
    for (const char* s : {"Casado", "Divorciado", "Separado", "Soltero", "Viudo"})
        add(EST, [&](rt::Record& r) { r.set(EST.CODIGO, ++code), r.set(EST.ESTADO, s); });
    auto b = open(scripted(ct::estadoCivilList(), ct::estadoCivilForm()));
    // Row 3 of Casado, Divorciado, Separado, Soltero, Viudo is Separado.
    b->rowChosen(3);
    ASSERT_EQ(highlighted(*b, EST.ESTADO), "Separado");
    // The lowercase "s" still matches. With Separado highlighted it moves to the next state
    // starting with S, Soltero.
    b->key(ListKey::Character, "s");
    EXPECT_EQ(highlighted(*b, EST.ESTADO), "Soltero");
    // A letter the highlighted state does not begin with locates on it.
    b->key(ListKey::Character, "D");
    EXPECT_EQ(highlighted(*b, EST.ESTADO), "Divorciado");
}

TEST_F(CodeTables, EtiologiesLocateOnTheTypedLettersAsTheFirstRow) {
    const auto& ETI = rec::Etiologias();
    int code = 0;
    for (const char* n : {"Alport", "Amiloidosis", "Cistinosis", "Dent", "Diabetes tipo 1", "Diabetes tipo 2",
                          "Glomerulonefritis", "Hipertensión", "Lupus", "Mieloma", "Poliquistosis", "Vasculitis"})
        add(ETI, [&](rt::Record& r) { r.set(ETI.CODIGO, ++code), r.set(ETI.NOMBRE, n); });
    // Opened to select, with a page of 5 rows.
    auto b = open(ct::etiologiasList(), glo::SelectRecord, 5);
    struct Step {
        const char* letter;
        const char* first;
    } steps[] = {{"d", "Dent"}, {"i", "Diabetes tipo 1"}, {"a", "Diabetes tipo 1"}};
    for (const Step& s : steps) {
        b->key(ListKey::Character, s.letter);
        EXPECT_EQ(b->current(), 1) << s.letter;
        EXPECT_EQ(highlighted(*b, ETI.NOMBRE), s.first) << s.letter;
    }
    EXPECT_EQ(b->locatorText(), "dia");
    // The page of five starts at the located row.
    EXPECT_EQ(shown(*b, ETI.NOMBRE),
              (Strings{"Diabetes tipo 1", "Diabetes tipo 2", "Glomerulonefritis", "Hipertensión", "Lupus"}));
}

// ---- professions in stored order --------------------------------------------------------

TEST_F(CodeTables, ProfessionsListStartsAtTheOneTheCallerReadLast) {
    const auto& TIP = rec::TipoProfesional();
    // Stored in code order 5, 1, 3, 2, not in code or name order.
    const std::pair<int, const char*> stored[] = {
        {5, "Psicólogo"}, {1, "Médico"}, {3, "Nutricionista"}, {2, "Enfermero"}};
    for (const auto& [code, text] : stored)
        add(TIP, [&](rt::Record& r) { r.set(TIP.CODIGO, code), r.set(TIP.DESCRIP, text); });
    struct Case {
        const char* name;
        int readFirst;  // the code the caller read by the code key; 0: none
        long request;
        Strings page;
        const char* highlighted;
    } cases[] = {
        {"lookup after a read", 3, glo::SelectRecord, {"Nutricionista", "Enfermero"}, "Nutricionista"},
        {"lookup without a read", 0, glo::SelectRecord, {"Psicólogo", "Médico"}, "Psicólogo"},
        {"browsing", 3, 0, {"Psicólogo", "Médico"}, "Psicólogo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::DataFile& f = st.file(TIP);
        sh::OpenFiles held{&f};  // a fresh opening has no current record
        f.rec().clear();
        // Reading code 3 by the code key leaves Nutricionista as the file's current record before
        // the list opens.
        if (c.readFirst) {
            f.rec().set(TIP.CODIGO, c.readFirst);
            ASSERT_EQ(f.get(TIP.KeyCodigo), 0);
        }
        // With a page of 2, a lookup after a read starts at Nutricionista and shows the next
        // stored record, Enfermero. Without a read, or when browsing, the list starts at the first
        // stored record.
        auto b = open(ct::tipoProfesionList(), c.request, 2);
        EXPECT_EQ(shown(*b, TIP.DESCRIP), c.page);
        EXPECT_EQ(highlighted(*b, TIP.DESCRIP), c.highlighted);
        // A double-click picks only in a lookup.
        b->key(ListKey::DoubleClick);
        // Only the SelectRecord cases close on the double-click.
        EXPECT_EQ(b->closing(), c.request == glo::SelectRecord);
        b.reset();
        if (c.request == glo::SelectRecord) {
            EXPECT_EQ(GlobalResponse, glo::RequestCompleted);
            // After the pick, the file's current record is the highlighted profession.
            EXPECT_EQ(f.rec().getString(TIP.DESCRIP), c.highlighted);
        }
    }
}

// ---- the admission reason's form --------------------------------------------------------

TEST_F(CodeTables, AdmissionReasonFormRefusesEveryChangeAndWritesNothing) {
    const auto& MOT1 = rec::MotivosAlta();
    add(MOT1, [&](rt::Record& r) { r.set(MOT1.CODIGO, 11), r.set(MOT1.MOTIVO, "Ingreso a diálisis crónica"); });
    rt::DataFile& f = st.file(MOT1);
    sh::OpenFiles held{&f};
    struct Case {
        long request;
        const char* verb;  // in warning 19, 20 or 21
    } cases[] = {{glo::InsertRecord, "agregar"}, {glo::ChangeRecord, "cambiar"}, {glo::DeleteRecord, "borrar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        f.rec().set(MOT1.MOTIVO, "Ingreso a diálisis crónica");
        // Positions the file on the reason by its text before each case, so the form opens over a
        // current record.
        ASSERT_EQ(f.get(MOT1.KeyMotivo), 0);
        const std::size_t before = st.messages().shown().size();
        GlobalRequest = c.request;
        {
            FormSession s(ct::motivoForm());
            EXPECT_TRUE(s.windowOpened());  // the refusal shows over the opened window
            EXPECT_TRUE(s.windowClosed());
        }
        // Each refused request reports RequestCancelled and shows exactly one message titled
        // "Requerimiento inválido" with its verb.
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
        ASSERT_EQ(st.messages().shown().size(), before + 1);
        EXPECT_EQ(st.messages().last().title, "Requerimiento inválido");
        EXPECT_NE(st.messages().last().text.find(c.verb), std::string::npos);
    }

    // Shown: "Aceptar" leaves it open, only "Cancelar" closes it.
    GlobalRequest = 0;
    {
        // With request 0 the form only shows the record: OK keeps it open and writes nothing, and
        // Cancel closes it.
        FormSession s(ct::motivoForm());
        EXPECT_EQ(s.logic().caption(), "Update Records...");
        s.record().set(MOT1.MOTIVO, "Otro texto");
        s.ok();
        EXPECT_FALSE(s.windowClosed());
        s.cancel();
        EXPECT_TRUE(s.windowClosed());
    }
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    // The stored text is still the original; "Otro texto" was never written.
    EXPECT_EQ(column(MOT1, MOT1.KeyMotivo, MOT1.MOTIVO), Strings{"Ingreso a diálisis crónica"});
}

// ---- the windows, offscreen -------------------------------------------------------------

class CodeTableWindows : public CodeTables {
protected:
    // No records are added; the windows open over empty files unless a test adds some.
    void SetUp() override { application(); }
};

// Only labels visible within `w` count, so a hidden prompt does not match.
bool showsLabel(QWidget& w, const QString& text) {
    for (auto* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w) && l->text() == text) return true;
    return false;
}

TEST_F(CodeTableWindows, EveryListOpensWithItsCaptionColumnsAndButtons) {
    struct Case {
        void (*procedure)();
        const char* caption;
        QStringList headings;
        bool abm;
        const char* prompt;  // of the locator entry; none when empty
    } cases[] = {
        {matriz::TIPOSDOCUMENTOS, "Tipos de Documento", {"Cod.", "Tipo"}, true, "Tipo de Documento:"},
        {matriz::ESTADOCIVIL, "Estados Civiles", {"Cod", "Estado"}, true, ""},
        {matriz::CAPACITACIONLABORAL, "Capacitación Laboral", {"Cod.", "Descripcion"}, true, "Capacitación:"},
        {matriz::DEPENDENCIAS, "Dependencias", {"Codigo", "Dependencia"}, true, "Dependencia:"},
        {matriz::CONDUCTORES, "Conductores", {"Cod.", "Conductor"}, true, "Conductor:"},
        {matriz::MOTIVOSALTA, "Motivos de Alta", {"Cod.", "Motivo"}, false, "Motivo Alta:"},
        {matriz::MOTIVOSREINGRESO, "Motivos Re-Ingreso", {"Cod.", "Motivo"}, false, "Motivo:"},
        {matriz::MOTIVOSEGRESOS, "Motivos de Egreso", {"Cod.", "Motivo"}, false, ""},
        {matriz::ETIOLOGIAS, "Etiologías", {"Descripción", ""}, false, ""},
        {matriz::TIPOPROFESION, "Profesiones", {"Cod.", "Descripción", "Abreviado"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        bool seen = false;
        whenOpen<BrowseView>([&](BrowseView& v) {
            seen = true;
            EXPECT_EQ(v.windowTitle(), c.caption);
            EXPECT_EQ(headings(v.list()), c.headings);
            EXPECT_EQ(v.button(Button::Insert)->isVisibleTo(&v), c.abm);
            EXPECT_EQ(v.button(Button::Delete)->isVisibleTo(&v), c.abm);
            EXPECT_TRUE(v.button(Button::Select)->isVisibleTo(&v));  // called to pick
            // An empty prompt means the list has no locator entry.
            const bool entry = *c.prompt != 0;
            EXPECT_EQ(v.locatorEntry()->isVisibleTo(&v), entry);
            if (entry) {
                EXPECT_TRUE(showsLabel(v, c.prompt));
            }
            v.button(Button::Exit)->click();
        });
        // SelectRecord makes each list show Select; leaving with Exit reports RequestCancelled.
        GlobalRequest = glo::SelectRecord;
        c.procedure();
        EXPECT_TRUE(seen);
        EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
    }
}

TEST_F(CodeTableWindows, DocumentTypeFormNumbersTheInsertAndTakesFiveCharacters) {
    const auto& TIP1 = rec::TipoDoc();
    whenOpen<FormView>([](FormView& f) {
        EXPECT_EQ(f.windowTitle(), "Agregando Registro");
        // Entry 1 is the code; it is numbered 1 because the table is empty.
        EXPECT_EQ(f.entry(1)->text(), "1");
        EXPECT_TRUE(showsLabel(f, "(Abreviatura)"));
        f.entry(0)->setText("PASAPORTE");
        // The entry keeps only the first five characters of what is typed.
        EXPECT_EQ(f.entry(0)->text(), "PASAP");
        f.okButton()->click();
    });
    whenOpen<BrowseView>([](BrowseView& v) {
        // Insert opens the form handled above; after its OK the list holds one row.
        v.button(Button::Insert)->click();
        ASSERT_EQ(v.list()->rowCount(), 1);
        EXPECT_EQ(v.list()->item(0, 1)->text().trimmed(), "PASAP");
        v.button(Button::Exit)->click();
    });
    matriz::TIPOSDOCUMENTOS();
    EXPECT_EQ(column(TIP1, TIP1.KeyCodigo, TIP1.DOCUMENTO), Strings{"PASAP"});
}

TEST_F(CodeTableWindows, AdmissionReasonFormShowsTheRecordUntilCancelled) {
    const auto& MOT1 = rec::MotivosAlta();
    add(MOT1, [&](rt::Record& r) { r.set(MOT1.CODIGO, 11), r.set(MOT1.MOTIVO, "Reingreso"); });
    rt::DataFile& f = st.file(MOT1);
    sh::OpenFiles held{&f};
    f.rec().set(MOT1.MOTIVO, "Reingreso");
    // Positions the file on the stored reason, the record the form shows.
    ASSERT_EQ(f.get(MOT1.KeyMotivo), 0);
    bool stayedOpen = false;
    whenOpen<FormView>([&](FormView& w) {
        EXPECT_EQ(w.windowTitle(), "Update Records...");
        EXPECT_EQ(w.entry(0)->text(), "Reingreso");
        EXPECT_EQ(w.entry(1)->toolTip(), "Codigo de Alta emitido en ZELTA");
        w.okButton()->click();
        // Checked right after OK, so Cancel can still close the window.
        stayedOpen = !w.hasClosed();
        w.cancelButton()->click();
    });
    GlobalRequest = 0;
    matriz::UPDATEMOTIVO();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(GlobalResponse, glo::RequestCancelled);
}

}  // namespace
}  // namespace masters_test
