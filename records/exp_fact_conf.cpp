#include "records/exp_fact_conf.h"

namespace rec {

const EXPFactConfFile& EXPFactConf() {
    static const EXPFactConfFile file;
    return file;
}

}  // namespace rec
