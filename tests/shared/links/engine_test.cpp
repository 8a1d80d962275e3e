// The engine on rule tables of its own: the order of dependents does not depend on the
// order in which a table lists them, and a refusal undoes the cascade deletes before it.
#include "link_fixture.h"
#include "records/cate_afi.h"
#include "records/cpd_mov.h"
#include "records/mutuales.h"
#include "shared/links/rule_set.h"

using namespace links_test;
using sh::links::OnDelete;

namespace {

class Engine : public LinkRulesTest {
protected:
    const rec::MutualesFile& MUT = rec::Mutuales();
    const rec::CPDMovFile& CPD = rec::CPDMov();
    const rec::CateAfiFile& CAT = rec::CateAfi();
    sh::links::RuleSet rules;

    // Coverage 27 with its CateAfi and CPDMov rows; the relations listed small letters first.
    void build(OnDelete cpdMov, bool lockCpdMov = true) {
        sh::links::ParentRules p;
        p.file = &MUT;
        p.savedKey = {MUT.CODIGO};
        p.deleteKey = MUT.KeyCodigoMutual;
        p.update = sh::links::UpdatePlace::ByKey;
        p.updateKey = MUT.KeyCodigoMutual;
        p.relations = {{&CAT, CAT.CodCobertura, {{MUT.CODIGO, CAT.CODIGOMUTUAL}}, OnDelete::Restrict},
                       {&CPD, CPD.KeyCobertura, {{MUT.CODIGO, CPD.CODIGOMUTUAL}}, cpdMov}};
        p.updateSet = {&CAT};
        if (lockCpdMov) p.updateSet.push_back(&CPD);
        rules.add(std::move(p));

        add(MUT, [&](rt::Record& r) { r.set(MUT.CODIGO, 27); });
        add(CAT, [&](rt::Record& r) { r.set(CAT.CODIGOMUTUAL, 27); });
        for (int i = 0; i < 2; ++i) add(CPD, [&](rt::Record& r) { r.set(CPD.CODIGOMUTUAL, 27); });
        load(MUT, MUT.KeyCodigoMutual, [&](rt::Record& r) { r.set(MUT.CODIGO, 27); });
    }
};

TEST_F(Engine, CapitalsComeFirstWhateverTheTableOrder) {
    build(OnDelete::Restrict);
    EXPECT_EQ(rules.deleteRecord(MUT), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].text.find("archivo CPDMov."), std::string::npos) << shown()[0].text;
}

TEST_F(Engine, ARefusalRestoresTheDependentsDeletedBeforeIt) {
    build(OnDelete::CascadeDelete);
    EXPECT_EQ(rules.deleteRecord(MUT), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].text.find("archivo CateAfi."), std::string::npos) << shown()[0].text;
    EXPECT_EQ(rows(CPD).size(), 2u);
    EXPECT_EQ(rows(MUT).size(), 1u);
}

TEST_F(Engine, AReadErrorInACascadeIsWarning35AndUndoesTheParentsWrite) {
    build(OnDelete::Restrict, false);  // a set that forgot CPDMov: it is not open
    rules.saveKey(MUT);
    buffer(MUT).set(MUT.CODIGO, 28);
    EXPECT_EQ(rules.updateRecord(MUT, 1), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Error en recuperación de registro");
    EXPECT_NE(shown()[0].text.find("del archivo CPDMov.  Volviendo"), std::string::npos) << shown()[0].text;
    EXPECT_EQ(column(CAT, CAT.CODIGOMUTUAL), (std::vector<std::string>{"27"}));
    EXPECT_EQ(column(MUT, MUT.CODIGO), (std::vector<std::string>{"27"}));
}

TEST_F(Engine, AKeyKeptOnAnotherSetIsNotThisSetsKey) {
    build(OnDelete::Restrict);
    sh::links::RuleSet another;
    sh::links::ParentRules p;
    p.file = &MUT;
    p.savedKey = {MUT.CODIGO};
    another.add(std::move(p));
    another.saveKey(MUT);
    // This set kept nothing: the record is written alone.
    buffer(MUT).set(MUT.CODIGO, 28);
    EXPECT_EQ(rules.updateRecord(MUT, 1), 0);
    EXPECT_EQ(column(CPD, CPD.CODIGOMUTUAL), (std::vector<std::string>{"27", "27"}));
    rules.saveKey(MUT);
    buffer(MUT).set(MUT.CODIGO, 29);
    EXPECT_EQ(rules.updateRecord(MUT, 1), 0);
    EXPECT_EQ(column(CPD, CPD.CODIGOMUTUAL), (std::vector<std::string>{"27", "27"}));  // 28 held nothing
    EXPECT_EQ(column(MUT, MUT.CODIGO), (std::vector<std::string>{"29"}));
}

}  // namespace
