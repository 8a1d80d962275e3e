#include "records/fact_conf.h"

namespace rec {

const FactConfFile& FactConf() {
    static const FactConfFile file;
    return file;
}

}  // namespace rec
