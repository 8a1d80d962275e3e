/*
 * Builds the declarations of the billing window's header and line lists, plus the lookups their
 * rows and messages need. list() wires a shared InvoiceFilter into the header list as both a row
 * test and an index range, so a later apply() or clear() on it changes what the next read shows.
 * lineList() does the same with a shared LineSource whose headerCode is changed from outside.
 * Coverage names and complement initials come from short-lived cursors over Mutuales and the
 * complements alias, cached per read by LookedUp, which the header list empties before each set of
 * rows. lineTotal() sums one header's line amounts in a single range read.
 */
#include "factura/invoices/invoice_lists.h"

#include <map>
#include <memory>

#include "factura/invoices/invoice_texts.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace factura::invoices {

namespace {

using namespace sh::browse;

// Opens the complements file only for this lookup and keys it by NUMERO; the field comes back
// unclipped, and blank when get() reports anything but 0.
std::string complementField(long presentacion, rt::Fld field) {
    const auto& C = rec::AliasComplementos();
    sh::OpenFiles open{&rt::fileOf(C)};
    rt::FileCursor c(rt::fileOf(C));
    c.rec().set(C.NUMERO, presentacion);
    return c.get(C.KeyNumero) == 0 ? c.rec().getString(field) : std::string();
}

// The coverages' names and the complements' initials the rows of one read of the header
// list show, each looked up once: a page holds few of them, many times over.
class LookedUp {
public:
    // Run before each read of rows, so names changed on file show on the next read and the maps
    // never grow past one read's codes.
    void forget() {
        coverages_.clear();
        initials_.clear();
    }
    // try_emplace first stores an empty string, so a code missing from Mutuales is cached as blank
    // and not looked up again. The returned reference stays valid through later insertions into
    // the std::map, until forget().
    const std::string& coverage(long code) {
        auto [it, added] = coverages_.try_emplace(code);
        if (added) it->second = coverageName(code);
        return it->second;
    }
    const std::string& initials(long presentacion) {
        auto [it, added] = initials_.try_emplace(presentacion);
        if (added) it->second = complementField(presentacion, rec::AliasComplementos().SIGLA);
        return it->second;
    }

private:
    std::map<long, std::string> coverages_, initials_;
};

// Colours a header row by its presentation: 90 and 91 get presentationColour()'s two colours, any
// other none.
std::function<std::string(const rt::Record&)> presentationColumnColour() {
    return [](const rt::Record& r) { return presentationColour(long(r.getLong(rec::FactCab().PRESENTACION))); };
}

}  // namespace

std::string coverageName(long coverage) {
    const auto& M = rec::Mutuales();
    sh::OpenFiles open{&rt::fileOf(M)};
    rt::FileCursor c(rt::fileOf(M));
    c.rec().set(M.CODIGO, coverage);
    // Blank when the code is not found; otherwise the name is clipped.
    return c.get(M.KeyCodigoMutual) == 0 ? std::string(rt::clip(c.rec().getString(M.NOMBRE))) : std::string();
}

std::string presentationName(long presentacion) {
    // Presentations 90 and 91 are never looked up in the complements; invoice_texts gives the same
    // two codes fixed labels and colours.
    if (presentacion == 90) return "AGUDOS";
    if (presentacion == 91) return "CONSULTAS MÉDICAS";
    return std::string(rt::clip(complementField(presentacion, rec::AliasComplementos().NOMBRE)));
}

double lineTotal(long code) {
    const auto& A = rec::AliasFacCue();
    rt::DataFile& file = rt::fileOf(A);
    sh::OpenFiles open{&file};
    (void)file.send("QUICKSCAN=on");
    // The invoice's lines in one statement, into the rows the file keeps from the last
    // total: the window asks for one after every run and every move of the highlight.
    rt::Record invoice(A.decl());
    invoice.set(A.CODIGO, code);
    // rows may hold more records than this read fills; only the first places.size() are summed.
    std::vector<rt::Record> rows = file.takeSpareRows();
    std::vector<rt::StoredRow> places;
    double total = 0;
    // A read that returns non-zero leaves the total at 0.
    if (file.readRange(A.KeyCodigoRelacion, 1, invoice, rows, places) == 0)
        for (size_t i = 0; i < places.size(); ++i) total += rows[i].getReal(A.IMPORTE);
    // Rows are given back on failure too, so the next call still finds them.
    file.keepSpareRows(std::move(rows));
    (void)file.send("QUICKSCAN=off");
    return total;
}

