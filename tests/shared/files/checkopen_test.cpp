/*
 * Tests CHECKOPEN on a Centros file declared here. A missing file is created silently, or without
 * create it ends in a disk error halt. An already open file is left alone, and damaged keys are
 * rebuilt or halted on depending on the answer. A declaration that does not match the stored table
 * halts, and a file held by another station gets one wait to recover. The fixture's run turns a
 * HaltCalled into a return value, so each test can check the halt's text next to the boxes shown.
 */
#include "shared/files/checkopen.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/errors.h"
#include "support/damage.h"
#include "support/lock_wait.h"
#include "support/station.h"

namespace {

struct Centers : rt::FileDef {
    Centers() : FileDef("Centros", "CEN") {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld NOMBREEST = stringField("NOMBREEST", 60);
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOCENTRO});
};
const Centers& centers() {
    static const Centers c;
    return c;
}
// The same file as another program version declares it.
struct OtherCenters : rt::FileDef {
    // Same name and prefix, but CODIGOCENTRO is a long field, so a file created from this does not
    // match the Centers layout.
    OtherCenters() : FileDef("Centros", "CEN") {}
    rt::Fld CODIGOCENTRO = longField("CODIGOCENTRO");
};

class CheckOpen : public ::testing::Test {
protected:
    testing_support::Station st;
    rt::DataFile& f = st.file(centers());

    // Returns the halt if CHECKOPEN called one, otherwise nullopt, so EXPECT_FALSE(run()) means
    // the file was opened without a halt. An empty `create` means the file is not to be created.
    std::optional<rt::HaltCalled> run(std::optional<int> create = 1) {
        try {
            sh::CHECKOPEN(f, create);
        } catch (const rt::HaltCalled& h) {
            return h;
        }
        return std::nullopt;
    }
    void makeFile() { ASSERT_EQ(f.create(), 0); }
};

TEST_F(CheckOpen, MissingFileIsCreatedAndOpenedSilently) {
    EXPECT_FALSE(run(1));
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.records(), 0);
    EXPECT_TRUE(st.messages().shown().empty());
}

TEST_F(CheckOpen, MissingFileWithoutCreateEndsInDiskError) {
    auto halt = run(std::nullopt);
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->text, "Error en disco");
    ASSERT_EQ(st.messages().shown().size(), 1u);
    EXPECT_EQ(st.messages().last().title, "Error de acceso al archivo");
    EXPECT_EQ(st.messages().last().text, "Archivo (Centros.tps) no puede ser abierto.  Error: File Not Found (2).");
}

TEST_F(CheckOpen, AlreadyOpenReturnsWithoutMessage) {
    makeFile();
    ASSERT_EQ(f.open(), 0);
    EXPECT_FALSE(run());
    EXPECT_TRUE(st.messages().shown().empty());
}

TEST_F(CheckOpen, DamagedKeysAreRebuiltAfterYesAndHaltAfterNo) {
    struct Case {
        int answer;
        bool halts;
    };
    for (Case c : {Case{rt::ButtonYes, false}, Case{rt::ButtonNo, true}}) {
        makeFile();
        // One key is dropped from the stored file, and the queued answer then decides between
        // rebuilding it and halting.
        ASSERT_TRUE(testing_support::dropOneKey(st.folder(), "Centros"));
        st.messages().answer(c.answer);
        auto halt = run();
        EXPECT_EQ(bool(halt), c.halts);
        EXPECT_EQ(st.messages().last().title, "Clave Inválida ");
        EXPECT_EQ(st.messages().last().text, "Centros.tps clave inválida. ¿Desea reconstruir la clave?");
        if (c.halts) {
            EXPECT_EQ(halt->text, "¡Clave Inválida!");
        } else {
            EXPECT_TRUE(f.isOpen());
            ASSERT_EQ(f.close(), 0);
            EXPECT_EQ(f.open(), 0) << "keys are whole again";
            EXPECT_EQ(f.close(), 0);
        }
    }
}

TEST_F(CheckOpen, DeclarationThatDoesNotMatchTheStoredTableHaltsWithWarning1) {
    static const OtherCenters other;
    rt::DataFile& g = st.file(other);
    ASSERT_EQ(g.create(), 0);
    auto halt = run();
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->text, "¡Archivo Inválido!");
    EXPECT_EQ(st.messages().last().title, "Archivo Inválido");
}

TEST_F(CheckOpen, FileHeldByAnotherStationGetsOneRecoveryTry) {
    makeFile();
    // A second Storage on the same folder acts as another station, holding the file with deny-all
    // access.
    rt::Storage other(st.folder());
    rt::DataFile& g = other.file(centers());
    ASSERT_EQ(g.open(rt::ReadWriteDenyAll), 0);

    // Released during the recovery wait: opened.
    st.storage().setRecoverWaitCap(std::chrono::seconds(5));
    std::thread release([&] {
        // The helper closes only once the lock wait has begun, so the release happens during the
        // recovery wait.
        EXPECT_TRUE(testing_support::lockWaitBegan());
        (void)g.close();  // on the helper thread: the open shows it
    });
    EXPECT_FALSE(run());
    release.join();
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.close(), 0);

    // Still held after it: warning 30 and the halt.
    ASSERT_EQ(g.open(rt::ReadWriteDenyAll), 0);
    // A 1 ms cap ends the recovery wait while the other station still holds the file.
    st.storage().setRecoverWaitCap(std::chrono::milliseconds(1));
    auto halt = run();
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->text, "Error en disco");
    EXPECT_EQ(st.messages().last().title, "Error de acceso al archivo");
}

TEST(OpenFilesConvention, FirstUserOpensLastUserCloses) {
    testing_support::Station st;
    rt::DataFile& f = st.file(centers());
    {
        sh::OpenFiles first{&f};
        EXPECT_TRUE(f.isOpen());
        {
            sh::OpenFiles second{&f};
            // A second holder only raises the count to 2 and does not reopen the file.
            EXPECT_EQ(f.used, 2);
        }
        EXPECT_EQ(f.used, 1);
        EXPECT_TRUE(f.isOpen());
    }
    EXPECT_EQ(f.used, 0);
    EXPECT_FALSE(f.isOpen());
}

}  // namespace
