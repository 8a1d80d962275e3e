#pragma once
// HISTOREANDO: the notice that information is being moved into history; it closes by
// itself after three seconds or at a click, and leaves the answer at cancelled.
namespace matriz::transfer {

inline constexpr const char* kHistoriandoText = "HISTORIANDO INFORMACIÓN";

void HISTOREANDO();

}  // namespace matriz::transfer
