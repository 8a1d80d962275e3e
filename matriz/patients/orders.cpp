/*
 * Declares the list and the form of the PractIndicadasOP orders, together with the tables of
 * practice flags they share. Three tables pair each flag field with a short name and a form text.
 * orderPractices joins the short names of the flags set to 1 for the list's practices column, and
 * orderForm turns the same entries into check boxes. ordersList either shows the centre's orders
 * with a patient-name column or, when given a patient, only his orders under his name. ordersOf
 * puts that patient in hand, so new orders start with his identity and his identity entries are
 * locked. The form's four tabs hold the order data, the practice flags and thirty attention dates.
 */
#include "matriz/patients/orders.h"

#include <string>
#include <vector>

#include "matriz/patients/patient_pick.h"
#include "matriz/patients/patient_rules.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"

namespace matriz {

namespace patients {

namespace {

using namespace sh::browse;
using O = rec::PractIndicadasOPFile;

// Built once. Only the four identity fields are named here; the other PatientPick members keep
// their defaults.
const PatientPick& pick() {
    static const PatientPick p{
        {rec::PractIndicadasOP().CODIGOMUTUAL, rec::PractIndicadasOP().NROAFILIADO, rec::PractIndicadasOP().LETRA,
         rec::PractIndicadasOP().CODIGOCENTRO}};
    return p;
}

// One practice flag: the list's short name and the form's text with its PAMI codes.
struct Practice {
    // A pointer to member lets one table both read a flag from any order record and build a check
    // box on rec::PractIndicadasOP().
    rt::Fld O::*flag;
    const char* shortName;
    const char* text;
};

// The order of these entries is the order in which their names appear in the list and their boxes
// appear on the form.
const Practice kModules[] = {
    {&O::MODULOCOMUN, "Común", "Módulo HD, paciente común (960188 / 960194)"},
    {&O::MODULOVULNERABLE, "Vulnerable", "Módulo HD, paciente vulnerable (960189 / 960195)"},
    {&O::MODULOHDFCOMUN, "HDF común", "Módulo HDF, paciente común (960190)"},
    {&O::MODULOHDFVULNERABLE, "HDF vulnerable", "Módulo HDF, paciente vulnerable (960191)"},
    {&O::MODULODPCA, "DPCA", "Módulo DPCA (960192)"},
    {&O::MODULODPA, "DPA", "Módulo DPA (960193)"},
    {&O::MODULODPBIOCOMPATIBLE, "DP biocompatible", "DP con soluciones biocompatibles (270213)"},
    {&O::MODULODPPEDIATRICO, "DP pediátrica", "DP pediátrica (270214)"},
};
// The categories that bill the order's attention dates.
const Practice kCategories[] = {
    {&O::AGUDOAMBULATORIO, "Agudo ambulatorio", "Agudo ambulatorio (270230)"},
    {&O::AGUDOINTERNADO, "Agudo internado", "Agudo internado (270231)"},
    {&O::CRONICOINTERNADO, "Crónico internado", "Crónico internado (270232)"},
    {&O::INTERNADOAREACRITICA, "Área crítica", "Internado en área crítica"},
};
// The positions matter: orderForm uses entry 0 alone on the "Orden" tab and entries 1 to 3 as the
// intake practices.
const Practice kOthers[] = {
    {&O::TRANSITO, "Tránsito", "Paciente en tránsito"},
    {&O::PRACTICA270210, "Ingreso 270210", "Práctica de ingreso 270210"},
    {&O::PRACTICA270211, "Ingreso 270211", "Práctica de ingreso 270211"},
    {&O::PRACTICA270212, "Ingreso 270212", "Práctica de ingreso 270212"},
};

// The check box has no prompt. The table's text, with its codes, is shown beside it.
FormField flag(const Practice& p, const char* box, const char* tab) {
    FormField f;
    f.field = rec::PractIndicadasOP().*p.flag;
    f.control = Control::Check;
    f.text = p.text;
    f.box = box;
    f.tab = tab;
    return f;
}

// The prompt is a std::string so that the numbered date prompts built in orderForm can be passed
// in.
FormField entry(const std::string& prompt, rt::Fld field, const char* picture, const char* tab,
                const char* box = "") {
    FormField f{prompt, field, picture};
    f.tab = tab;
    f.box = box;
    return f;
}

// Counts the filled slots among the thirty dates. For example, dates in slots 1, 2 and 5 give 3.
long datesEntered(const rt::Record& r) {
    long n = 0;
    for (rt::Fld d : rec::PractIndicadasOP().FECHADIALISIS) n += r.getLong(d) != 0;
    return n;
}

}  // namespace

std::string orderPractices(const rt::Record& order) {
    std::string out;
    auto name = [&](const Practice& p) {
        // Only a flag equal to 1 counts, and names are joined with ", ". Modules come first, then
        // categories, then the others. For example, MODULOCOMUN and TRANSITO set give "Común,
        // Tránsito". With no flag set, the result is "".
        if (order.getLong(rec::PractIndicadasOP().*p.flag) == 1) out += (out.empty() ? "" : ", ") + std::string(p.shortName);
    };
    for (const Practice& p : kModules) name(p);
    for (const Practice& p : kCategories) name(p);
    for (const Practice& p : kOthers) name(p);
    return out;
}

BrowseDecl ordersList(const rt::Record* patient) {
    const auto& PRA = rec::PractIndicadasOP();
    BrowseDecl b;
    b.file = &PRA;
    b.caption = "Ordenes de Prestación - PAMI -";
    b.orders = {Order{"", PRA.KeyUnica, {}}};
    b.otherFiles = {&rec::Pacientes()};
    // Only the centre-wide list needs the patient column; a single patient's list names him in the
    // caption instead.
    if (!patient)
        b.columns.push_back(Column{"Paciente",
                                   {},
                                   [](const rt::Record& r) {
                                       // Each row's patient is looked up by patientOf, and a row
                                       // with no patient in this centre shows blank.
                                       const auto p = patientOf(r, pick());
                                       return p ? nameOf(*p) : std::string();
                                   },
                                   "@s50",
                                   150});
    b.columns.insert(
        b.columns.end(),
        {Column{"Cob.", PRA.CODIGOMUTUAL, {}, "@n_5", 28, Align::Right},
         Column{"Nro. Afiliado", PRA.NROAFILIADO, {}, "@n_15", 64, Align::Right},
         Column{"Nro. OP", PRA.NROOP, {}, "@n_15", 60, Align::Right},
         Column{"Fecha OP", PRA.FECHAOP, {}, "@d6b", 44},
         Column{"Vencimiento", PRA.VENCIMIENTOTRANSITO, {}, "@d6b", 44},
         Column{"Prácticas", {}, orderPractices, "@s60", 150},
         Column{"Fechas", {}, [](const rt::Record& r) { return std::to_string(datesEntered(r)); }, "@s3", 28,
                Align::Right}});
    if (patient) {
        b.caption += ": " + nameOf(*patient);
        // The lambda keeps its own copy of the patient, so the filter does not depend on the
        // caller's record.
        const rt::Record who = *patient;
        b.filter = [who](const rt::Record& r) { return ofPatient(r, pick().at, who); };
    } else {
        // With no patient given, the list shows every order of the current centre.
        b.filter = [](const rt::Record& r) { return r.getLong(rec::PractIndicadasOP().CODIGOCENTRO) == GLO::Cuenta; };
    }
    b.form = UPDATEPRACTINDICADASOP;
    b.grows = true;
    return b;
}

const FormDecl& orderForm() {
    static const FormDecl d = [] {
        const auto& PRA = rec::PractIndicadasOP();
        FormDecl f;
        f.file = &PRA;
        f.caption = "Orden de Prestación";
        f.otherFiles = {&rec::Pacientes(), &rec::AliasMutuales()};
        f.tabs = {Tab{"Orden"}, Tab{"Prácticas"}, Tab{"Fechas 1 a 15"}, Tab{"Fechas 16 a 30"}};
        f.fields = patientEntries(pick());
        // The runs stop on an order without number.
        FormField number = entry("Nro. OP:", PRA.NROOP, "@n_15", "Orden");
        number.required = kOrderNumberMissing;
        FormField date = entry("Fecha OP:", PRA.FECHAOP, "@d6", "Orden");
        date.required = kOrderDateMissing;
        f.fields.insert(f.fields.end(), {number, date});
        f.fields.push_back(flag(kOthers[0], "Tránsito", "Orden"));
        // The transit expiry and the sessions count share the "Tránsito" box with the transit
        // flag.
        FormField expiry = entry("Vencimiento del tránsito:", PRA.VENCIMIENTOTRANSITO, "@d6b", "Orden", "Tránsito");
        expiry.tip = "Ultimo día del tránsito";
        f.fields.push_back(expiry);
        f.fields.push_back(entry("Sesiones:", PRA.SESIONES, "@n3", "Orden", "Tránsito"));
        // Entries 1 to 3 of kOthers are the three intake practices.
        for (int i = 1; i <= 3; ++i) f.fields.push_back(flag(kOthers[i], "Prácticas de ingreso", "Orden"));
        for (const Practice& p : kModules) f.fields.push_back(flag(p, "Módulo ambulatorio", "Prácticas"));
        for (const Practice& p : kCategories)
            f.fields.push_back(flag(p, "Categoría: factura las fechas de atención", "Prácticas"));
        // n runs from 1 to 30 and fills slot n - 1. Dates 1 to 15 go on the third tab and 16 to 30
        // on the fourth; for example, n = 16 writes FECHADIALISIS[15] on "Fechas 16 a 30".
        for (int n = 1; n <= 30; ++n)
            f.fields.push_back(entry("Fecha de atención " + std::to_string(n) + ":", PRA.FECHADIALISIS[n - 1], "@d6b",
                                     n <= 15 ? "Fechas 1 a 15" : "Fechas 16 a 30"));
        // Focus starts on the first identity entry, the coverage.
        f.firstField = 0;
        f.rules = rulesFor(PRA);
        f.closeQuestion = CloseQuestion::ConfirmCancel;
        f.primeInsert = [](FormLogic& form) { primeIdentity(form, pick()); };
        // The number and the date are enforced by their required messages. The only extra check is
        // that the identity names a patient of this centre.
        f.checks = [](FormLogic& form) { return patientKnown(form, pick()); };
        return f;
    }();
    return d;
}

void ordersOf(const rt::Record& patient) {
    // The scope lasts for the whole browse, so every form opened from it primes and locks this
    // patient's identity.
    PatientInHand scope(patient);
    sh::browse::runBrowse(ordersList(&patient));
}

}  // namespace patients

void PAMIOPSAUT() { sh::browse::runBrowse(patients::ordersList(nullptr)); }
void UPDATEPRACTINDICADASOP() { sh::browse::runForm(patients::orderForm()); }

}  // namespace matriz
