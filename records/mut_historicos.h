#pragma once
// MutHistoricos (MTV): the billing amounts of one coverage during one past validity period,
// one row per coverage and starting day. Only the coverage corrector writes it.
#include "runtime/storage/decl.h"

namespace rec {

struct MutHistoricosFile : rt::FileDef {
    MutHistoricosFile() : FileDef("MutHistoricos", "MTV") {}
    rt::Fld CODIGO = shortField("CODIGO");
    rt::Fld VIGDESDE = dateField("VIGDESDE");
    rt::Fld VIGHASTA = dateField("VIGHASTA");
    rt::Fld NOMBRE = stringField("NOMBRE", 100);
    rt::Fld IMPORTECAPITA = realField("IMPORTECAPITA");
    rt::Fld VALORSESIONH = realField("VALORSESIONH");
    rt::Fld VALORDPCA = realField("VALORDPCA");
    rt::Fld KMVALOR = decimalField("KMVALOR", 7, 2);
    rt::Fld VALORDPA = realField("VALORDPA");
    rt::Fld ADICIONALPROFE = realField("ADICIONALPROFE");
    rt::Fld VALORAGUDA = realField("VALORAGUDA");
    rt::Fld VALORHDVVCE = realField("VALORHDVVCE");
    rt::Fld VALORHDFCVV = realField("VALORHDFCVV");
    rt::Fld VALORHFVVC = realField("VALORHFVVC");
    rt::Fld VALORUFCVV = realField("VALORUFCVV");
    rt::Key KeyMutVigDesde = key("KeyMutVigDesde", {CODIGO, VIGDESDE}, rt::Primary);
};

const MutHistoricosFile& MutHistoricos();

}  // namespace rec
