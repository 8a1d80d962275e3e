#pragma once
// A record card with a field for every control kind, its form declaration, and a child
// list whose rows the tests script: for the form machinery's tests with and without a
// display.
#include <string>
#include <vector>

#include "code_table.h"

namespace browse_test {

struct Cards : rt::FileDef {
    Cards() : FileDef("Fichas", "FIC") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld SEXO = byteField("SEXO");
    rt::Fld MARCA = stringField("MARCA", 1);
    rt::Fld TIPO = stringField("TIPO", 10);
    rt::Fld CLASE = stringField("CLASE", 1);
    rt::Fld NOTA = stringField("NOTA", 12);
    rt::Fld FOTO = stringField("FOTO", 20);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGO});
};
const Cards& cards();

// What the child list shows and what its buttons did.
struct ChildScript {
    std::vector<std::string> followed;  // the parent's code at each follow, "*" when reread
    std::vector<int> pressed;
    bool addShown = true;
};

class FormControls : public CodeTable {
protected:
    FormControls();
    // The card as stored, by code.
    rt::Record storedCard(int code);

    const Cards& K = cards();
    rt::DataFile& cardFile;
    sh::OpenFiles heldCards;
    sh::browse::FormDecl cardForm;
    ChildScript child;
};

}  // namespace browse_test
