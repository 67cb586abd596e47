#include <gtest/gtest.h>

#include "core/tips/tip_manager.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/screen_query.h"

namespace {

Rect BoxOf(const std::string& target) {
  const Ref<SceneObject> object = ScreenQuery::Find(target);
  EXPECT_TRUE(object) << target;
  return object ? object->WorldRect() : Rect();
}

// A withdrawal refused for its amount says so above the sheet, where the amount and the sheet's other controls stay
// in sight; once the sheet has gone, a message sits low again.
TEST(ShortMessageTest, KeepsClearOfTheFieldBeingTypedIntoAndOfItsSheet) {
  Driver driver;
  driver.Run(R"(signin 13800000001
                server credit 13800000001 30
                tap btnMainMy
                tap moneyBtn
                tap btnTx
                tap zbtnQ
                tap PhoneSheet/btnConfirm
                see zbtnY
                tap btnTx
                tap moneyInput
                type 9.99
                tap btnT
                see "提现金额需大于10元"
                wait 0.5)");
  const Rect message = BoxOf("SimpleTip/background");
  EXPECT_FALSE(message.Overlaps(BoxOf("moneyInput")));
  EXPECT_FALSE(message.Overlaps(BoxOf("walletTXPnl/panel")));
  EXPECT_LE(message.Max().y, BoxOf("TipManager").Max().y);

  driver.Run("key back\n gone walletTXPnl\n wait 3");
  Toast("已保存");
  driver.Run("see \"已保存\"\n wait 0.5");
  EXPECT_LT(BoxOf("SimpleTip/background").y, message.y);
}

}  // namespace
