/*
 * Checks the settings of four training tools, which are read and saved through one request each:
 * the same message reads or writes depending on its operateType or crud value. The tests go from
 * the defaults of a new user, through a save that is read back, to the values that are refused.
 * Each test signs in anew, and reads after a save are made as separate requests, so they show what
 * the server kept and not what the reply echoed.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

class ToolsTest : public ServerTest {
 protected:
  Client user = SignIn();
};

TEST_F(ToolsTest, EachToolStartsFromItsDefaults) {
  // An operateType of 1 reads the settings and 2 saves them; the rings use CRUD_FIND and CRUD_SAVE
  // for the same.
  EXPECT_EQ(user.Ask<RequestUserBreathChoice_S2C>(Make<RequestUserBreathChoice_C2S>("operateType: 1")).breathmode(), 1);
  const auto rings = user.Ask<RequestUpdVisionRange_S2C>(Make<RequestUpdVisionRange_C2S>("crud: CRUD_FIND"));
  EXPECT_EQ(rings.roundcount(), 3);
  EXPECT_EQ(rings.speed(), 1);
  EXPECT_EQ(rings.mode(), 1);
  const auto flash =
      user.Ask<RequestUserAmortizationFlashTool_S2C>(Make<RequestUserAmortizationFlashTool_C2S>("operateType: 1"));
  EXPECT_EQ(flash.amortizationflash().modelid(), 0);
  EXPECT_EQ(flash.amortizationflash().speed(), 50);
  const auto fixation =
      user.Ask<RequestUserFaceEyesStopTool_S2C>(Make<RequestUserFaceEyesStopTool_C2S>("operateType: 1"));
  EXPECT_EQ(fixation.faceeyesstop().wordcount(), 5);
  EXPECT_EQ(fixation.faceeyesstop().speed(), 1);
}

TEST_F(ToolsTest, ASaveIsAnsweredWithWhatWasSavedAndKeptForThatUserAlone) {
  EXPECT_EQ(user.Ask<RequestUserBreathChoice_S2C>(Make<RequestUserBreathChoice_C2S>("operateType: 2 breathMode: 3"))
                .breathmode(),
            3);
  const auto rings = user.Ask<RequestUpdVisionRange_S2C>(
      Make<RequestUpdVisionRange_C2S>("crud: CRUD_SAVE roundCount: 5 speed: 3 mode: 2"));
  EXPECT_EQ(rings.roundcount(), 5);
  const auto flash = user.Ask<RequestUserAmortizationFlashTool_S2C>(
      Make<RequestUserAmortizationFlashTool_C2S>("operateType: 2 amortizationFlash <modelId: 2 speed: 90>"));
  EXPECT_EQ(flash.amortizationflash().speed(), 90);
  // The reply is not looked at here; the read further down checks what was kept.
  user.Ask<RequestUserFaceEyesStopTool_S2C>(
      Make<RequestUserFaceEyesStopTool_C2S>("operateType: 2 faceEyesStop <wordCount: 4 speed: 6>"));

  // From here the same settings are asked for again without sending any values, so the answers can
  // come from storage alone.
  EXPECT_EQ(user.Ask<RequestUserBreathChoice_S2C>(Make<RequestUserBreathChoice_C2S>("operateType: 1")).breathmode(), 3);
  const auto asked = user.Ask<RequestUpdVisionRange_S2C>(Make<RequestUpdVisionRange_C2S>("crud: CRUD_FIND"));
  EXPECT_EQ(asked.roundcount(), 5);
  EXPECT_EQ(asked.speed(), 3);
  EXPECT_EQ(asked.mode(), 2);
  EXPECT_EQ(user.Ask<RequestUserAmortizationFlashTool_S2C>(Make<RequestUserAmortizationFlashTool_C2S>("operateType: 1"))
                .amortizationflash()
                .modelid(),
            2);
  const auto fixation =
      user.Ask<RequestUserFaceEyesStopTool_S2C>(Make<RequestUserFaceEyesStopTool_C2S>("operateType: 1"));
  EXPECT_EQ(fixation.faceeyesstop().wordcount(), 4);
  EXPECT_EQ(fixation.faceeyesstop().speed(), 6);

  // A second user still gets the default of 1 although the first saved 3.
  const Client other = SignIn("13800000002");
  EXPECT_EQ(other.Ask<RequestUserBreathChoice_S2C>(Make<RequestUserBreathChoice_C2S>("operateType: 1")).breathmode(),
            1);
}

TEST_F(ToolsTest, TheRingsAreAsManyAsTheirTableAllows) {
  for (const int mode : {1, 2}) {
    int most = 0;
    // The limit is taken from the table the server itself uses, by the mode's row, so the test
    // follows the table when its numbers change.
    As(user, [&](Call& call) { most = call.tables.Find("Tool3Config", mode)->at("MostRings").get<int>(); });
    ASSERT_GT(most, 2);
    const auto save = [&](int rings) {
      return Make<RequestUpdVisionRange_C2S>("crud: CRUD_SAVE roundCount: {} speed: 1 mode: {}", rings, mode);
    };
    // The largest number is accepted and one more is refused, which pins the limit from both
    // sides.
    EXPECT_EQ(user.Ask<RequestUpdVisionRange_S2C>(save(most)).roundcount(), most);
    EXPECT_TRUE(user.ErrorOf(save(most + 1)));
  }
}

TEST_F(ToolsTest, SettingsThatNoToolCanRunAreRefusedAndChangeNothing) {
  // Each text puts one setting out of range and leaves the others at values that are accepted, so
  // each check is tested by itself: no rings, too many rings, a speed and a mode that do not
  // exist.
  for (const auto& bad :
       {"crud: CRUD_SAVE roundCount: 0 speed: 1 mode: 1", "crud: CRUD_SAVE roundCount: 7 speed: 1 mode: 1",
        "crud: CRUD_SAVE roundCount: 3 speed: 9 mode: 1", "crud: CRUD_SAVE roundCount: 3 speed: 1 mode: 7"})
    EXPECT_TRUE(user.ErrorOf(Make<RequestUpdVisionRange_C2S>(bad))) << bad;
  EXPECT_TRUE(user.ErrorOf(Make<RequestUserBreathChoice_C2S>("operateType: 2 breathMode: 0")));
  // Model 0 is the default and therefore valid; the speed of 0 is what is refused.
  EXPECT_TRUE(user.ErrorOf(
      Make<RequestUserAmortizationFlashTool_C2S>("operateType: 2 amortizationFlash <modelId: 0 speed: 0>")));
  EXPECT_TRUE(
      user.ErrorOf(Make<RequestUserFaceEyesStopTool_C2S>("operateType: 2 faceEyesStop <wordCount: 5 speed: 0>")));
  // Still the default of 3, so no refused save was stored, not even in part.
  EXPECT_EQ(user.Ask<RequestUpdVisionRange_S2C>(Make<RequestUpdVisionRange_C2S>("crud: CRUD_FIND")).roundcount(), 3);
}

}  // namespace
}  // namespace server
