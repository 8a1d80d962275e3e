// A file's link procedures are found from the file, as its rule set gives them.
#include <gtest/gtest.h>

#include "records/ayuda_cuerpo.h"
#include "records/ciudad.h"
#include "records/inline_file.h"
#include "records/provincias.h"
#include "records/rangos_laboratorio.h"
#include "shared/links/file_rules.h"
#include "shared/links/master_rules.h"
#include "shared/links/rule_set.h"

namespace {

using sh::links::rulesOf;

TEST(FileRules, EachFileGetsTheProceduresItsRulesGive) {
    struct Case {
        const rt::FileDef* file;
        bool update;
        bool erase;
    } cases[] = {
        {&rec::Ciudad(), true, true},
        {&rec::RangosLaboratorio(), true, false},  // only an update procedure
        {&rec::AyudaCuerpo(), true, false},
        {&rec::Provincias(), false, false},  // only a save-key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file->name());
        const sh::links::LinkRules r = rulesOf(*c.file, 0);
        EXPECT_TRUE(r.saveKey);
        EXPECT_EQ(bool(r.update), c.update);
        EXPECT_EQ(bool(r.erase), c.erase);
        EXPECT_EQ(r.updateFlag, 0);
        EXPECT_EQ(sh::links::ruleSetOf(*c.file), &sh::links::masterRules());
    }
}

TEST(FileRules, AFileOfAnotherSetIsFoundWhileTheSetLives) {
    const auto& INL = rec::INLINE();
    EXPECT_THROW(rulesOf(INL), std::logic_error) << "no rule set holds it";
    {
        sh::links::RuleSet own;
        sh::links::ParentRules p;
        p.file = &INL;
        p.update = sh::links::UpdatePlace::Record;
        own.add(std::move(p));
        EXPECT_EQ(sh::links::ruleSetOf(INL), &own);
        const auto r = rulesOf(INL);
        EXPECT_TRUE(r.update);
        EXPECT_FALSE(r.erase);
    }
    EXPECT_EQ(sh::links::ruleSetOf(INL), nullptr) << "a set gone is no longer asked";
}

}  // namespace
