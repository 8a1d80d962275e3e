#pragma once
// DOCUMINISTERIO: the documents a provincial ministry agreement asks with each invoice,
// a static window of six tabs.
namespace matriz {

void DOCUMINISTERIO();

}  // namespace matriz
