#include "records/ayuda_cuerpo.h"

namespace rec {

const AyudaCuerpoFile& AyudaCuerpo() {
    static const AyudaCuerpoFile file;
    return file;
}

}  // namespace rec
