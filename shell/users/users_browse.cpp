#include "companions/global/logon.h"
#include "records/users.h"
#include "shared/browse/procedures.h"
#include "shell/users/users.h"

namespace sh {

namespace {

constexpr short kUsersDoor = 1;

browse::BrowseDecl makeUsersBrowse() {
    using namespace browse;
    const auto& U = rec::User_();
    BrowseDecl d;
    d.file = &U;
    d.caption = "Usuarios";
    d.shape = Shape::Abm;
    // Never called to pick a user: the select button has no caption and stays hidden.
    d.hasSelectButton = true;
    d.orders = {Order{}};  // the order the users are stored in
    d.columns = {
        Column{
            .header = "Nro.", .field = U.NO, .picture = "@n4", .width = 20, .align = Align::Center, .group = "Usuario"},
        Column{.header = "Nombre", .field = U.LNAME, .picture = "@s25", .width = 100, .group = "Usuario"},
    };
    d.labels = Labels{"Agregar", "Cambiar", "Borrrar", "", "Salir"};
    d.statusText = "Browsing Records";
    d.otherFiles = {&rec::Access_()};
    d.form = UPDATEUSUARIOS;
    d.rights = [](long request) { return ChkPass_(kUsersDoor, static_cast<std::uint8_t>(request)) != 0; };
    return d;
}

}  // namespace

const browse::BrowseDecl& users::list() {
    static const browse::BrowseDecl decl = makeUsersBrowse();
    return decl;
}

void BROWSEUSUARIOS() { browse::runBrowse(users::list()); }

}  // namespace sh
