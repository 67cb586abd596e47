/*
 * Sells memberships to verified students and takes the report that gets a user verified. Init
 * subscribes to the offer and requests it; Reflush receives it, sets `state`, builds the rows the
 * first time and refreshes them afterwards. A row keeps what its button needs and reads the node's
 * `state` to choose between the report panel, a toast and payment. ReportSetting sends the three
 * fields once all their marks are on, and the answer to it requests the offer again.
 */
#include "membership/students/student_member_center_node.h"

#include <cmath>

#include "core/assets/multilingual_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/regex.h"
#include "engine/text/utf.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_center_node.h"
#include "membership/pay/pay_node.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

using namespace protocol;

namespace {

constexpr float kRollDelay = 0.3f, kRollSeconds = 0.6f, kPulseSeconds = 0.2f, kPulseScale = 1.2f;
constexpr int kMonthsAYear = 12;
constexpr int64_t kCentsAYuan = 100;

/// Money is counted in whole cents, so that 198 − 168.9 is 29.1 and not 29.10001.
int64_t Cents(float yuan) { return std::llround(static_cast<double>(yuan) * kCentsAYuan); }
std::string Yuan(int64_t cents) { return Format("{0}", static_cast<double>(cents) / kCentsAYuan); }

bool IsChinese(char16_t letter) { return letter >= u'\u4E00' && letter <= u'\u9FA5'; }

/// Only the first build of the rows after start rolls their prices.
struct StudentRows {
  // Turns true once a build has produced rows; Reflush passes its negation to Init as the wish to
  // roll.
  bool isFirst = false;
};

}  // namespace

namespace StudentReport {

bool IsCity(const std::string& text) {
  static const Regex city("[\\x{4E00}-\\x{9FA5}]{2,8}");
  return city.IsMatch(text);
}

// The pattern is not anchored, so the 3 sets no upper limit: a run of five characters matches by
// its first three.
bool IsEducation(const std::string& text) {
  static const Regex education("[\\x{4E00}-\\x{9FA5}]{1,3}");
  return education.IsMatch(text);
}

// The flag follows the last letter that is not a digit. In 北京101中学 it turns on at 北 and stays on
// through 101; in 中学A it goes off at A. Digits alone, or an empty text, leave it at its initial
// false.
bool IsSchool(const std::string& text) {
  bool isChinese = false;
  for (const char16_t letter : Utf::ToUtf16(text)) {
    if (IsChinese(letter)) {
      isChinese = true;
    } else if (letter < u'0' || letter > u'9') {
      isChinese = false;
    }
  }
  return isChinese;
}

}  // namespace StudentReport

namespace StudentPrices {

// Both prices are rounded to cents before the subtraction: 198 and 168.9 give 19800 − 16890 =
// 2910, shown as 29.1.
std::string Saving(float historyPrice, float useCouponPrice) {
  return "立减" + Yuan(Cents(historyPrice) - Cents(useCouponPrice)) + "元";
}

// A year's price and a lifelong one are both split in twelve, and only the unit differs. For 198,
// 19800 cents make 1650 a part, shown as 16.5.
std::string Lowest(VipLevel level, float useCouponPrice) {
  const std::string monthly = Format("{0:F1}", static_cast<double>(Cents(useCouponPrice)) / kMonthsAYear / kCentsAYuan);
  switch (level) {
    case VIP_YEAR:
    case VIP_YEAR_45: return "最低" + monthly + "元/月";
    case VIP_LIFELONG:
    case VIP_LIFELONG_55:
    case VIP_LIFELONG_SPECIALTY: return "最低" + monthly + "元/期";
    default: return "";
  }
}

}  // namespace StudentPrices

REFLECT(StudentMemberCenterItem, HotFixBaseInheritMono, title, time, oldPrice, nowPrice, Des, conPrice, noBuy, canBuy,
        icon, node, BuyBtnClick)

