// Every menu item and toolbar button reaches a procedure one of the libraries registered,
// or, for the windows not built yet, the "not defined" warning on purpose.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/messages/scripted_messages.h"
#include "shared/procedures/procedure_registry.h"
#include "shell/frame/menu_table.h"
#include "shell/frame/shell_procedures.h"
#include "shell_fixture.h"

namespace {

// The procedures whose windows are still to come; each answers "Procedimiento no definido".
const std::set<std::string> kNotBuiltYet = {
    "MUTHISTORICOS",
    "PAMIMOTEMISION",
    "PAMIPRACTICAS",
    "CATEGORIAS",
    "RECUPERAINC55",
    "HISTORIARFACTURACION",
    "IMP_EVO_HC",
    "BROWSEOPT",
    "DECLARACIONBAJAS",
    "WINTRASPTESPFIS",
    "BROWINFMEDMENSUAL",
    "VISTANUTRICIONAL",
    "ANALIZAEMULA",
    "WININFOESTADISTICOS",
    "WINREPMBPTES",
    "REPALTASYBAJASPTES",
};

class Procedures : public ::testing::Test {
protected:
    Procedures() { sh::registerAllProcedures(registry, state, host, "tarvio.ini"); }

    // A procedure the frame starts: registered, or knowingly left to warning 6.
    void expectReached(const std::string& procedure, const std::string& from) {
        SCOPED_TRACE(from);
        EXPECT_NE(registry.has(procedure), kNotBuiltYet.contains(procedure))
            << procedure
            << (registry.has(procedure) ? " is built: take it off the list of those to come"
                                        : " is neither registered nor listed as still to come");
        reached.insert(procedure);
    }

    sh::ShellState state;
    shell_test::ScriptedHost host;
    sh::ProcedureRegistry registry;
    std::set<std::string> reached;
};

TEST_F(Procedures, EveryMenuItemAndToolbarButtonReachesAProcedure) {
    for (const sh::MenuEntry& e : sh::mainMenu("HC"))
        if (e.how == sh::How::Start || e.how == sh::How::Call) expectReached(e.target, e.caption);
    for (const sh::ToolbarButton& b : sh::toolbarButtons()) expectReached(b.procedure, b.caption);

    for (const std::string& name : kNotBuiltYet) EXPECT_TRUE(reached.contains(name)) << name << " is on no menu";
}

TEST_F(Procedures, ANameNotBuiltYetWarnsByName) {
    rt::ScriptedMessages messages;
    rt::ScopedMessageService scoped(messages);
    registry.invoke(*kNotBuiltYet.begin());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().title, "Procedimiento no definido");
}

TEST_F(Procedures, ANameRegisteredTwiceIsRefused) {
    EXPECT_THROW(registry.add("UGLS", [] {}), std::logic_error);
}

}  // namespace
