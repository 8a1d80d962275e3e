/*
 * Builds the card form the control tests share, over the Cards file: one field for each control
 * kind, spread over the tabs "Datos" and "Otros", then a heading line, a relabel button and a
 * child list. The child list's rows are fixed, and each follow and button press is recorded into
 * the fixture's ChildScript `child` for the tests to read back. storedCard reads a card back by
 * its code once a form has stored it.
 */
#include "form_controls.h"

#include "shared/browse/form_logic.h"

namespace browse_test {

using namespace sh::browse;

// Built on the first call and shared afterwards, so every form declaration and record sees the
// same field handles.
const Cards& cards() {
    static const Cards c;
    return c;
}

namespace {
// Serves two fixed rows, starts with row 1 current, and writes each follow and press into the
// fixture's script. Button 0 ("Agregar") reports visible only while addShown is true.
class ScriptedRows : public ChildRows {
public:
    explicit ScriptedRows(ChildScript& s) : s_(s) {}
    void follow(const rt::Record& parent, bool reread) override {
        // A reread is logged as "*", so a test can tell it from a follow to a new parent code.
        s_.followed.push_back(reread ? "*" : parent.getString(cards().CODIGO));
    }
    std::vector<std::vector<std::string>> cells() const override { return {{"uno", "1"}, {"dos", "2"}}; }
    int current() const override { return current_; }
    void choose(int row) override { current_ = row; }
    bool buttonVisible(int b) const override { return b != 0 || s_.addShown; }
    void press(int b, FormLogic&) override { s_.pressed.push_back(b); }

private:
    ChildScript& s_;
    int current_ = 1;
};
}  // namespace

// cardFile is declared before heldCards, so it is already opened when heldCards takes its address.
FormControls::FormControls() : cardFile(st.file(cards())), heldCards{&cardFile} {
    const Cards& k = cards();
    cardForm.file = &k;
    // The codes file is listed here because the Tipo drop list reads its choices from it.
    cardForm.otherFiles = {&codes()};
    FormField code{"Codigo:", k.CODIGO, "@n3"};
    code.tab = "Datos";
    FormField sex{"Sexo", k.SEXO, "@n1"};
    sex.control = Control::Radios;
    sex.choices = {{"Masculino", "1"}, {"Femenino", "2"}};
    sex.box = "Persona";
    sex.tab = "Datos";
    FormField mark{"", k.MARCA, "@s1"};
    mark.control = Control::Check;
    mark.text = "Marcada";
    mark.on = "S";
    mark.off = "N";
    mark.box = "Persona";
    mark.tab = "Datos";
    FormField type{"Tipo", k.TIPO, "@s10"};
    type.control = Control::DropList;
    type.choicesFrom = FileChoices{&codes(), codes().KeyCodigo, codes().TEXTO, true};
    type.tab = "Datos";
    FormField kind{"Clase", k.CLASE, "@s1"};
    kind.control = Control::DropList;
    kind.choices = {{"Alta", "A"}, {"Baja", "B"}};
    kind.tab = "Otros";
    FormField note{"Nota", k.NOTA, "@s12"};
    note.control = Control::Memo;
    note.tab = "Otros";
    FormField photo{"Foto", k.FOTO, "@s20"};
    photo.control = Control::Picture;
    photo.tab = "Otros";
    // A heading line above the tabs, and a button that relabels the code.
    FormField heading;
    heading.control = Control::Text;
    heading.textIf = [](const FormLogic& f) {
        return f.record().getString(cards().CODIGO) + " - " + f.record().getString(cards().TIPO);
    };
    FormField relabel;
    relabel.control = Control::Button;
    relabel.text = "Renombrar";
    relabel.accepted = [](FormLogic& f) { f.setPrompt(cards().CODIGO, "Número:"); };
    FormField rows;
    rows.control = Control::ChildList;
    // The factory captures this, so each list it makes records into this fixture's `child`.
    rows.childList = ChildList{"Renglones", {"Nombre", "Nro"}, {10, 4}, {"Agregar", "Cambiar", "Borrar"}, [this] {
                                   return std::make_unique<ScriptedRows>(child);
                               }};
    // The order fixes the indices the tests use: NOTA is 5, the heading 7, the button 8 and the
    // child list last.
    cardForm.fields = {code, sex, mark, type, kind, note, photo, heading, relabel, rows};
    cardForm.tabs = {Tab{"Datos"}, Tab{"Otros"}};
    cardForm.closeQuestion = CloseQuestion::None;
}

// get returning 0 means the key found the card. A failed read fails the test but still returns the
// cursor's record.
rt::Record FormControls::storedCard(int code) {
    rt::FileCursor c(cardFile);
    c.rec().clear();
    c.rec().set(K.CODIGO, code);
    EXPECT_EQ(c.get(K.KeyCodigo), 0);
    return c.rec();
}

}  // namespace browse_test