void StudentMemberCenterItem::Init(const SKU& sku, const VipSku& vipSku, bool isCanBuy, bool v) {
  HOTFIX(sku, vipSku, isCanBuy, v);
  skuId = sku.skuid();
  payMoney = sku.usecouponprice();
  isBuyable = isCanBuy;
  vipLevel = vipSku.vipLevel;
  title->SetText(Tr(vipSku.title));
  nowPrice->SetText(Format("{0}", v ? sku.historyprice() : sku.usecouponprice()));
  // With `v` the label starts at the list price, waits 0.3 s and rolls for 0.6 s in whole yuan.
  // The exact price must be set at the end, or 168.9 would stay on show as 169.
  if (v) {
    const float from = sku.historyprice(), to = sku.usecouponprice();
    DelayReal(this, kRollDelay, [this, from, to] {
      Tween::Value<float>(this, from, to, kRollSeconds, [this](float value) {
        nowPrice->SetText(Format("{0:F0}", value));
      }).OnComplete([this, to] {
        nowPrice->SetText(Format("{0}", to));
        Tween::Scale(nowPrice, kPulseScale, kPulseSeconds).OnComplete([this] {
          Tween::Scale(nowPrice, 1, kPulseSeconds);
        });
      });
    });
  }
  oldPrice->SetText(Format("￥{0}", sku.historyprice()));
  conPrice->SetText(StudentPrices::Saving(sku.historyprice(), sku.usecouponprice()));
  switch (static_cast<VipLevel>(vipSku.vipLevel)) {
    case VIP_MONTH: time->SetText("1月有效"); break;
    case VIP_YEAR:
    case VIP_YEAR_45: time->SetText("1年有效"); break;
    case VIP_LIFELONG:
    case VIP_LIFELONG_55:
    case VIP_LIFELONG_SPECIALTY: time->SetText("永久有效"); break;
    // Another level keeps the text that the label already has.
    default: break;
  }
  Des->SetText(StudentPrices::Lowest(static_cast<VipLevel>(vipSku.vipLevel), sku.usecouponprice()));
  icon->SetColor(isCanBuy ? canBuy : noBuy);
}

// The reasons for a locked row are asked in order: an unverified user goes to the report panel,
// whatever membership they hold, and only a verified one gets a toast about it. A buyable row
// still needs the agreement accepted before payment opens.
void StudentMemberCenterItem::BuyBtnClick() {
  HOTFIX();
  if (!isBuyable) {
    if (!node->state) return node->OpenSet();
    const VipLevel level = UserInfoModel::Instance()->VipLevel();
    if (level == VIP_YEAR || level == VIP_YEAR_45) return Toast("你已经是标准版vip");
    if (level == VIP_LIFELONG || level == VIP_LIFELONG_55) return Toast("你已经是永久版vip");
    return;
  }
  if (!MemberCenterNode::IsReadAgreement()) return Toast("请先同意会员服务协议");
  PayNode::OpenPayNode(skuId, title->GetText(), PurchaseType::PurchaseMember, payMoney);
}

REFLECT(StudentMemberCenterNode, Node, boy, women, NoSet, setSuccess, itemRoot, goSetBtn, setBtn, tab, item,
        settingPanl, city, school, educational, cityIsRight, schoolIsRight, educationalIsRight, defaultColor,
        ReportSetting, OpenSet, ShowAgreement)

void StudentMemberCenterNode::Init() {
  HOTFIX();
  Node::Init();
  // Bound before the Send that ends Init, so that no answer can arrive without a listener.
  MessageEventPoolManager::AddMessageListener(this, REQUEST_STUDENT_BUY_VIP_SKU_INFO_S2C,
                                              &StudentMemberCenterNode::Reflush);
  // Answered or refused, a report brings the offer again, which says whether the user is now a student.
  MessageRoutes::ResultOf(REPORT_STUDENT_PERSONAL_INFO_C2S).answered.Add(this, [this](const auto&) {
    Send();
    settingPanl->Close();
  });
  MemberCenterManager::Instance()->membershipOpened.Add(this, [this](const auto&, bool) { Send(); });
  Send();
}

void StudentMemberCenterNode::Send() {
  HOTFIX();
  RequestStudentBuyVipSkuInfo_C2S request;
  request.set_platform(PLATFORM_ANDROID);
  request.set_ishuawei(RuntimeTool::IsHuaWeiCP());
  MessageProcessor::SendHttpMessage(request);
}

void StudentMemberCenterNode::Open() {
  HOTFIX();
  Node::Open();
  const Sex sex = UserInfoModel::Instance()->Sex();
  boy->SetActive(sex == SEX_MALE);
  women->SetActive(sex == SEX_FEMALE);
  // Set without notification, because the tick only mirrors the stored consent here and must not
  // reach ValueChange like a tap.
  tab->SetIsOnWithoutNotify(MemberCenterNode::IsReadAgreement());
  BindListen();
}

// Runs at every Open, so this node's earlier listeners are dropped first; otherwise a second
// opening would make each check run twice.
void StudentMemberCenterNode::BindListen() {
  HOTFIX();
  tab->onValueChanged.RemoveAll(this);
  tab->onValueChanged.Add(this, &StudentMemberCenterNode::ValueChange);
  for (const auto& [input, check] : {std::pair{city, &StudentMemberCenterNode::DecideCity},
                                     std::pair{school, &StudentMemberCenterNode::DecideSchool},
                                     std::pair{educational, &StudentMemberCenterNode::DecideEducational}}) {
    input->onEndEdit.RemoveAll(this);
    input->onEndEdit.Add(this, check);
  }
}