BrowseDecl list(std::shared_ptr<const InvoiceFilter> filter, std::vector<ExtraButton> buttons,
                std::function<void()> headerForm) {
    const auto& F = rec::FactCab();
    BrowseDecl b;
    b.file = &F;
    b.caption = "Facturación";
    b.shape = Shape::Abm;
    b.hasSelectButton = false;
    b.hasDeleteButton = false;
    b.labels.change = "         Cambiar / Datar";
    b.orders = {Order{"", F.KeyCodigoRelation, Locator{LocatorKind::Step, F.CODIGO}}};
    b.otherFiles = {&rec::Mutuales(), &rec::AliasComplementos()};
    // Both lambdas hold the shared filter, keeping it alive as long as the declaration, and read
    // it at each call.
    b.filter = [filter](const rt::Record& r) { return filter->passes(r); };
    b.range = [filter](rt::Record& values) { return filter->range(values); };
    // One cache serves the Mutual and Pres. columns and is emptied by beforeRows.
    auto lookedUp = std::make_shared<LookedUp>();
    b.beforeRows = [lookedUp] { lookedUp->forget(); };
    // Only the change request is offered; insert is not, and there is no delete or select button.
    b.offers = [](long request) { return request == glo::ChangeRecord; };
    b.form = std::move(headerForm);
    b.extraButtons = std::move(buttons);

    auto colour = presentationColumnColour();
    auto text = [](auto f) { return std::function<std::string(const rt::Record&)>(f); };
    Column mes{"Mes", F.PERIODO, {}, "@d14b", 33};
    Column status{"Status",
                  {},
                  text([](const rt::Record& r) { return exportText(long(r.getLong(rec::FactCab().ENVIADO))); }),
                  "@s6",
                  25};
    Column posted{"", F.BY2, {}, "@n3", 12};
    // Shows the icon only when BY2 is 1; any other value shows none.
    posted.icon = [](const rt::Record& r) { return r.getLong(rec::FactCab().BY2) == 1 ? "C4.ICO" : ""; };
    Column cov{"", F.COBERTURA, {}, "@n_4", 19};
    Column mutual{"Mutual",
                  {},
                  text([lookedUp](const rt::Record& r) {
                      const auto& H = rec::FactCab();
                      const long code = long(r.getLong(H.COBERTURA));
                      // The name comes from the per-read cache; for coverage 5701,
                      // coverageNameShown() appends the billing option's text.
                      return coverageNameShown(code, lookedUp->coverage(code), long(r.getLong(H.OPCIONFACTURACION)));
                  }),
                  "@s100",
                  90};
    Column afil{"Afil.", F.TOTALCAPITAS, {}, "@n_3", 15};
    Column tipo{
        "Tipo",
        {},
        text([](const rt::Record& r) { return voucherLetter(long(r.getLong(rec::FactCab().TIPOCOMPROBANTE))); }),
        "@s5",
        23};
    Column numero{"Número", F.NROCOMPROBANTE, {}, "@p####-########p", 61};
    // Tipo and Número sit under one heading group.
    tipo.group = numero.group = "Comprobante";
    Column total{"Facturado", F.TOTAL, {}, "@n15.2", 57};
    Column pres{"Pres.",
                {},
                text([lookedUp](const rt::Record& r) {
                    const long p = long(r.getLong(rec::FactCab().PRESENTACION));
                    return presentationLabel(p, lookedUp->initials(p));
                }),
                "@s3",
                19};
    Column concepto{"Concepto", F.CONCEPTO, {}, "@s150", 128};
    Column estado{
        "", {}, text([](const rt::Record& r) { return stateText(long(r.getLong(rec::FactCab().ESTADO))); }), "@s7", 42};
    estado.icon = [](const rt::Record& r) { return r.getLong(rec::FactCab().ESTADO) == 2 ? "Cancela.ico" : ""; };
    Column handEdited{"", F.BY1, {}, "@n1", 12};
    handEdited.icon = [](const rt::Record& r) { return r.getLong(rec::FactCab().BY1) == 1 ? "OOOOH.ICO" : ""; };
    estado.group = handEdited.group = "Estado";
    Column valorKm{"Valor Km", F.REAL1, {}, "@n6.2", 60};
    // Posted, Tipo, Concepto, hand-edited and Valor Km keep their default colour.
    for (Column* c : {&mes, &status, &cov, &mutual, &afil, &numero, &total, &pres, &estado}) c->colour = colour;
    // This order is the one HeaderColumn numbers; moving or adding a column means changing both.
    b.columns = {mes,    status, posted, cov,      mutual, afil,       tipo,
                 numero, total,  pres,   concepto, estado, handEdited, valorKm};
    return b;
}

