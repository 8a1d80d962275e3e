// The frame's caption: centre, last update of the log and data folder.
#include <gtest/gtest.h>

#include "records/actual.h"
#include "records/centros.h"
#include "records/globals.h"
#include "records/parametros.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "shell/frame/caption.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

TEST(CaptionText, ReadsAsTheSystemWritesIt) {
    // The centre name and the path arrive with trailing spaces and come out trimmed. The update is
    // a number and a date, and 1 February 2024 is written day first as 01/02/2024. Note the two
    // spaces after "CENTROS //".
    EXPECT_EQ(sh::captionText(27, "CENTRO NORTE   ", {1504, rt::date(2024, 2, 1)}, "D:\\DATOS  "),
              "SISTEMA TARVIO CENTROS //  CUENTA: 27 (CENTRO NORTE) // Act.: 1504 - 01/02/2024 // Path: D:\\DATOS");
}

class CaptionTest : public ShellFixture {
protected:
    CaptionTest() : open_{&rt::fileOf(rec::Actual()), &rt::fileOf(rec::Centros())} {
        // The caption's "Path:" part shows GLO::PathArchivos, so it is pointed at this fixture's
        // data folder.
        GLO::PathArchivos = dataFolder().string();
    }
    sh::OpenFiles open_;
};

TEST_F(CaptionTest, LastRecordOfTheLogNotTheLargestNumber) {
    addCentre(27, "CENTRO NORTE");
    // 1510 is added before 1504. The caption shows 1504, the record met last in the log, not the
    // larger number.
    addUpdate(1510, rt::date(2024, 5, 1));
    addUpdate(1504, rt::date(2024, 2, 1));
    GLO::Cuenta = 27;

    EXPECT_EQ(sh::currentCaption(),
              "SISTEMA TARVIO CENTROS //  CUENTA: 27 (CENTRO NORTE) // Act.: 1504 - 01/02/2024 "
              "// Path: " +
                  dataFolder().string());
}

TEST_F(CaptionTest, FollowsTheCentreChosenAndKeepsQuietForOneWithoutRecord) {
    addCentre(27, "CENTRO NORTE");
    addCentre(5, "CENTRO SUR");
    GLO::Cuenta = 5;
    auto caption = sh::currentCaption();
    ASSERT_TRUE(caption);
    // With no update in the log, the "Act.:" part shows number 0.
    EXPECT_NE(caption->find("CUENTA: 5 (CENTRO SUR) // Act.: 0 - "), std::string::npos) << *caption;

    // Centre 6 has no record in Centros, so currentCaption gives an empty result instead of a
    // caption.
    GLO::Cuenta = 6;
    EXPECT_FALSE(sh::currentCaption());
}

}  // namespace
}  // namespace shell_test