void StudentMemberCenterNode::ValueChange(bool isOn) {
  HOTFIX(isOn);
  MemberCenterNode::SetIsReadAgreement(isOn);
}

void StudentMemberCenterNode::ShowAgreement() {
  HOTFIX();
  AccountHooks::Current().showAgreement("31005000100", "31005000110", true);
}

void StudentMemberCenterNode::OpenSet() {
  HOTFIX();
  settingPanl->SetActive(true);
}

// A right answer restores the normal colour at once, while a wrong one only loses its mark: the
// warning colour comes from ReportSetting.
void StudentMemberCenterNode::Decide(const Ref<InputField>& input, const Ref<SceneObject>& mark, bool isRight) {
  mark->SetActive(isRight);
  if (isRight) input->GetComponent<Graphic>()->SetColor(defaultColor);
}

void StudentMemberCenterNode::DecideCity(const std::string& text) {
  HOTFIX(text);
  Decide(city, cityIsRight, StudentReport::IsCity(text));
}

void StudentMemberCenterNode::DecideSchool(const std::string& text) {
  HOTFIX(text);
  Decide(school, schoolIsRight, StudentReport::IsSchool(text));
}

void StudentMemberCenterNode::DecideEducational(const std::string& text) {
  HOTFIX(text);
  Decide(educational, educationalIsRight, StudentReport::IsEducation(text));
}

// The marks serve as the results of the checks, so all three checks run again first, lest an old
// mark judge a newer text. With 北京, 中学A and 本科 nothing is sent, and only the school takes the
// warning colour.
void StudentMemberCenterNode::ReportSetting() {
  HOTFIX();
  DecideCity(city->GetText());
  DecideSchool(school->GetText());
  DecideEducational(educational->GetText());
  const std::array inputs = {std::pair{city, cityIsRight}, std::pair{school, schoolIsRight},
                             std::pair{educational, educationalIsRight}};
  if (std::ranges::all_of(inputs, [](const auto& input) { return input.second->IsActiveSelf(); })) {
    ReportStudentPersonalInfo_C2S report;
    report.set_citystr(city->GetText());
    report.set_schoolstr(school->GetText());
    report.set_educationstr(educational->GetText());
    return MessageProcessor::SendHttpMessage(report);
  }
  for (const auto& [input, mark] : inputs)
    input->GetComponent<Graphic>()->SetColor(mark->IsActiveSelf() ? defaultColor : color);
}

void StudentMemberCenterNode::Reflush(const Msg_S2C& obj) {
  HOTFIX(obj);
  const RequestStudentBuyVipSkuInfo_S2C& offer = obj.requeststudentbuyvipskuinfo();
  // Must precede the rows, whose isBuyable depends on it.
  state = offer.studentstatus() == ALREADY_VERIFY;
  NoSet->SetActive(!state);
  setSuccess->SetActive(state);
  const auto manager = MemberCenterManager::Instance();
  // Owning either of these levels locks all the rows, including SKUs that were not bought.
  const bool hasLifelong = std::ranges::any_of(offer.buyskuids(), [&](int id) {
    const auto level = manager->GetVipLevelWithId(id);
    return level == VIP_LIFELONG || level == VIP_LIFELONG_55;
  });
  StudentRows& rows = Service<StudentRows>();
  // Taken before the loop, because `items` grows inside it: asked again at the second SKU, it
  // would be false and no second row would be made.
  const bool isFirstBuild = items.empty();
  for (int i = 0; i < offer.sku_size(); ++i) {
    const SKU& sku = offer.sku(i);
    const VipSku* vipSku = manager->GetVipSkuWithId(sku.skuid());
    if (!vipSku) continue;
    const bool isBuyable =
        !hasLifelong && std::ranges::find(offer.buyskuids(), sku.skuid()) == offer.buyskuids().end() && state;
    if (isFirstBuild) {
      const Ref<StudentMemberCenterItem> row = Instantiate(item, itemRoot);
      row->SetActive(true);
      row->Init(sku, *vipSku, isBuyable, !rows.isFirst);
      items.push_back(row);
    } else if (static_cast<size_t>(i) < items.size()) {
      items[i]->Init(sku, *vipSku, isBuyable, false);
    }
  }
  // Set after the loop, so that the whole first build rolls and not just its first row. An offer
  // that gave no rows leaves the roll to a later one.
  if (isFirstBuild && !items.empty()) rows.isFirst = true;
}