// rights decides, per request, what the line list lets the user do.
BrowseDecl lineList(std::shared_ptr<const LineSource> source, std::function<void()> lineForm,
                    std::function<bool(long request)> rights) {
    const auto& L = rec::FacCue();
    BrowseDecl b;
    b.file = &L;
    b.caption = "Browsing Records";
    b.shape = Shape::Abm;
    b.hasSelectButton = false;
    b.labels.insert = "&Insert";
    b.labels.change = "&Change";
    b.labels.erase = "Eliminar Registro Seleccionado ";
    b.statusText = "Browsing Records";
    b.orders = {Order{"", L.KeyNombre, Locator{LocatorKind::Typed, L.NOMBRE}}};
    // Accepts exactly the rows that range() holds, so a row outside the highlighted header's code
    // is refused.
    b.filter = [source](const rt::Record& r) { return r.getLong(rec::FacCue().CODIGO) == source->headerCode; };
    // An invoice's lines are a range of the file: opening one reads no other invoice's.
    b.range = [source](rt::Record& r) {
        r.set(rec::FacCue().CODIGO, source->headerCode);
        return std::vector<rt::Fld>{rec::FacCue().CODIGO};
    };
    b.quickScan = true;
    b.form = std::move(lineForm);
    b.rights = std::move(rights);

    // Each of the three text columns calls lineTexts() for its row, so every line's texts are
    // worked out once per column.
    auto texts = [](auto pick) {
        return std::function<std::string(const rt::Record&)>(
            [pick](const rt::Record& r) { return pick(lineTexts(r)); });
    };
    Column afiliado{"Nro Afiliado", L.CODIGOAFILIADO, {}, "@n_14", 60};
    Column letra{"Letra", L.LETRA, {}, "@s2", 10};
    Column nombre{"Nombre", L.NOMBRE, {}, "@s50", 105};
    Column tipoDial{"Tipo Dial.", {}, texts([](const LineTexts& t) { return t.tipoDialisis; }), "@s20", 51};
    Column sesiones{"Ses.", L.SESIONES, {}, "@n_2b", 17};
    // 14 or more sessions show red, also on the highlighted row (see below).
    sesiones.colour = [](const rt::Record& r) { return sessionsColour(long(r.getLong(rec::FacCue().SESIONES))); };
    sesiones.colourHighlighted = true;
    Column importe{"Importe", L.IMPORTE, {}, "@n14.2b", 55};
    Column clave{"Cod. Fact.", L.CLAVE, {}, "@s15", 39};
    Column kms{"Kms", L.AUX9, {}, "@n10.2b", 27};
    Column tipoPte{"Tipo/Otros", {}, texts([](const LineTexts& t) { return t.tipoPte; }), "@s25", 63};
    Column modFact{"Mod.Fact", L.OTROTEXTO1, {}, "@s40", 53};
    Column ops{"Ops // Cod.Hab.", L.OTROTEXTO2, {}, "@s100", 57};
    // Eleven columns share the "C U E R P O" heading group.
    for (Column* c :
         {&afiliado, &letra, &nombre, &tipoDial, &sesiones, &importe, &clave, &kms, &tipoPte, &modFact, &ops})
        c->group = "C U E R P O    DE    FACTURA";
    Column estado{"Estado", {}, texts([](const LineTexts& t) { return t.estadoPaciente; }), "@s10", 43};
    estado.colour = [](const rt::Record& r) {
        return patientStateColour(long(r.getLong(rec::FacCue().ESTADOPACIENTE)));
    };
    estado.colourHighlighted = true;
    Column fud{"FUD", L.AUX8, {}, "@d17", 56};
    estado.group = fud.group = "Estado del Paciente";
    // Has neither a field nor a text function, so it shows nothing of the record.
    Column otrosDatos{"Otros Datos", {}, {}, "@s60", 240};
    Column factura{"Cod.Fact.", L.FACTURA, {}, "@n2", 33};
    Column aux1{"", L.OTRONUMAUX1, {}, "@n_10", 37};
    Column otros{"Otros", L.OTRONUMAUX2, {}, "@n-14B", 55};
    otros.group = "Dist.Declarada";
    Column cov{"", L.CODIGOMUTUAL, {}, "@n_5", 20};
    // This order is the one LineColumn numbers; both must change together.
    b.columns = {afiliado, letra, nombre, tipoDial, sesiones,   importe, clave, kms,   tipoPte,
                 modFact,  ops,   estado, fud,      otrosDatos, factura, aux1,  otros, cov};
    return b;
}

}  // namespace factura::invoices
