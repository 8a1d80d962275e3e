// Every declaration makes a table that opens, keeps a record and orders it by each key;
// names and tables do not collide; the values of the patient identity keep their width.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "records/ayuda.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/otros_pacientes.h"
#include "records/pac_unicos.h"
#include "records/pac_complementos.h"
#include "records/pacientes.h"
#include "records/registry.h"
#include "runtime/errors.h"
#include "support/station.h"

namespace {

// Every declaration, as the declarations list themselves.
std::vector<const rt::FileDef*> declarations() { return rec::allFiles(); }

TEST(Declarations, EveryDeclarationListsItself) {
    std::set<std::string> names;
    for (const rt::FileDef* d : declarations()) names.insert(d->name());
    // One of each kind: a master, a program-folder file, a file only opened, one of several
    // declarations in one source file, a second declaration over a table.
    for (const char* name : {"Ciudad", "PathArchivos", "INLINE", "OtrosVacunacion", "Door_", "AliasFacCue"})
        EXPECT_TRUE(names.contains(name)) << name;
}

TEST(Declarations, NamesPrefixesAndTablesAreDistinct) {
    std::set<std::string> names, prefixes;
    std::map<std::string, const rt::FileDef*> tables;
    for (const rt::FileDef* d : declarations()) {
        SCOPED_TRACE(d->name());
        EXPECT_TRUE(names.insert(d->name()).second);
        EXPECT_TRUE(prefixes.insert(d->decl().prefix).second);
        // A second declaration over a table (its own buffer) keeps the table's layout.
        auto [at, first] = tables.emplace(d->decl().table, d);
        if (!first) {
            EXPECT_EQ(d->decl().layoutSignature(), at->second->decl().layoutSignature()) << at->second->name();
        }
    }
}

TEST(Declarations, DiskNamesAreTheSystemsOwn) {
    const std::vector<std::pair<const rt::FileDef*, std::string>> cases = {
        {&rec::FactCab(), "FacCabC.tps"},
        {&rec::AliasFactCab(), "FacCabC.tps"},
        {&rec::FacCue(), "FacCD13.tps"},
        {&rec::AliasFacCue(), "FacCD13.tps"},
        {&rec::PacUnicos(), "PacUni.tps"},
        {&rec::Pacientes(), "Pacientes.tps"},
        {&rec::AliasPacientes(), "Pacientes.tps"},
        {&rec::AliasModulos(), "Modulos.tps"},
        {&rec::AliasComplementos(), "Complementos.tps"},
        {&rec::AliasPacComplemenbtos(), "PacComplementos.tps"},
        {&rec::Ciudad(), "Ciudad.tps"}};
    for (const auto& [def, disk] : cases) EXPECT_EQ(def->decl().diskName, disk) << def->name();
}

TEST(Declarations, EveryFileIsCreatedOpenedLockedAndReadByEachKey) {
    testing_support::Station st;
    for (const rt::FileDef* d : declarations()) {
        SCOPED_TRACE(d->name());
        rt::DataFile& f = st.file(*d);
        ASSERT_EQ(f.create(), 0) << rt::currentError().text;
        ASSERT_EQ(f.open(), 0) << rt::currentError().text;
        f.rec().clear();
        ASSERT_EQ(f.add(), 0) << rt::currentError().text;
        for (size_t k = 0; k < d->decl().keys.size(); ++k) {
            f.set(rt::Key{int(k)});
            // An optional key holds no blank record.
            EXPECT_EQ(f.next(), d->decl().keys[k].optional ? rt::RecordNotAvailable : 0) << d->decl().keys[k].name;
        }
        EXPECT_EQ(f.lock(), 0);
        f.unlock();
        EXPECT_EQ(f.close(), 0);
    }
}

TEST(Declarations, IdentityValuesKeepTheirWidth) {
    testing_support::Station st;
    const auto& PAC = rec::Pacientes();
    const auto& OTR3 = rec::OtrosPacientes();
    rt::DataFile& p = st.file(PAC);
    rt::DataFile& o = st.file(OTR3);
    for (rt::DataFile* f : {&p, &o}) {
        ASSERT_EQ(f->create(), 0);
        ASSERT_EQ(f->open(), 0);
    }
    p.rec().set(PAC.NROAFILIADO, rt::Decimal::parse("999999999999999").value());  // 8 packed bytes
    p.rec().set(PAC.LETRA, "ABCD");
    ASSERT_EQ(p.add(), 0);
    o.rec().set(OTR3.CLAVE3, rt::Decimal::parse("99999999999999999").value());  // 9 packed bytes
    ASSERT_EQ(o.add(), 0);
    p.setOrder();
    ASSERT_EQ(p.next(), 0);
    EXPECT_EQ(p.rec().getDecimal(PAC.NROAFILIADO).toString(), "999999999999999");
    EXPECT_EQ(p.rec().getString(PAC.LETRA), "ABC");
    o.setOrder();
    ASSERT_EQ(o.next(), 0);
    EXPECT_EQ(o.rec().getDecimal(OTR3.CLAVE3).toString(), "99999999999999999");
}

TEST(Declarations, SecondNamesReadTheSameField) {
    const auto& CEN = rec::Centros().decl();
    EXPECT_EQ(CEN.findField("CEN:CodigoUGL"), CEN.findField("CEN:UGL"));
    const auto& AYU = rec::Ayuda().decl();
    EXPECT_EQ(AYU.findField("AYU:Orden"), AYU.findField("AYU:ORDEN"));
    EXPECT_EQ(rec::FacCue().decl().findField("FAC1:Centro"), rec::FacCue().decl().findField("CENTRO"));
}

}  // namespace
