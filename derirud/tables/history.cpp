// The coverages' amounts of earlier validity periods, written after the coverage routines.
#include <string>

#include "derirud/tables/routines.h"
#include "records/mut_historicos.h"
#include "runtime/values/date.h"

namespace dr {

namespace {

// Builds one period for a code and name, with its amounts and both failure messages. `dotsApart`
// changes only how the update message ends.
HistoryRow period(short code, std::string label, long from, std::string name, std::vector<Write> amounts,
                  bool dotsApart = true) {
    HistoryRow row;
    row.code = code;
    row.from = from;
    // Every period made here ends on this same day, whatever its `from`.
    row.to = rt::date(2024, 2, 29);
    row.name = std::move(name);
    row.amounts = std::move(amounts);
    row.addFailed = "Error al AGREGAR REGISTRO EN HISTORICOS - COBERTURA " + label + " ... ";
    // With dotsApart the update message ends " ... ", and without it "... ". Example: label "7310"
    // gives "...COBERTURA 7310... ". The add message keeps the spaced form either way.
    row.updateFailed =
        "Error al ACTUALIZAR REGISTRO EN HISTORICOS - COBERTURA " + label + (dotsApart ? " ... " : "... ");
    // The label is moved only after both messages have used it; moving it earlier would build them
    // from an emptied label.
    row.label = std::move(label);
    return row;
}

}  // namespace

// This builds eleven periods. The three Salta codes start at `january` and the rest at `february`.
// 5701 and 5704 share the msp amounts, and the six chamber periods pass dotsApart false. 7304 and
// 7326 carry their names in the label, so their messages read "COBERTURA 7304 - AVALIAN ... ".
std::vector<HistoryRow> HISTORICOS() {
    const auto& H = rec::MutHistoricos();
    const long january = rt::date(2024, 1, 1);
    const long february = rt::date(2024, 2, 1);
    const std::vector<Write> msp = {
        {H.IMPORTECAPITA, "1207484.08"}, {H.VALORSESIONH, "92833.05"}, {H.VALORDPCA, "1352838.91"},
        {H.KMVALOR, "252.44"},           {H.VALORDPA, "1623406.68"},   {H.ADICIONALPROFE, "5098.27"},
        {H.VALORAGUDA, "115032.99"},     {H.VALORHDVVCE, "115032.99"}, {H.VALORHDFCVV, "166219.46"},
        {H.VALORHFVVC, "156843.00"},     {H.VALORUFCVV, "156838.10"}};
    std::vector<Write> ips = msp;
    // ips is msp without VALORHDFCVV, which leaves ten amounts instead of eleven.
    std::erase_if(ips, [&](const Write& w) { return w.field == H.VALORHDFCVV; });
    // The Rosario chambers' amounts; those of Santa Fe add the module.
    const std::vector<Write> rosario = {{H.VALORSESIONH, "130000.00"},
                                        {H.VALORAGUDA, "145000.00"},
                                        {H.VALORHDFCVV, "150000.00"},
                                        {H.VALORDPCA, "1700000.00"},
                                        {H.VALORDPA, "1900000.00"}};
    std::vector<Write> santaFe = rosario;
    // Santa Fe's list is Rosario's five amounts with IMPORTECAPITA put first, six in all.
    santaFe.insert(santaFe.begin(), {H.IMPORTECAPITA, "1690000.00"});
    return {
        period(5701, "5701", january, "MSP - SALTA", msp),
        period(5702, "5702", january, "IPS - SALTA", ips),
        period(5704, "5704", january, "INCLUIR SALUD - SALTA", msp),
        period(7304, "7304 - AVALIAN", february, "AVALIAN",
               {{H.VALORSESIONH, "130000.00"},
                {H.VALORAGUDA, "159000.00"},
                {H.VALORDPCA, "1950000.00"},
                {H.VALORDPA, "2100000.00"},
                {H.VALORHDFCVV, "156000.00"},
                {H.KMVALOR, "650.00"}}),
        period(7310, "7310", february, "CAJA FORENSE 2DA CIRCUNSCRIPCIÓN ROSARIO", rosario, false),
        period(7311, "7311", february, "CAJA DE INGENIEROS 2DA CIRCUNSCRIPCIÓN ROSARIO", rosario, false),
        period(7312, "7312", february, "CIENCIAS ECONÓMICAS 2DA CIRCUNSCRIPCIÓN ROSARIO", rosario, false),
        period(7320, "7320", february, "CAJA FORENSE 1ERA CIRCUNSCRIPCIÓN SANTA FE", santaFe, false),
        period(7321, "7321", february, "CAJA DE INGENIEROS 1º CIRCUNSCRIPCIÓN", santaFe, false),
        period(7322, "7322", february, "CIENCIAS ECONOMICAS 1º CIRCUNSCRIPCIÓN", santaFe, false),
        period(7326, "7326 - OMINT", february, "OMINT", {{H.VALORSESIONH, "130000.00"}, {H.VALORAGUDA, "141575.34"}}),
    };
}

}  // namespace dr
