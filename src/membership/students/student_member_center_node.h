#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Image;
class InputField;
class SecondaryWindow;
class StudentMemberCenterNode;
class Text;
class Toggle;
struct VipSku;

/// What a student reports, each checked at the end of its editing.
namespace StudentReport {
/// Two to eight Chinese characters in a row, anywhere.
bool IsCity(const std::string& text);
/// At least one Chinese character.
bool IsEducation(const std::string& text);
/// Ends in Chinese characters, with digits allowed among them: 北京101中学, but not 中学A.
bool IsSchool(const std::string& text);
}  // namespace StudentReport

/// The lines of a student membership's row, from its prices in cents.
namespace StudentPrices {
/// "立减" and the saving, from the list price and the price paid.
std::string Saving(float historyPrice, float useCouponPrice);
/// "最低" and the price of a month or an instalment, or nothing for a month's membership.
std::string Lowest(protocol::VipLevel level, float useCouponPrice);
}  // namespace StudentPrices

/// One student membership on sale.
class StudentMemberCenterItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::SKU& sku, const VipSku& vipSku, bool isCanBuy, bool v);
  void BuyBtnClick();

 private:
  Ref<Text> title, time, oldPrice, nowPrice, Des, conPrice;
  Color noBuy, canBuy;
  Ref<Image> icon;
  Ref<StudentMemberCenterNode> node;
  int skuId = 0;
  float payMoney = 0;
  bool isBuyable = false;
  int vipLevel = 0;

  REFLECTED(StudentMemberCenterItem)
};

/// Memberships at students' prices, for a user whose school the server has verified.
class StudentMemberCenterNode : public Node {
 public:
  void Init() override;
  void Open() override;

  void Send();
  void Reflush(const protocol::Msg_S2C& obj);
  void ReportSetting();
  void DecideCity(const std::string& text);
  void DecideSchool(const std::string& text);
  void DecideEducational(const std::string& text);
  void OpenSet();
  void ValueChange(bool isOn);

  bool state = false;

 private:
  void BindListen();
  void ShowAgreement();
  void Decide(const Ref<InputField>& input, const Ref<SceneObject>& mark, bool isRight);

  Ref<SceneObject> boy, women, NoSet, setSuccess, itemRoot, goSetBtn, setBtn;
  Ref<Toggle> tab;
  Ref<StudentMemberCenterItem> item;
  std::vector<Ref<StudentMemberCenterItem>> items;
  Ref<SecondaryWindow> settingPanl;
  Ref<InputField> city, school, educational;
  Ref<SceneObject> cityIsRight, schoolIsRight, educationalIsRight;
  Color defaultColor;
  Color color = {1, 0.36f, 0.36f, 1};

  REFLECTED(StudentMemberCenterNode)
};
