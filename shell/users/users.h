#pragma once
// The users and their rights: the list of the menu item "2. Usuarios" and its form. The
// list asks ChkPass_ for door 1 before each change; a refusal leaves it as it was.
#include "shared/browse/declaration.h"

namespace sh {

// BROWSEUSUARIOS: the users in the order they are stored.
void BROWSEUSUARIOS();
// UPDATEUSUARIOS: called by the list with GlobalRequest 1, 2 or 3; answers GlobalResponse
// 1 when the user was saved or deleted, else 2.
void UPDATEUSUARIOS();

namespace users {
// The list's declaration; its form is UPDATEUSUARIOS.
const browse::BrowseDecl& list();
}  // namespace users

}  // namespace sh
