/*
 * Sells and lists codes for a sibling app, and leads to the store pages of such apps. In MIRQNode,
 * isPlay is one lock shared by the animations of both panels and by the code request: the panel
 * buttons test it, and the end of an animation or a failed request frees it. The reply to the
 * request fills a pool of reused rows before the second panel opens.
 */
#include "membership/sibling/mirq_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/hooks/activity_hooks.h"
#include "core/platform/native_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/base/date_time.h"
#include "engine/io/prefs.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "membership/pay/pay_node.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/app_settings.h"
#include "widgets/animation/common_animation_new.h"

using namespace protocol;

namespace {

constexpr int kOpening = 0, kClosing = 1;
constexpr const char* kLeaveQuestion = "“Velorin”想要打开“外部应用”";

}  // namespace

std::string SiblingApps::PackageOf(const std::string& app) {
  // The setting is looked up under the name as given, "MIRQPackage" for "MIRQ"; the fallback
  // package ends in the lower-case name, "mirq".
  return AppSettings::Current().Get(app + "Package", "com.velorin." + ToLower(app));
}

void SiblingApps::OpenStore(const std::string& app, const Owner& owner) {
  // Agreeing once is remembered for every later jump, whoever is signed in.
  const std::string agreedKey = AppSettings::Current().Get("MIRQStoreId", "mirq") + "_agreed";
  // Copies app, because after a question this runs when OpenStore has already returned and its
  // reference parameter may be gone.
  const auto open = [app] { NativeMarketTools::Instance()->OpenMarket(PackageOf(app)); };
  // Any other app opens without a question.
  if (app != "MIRQ") return open();
  if (Prefs::HasKey(agreedKey)) return open();
  TipManager::Instance()->OpenTip(TipType::ChooseTip, kLeaveQuestion, -1, {owner, [agreedKey, open] {
                                                                             // HasKey tests only that the key exists, so the
                                                                             // stored 0 still counts as agreement.
                                                                             Prefs::SetInt(agreedKey, 0);
                                                                             open();
                                                                           }});
}

REFLECT(MIRQItem, HotFixBaseInheritMono, colors, btn1, btn2, code, getTime, CopyCode)

void MIRQItem::Init(const KidVipCDK& kidCDK) {
  HOTFIX(kidCDK);
  code->SetText(kidCDK.cdk());
  // colors needs two entries, the first for a used code and the second for an unused one; at()
  // throws if one is missing.
  code->SetColor(colors.at(kidCDK.finishuse() ? 0 : 1));
  btn1->SetActive(!kidCDK.finishuse());
  btn2->SetActive(kidCDK.finishuse());
  getTime->SetText(DateTime::FromUnixMilliseconds(kidCDK.usetime()).ToString("yyyy.MM.dd"));
  // ShowCodes hides rows that a shorter list doesn't need, so a reused row has to be switched on
  // again.
  SetActive(true);
}

void MIRQItem::CopyCode() {
  HOTFIX();
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(code->GetText())) Toast("复制成功");
}

REFLECT(MIRQNode, Node, pnl1, pnl2, nulObj, itParent, ca1, ca2, itTf, shopId, Buy, OpenInfo, CloseInfo, AskCodes,
        CloseCodes, Join)

void MIRQNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_BUY_KID_VIP_CDK_LIST_S2C, &MIRQNode::ShowCodes);
  // A request that no answer will come for leaves the buttons free again.
  MessageRoutes::ResultOf(REQUEST_USER_BUY_KID_VIP_CDK_LIST_C2S).failed.Add(this, [this] { isPlay = false; });
}

void MIRQNode::OnStart() {
  HOTFIX();
  for (const auto& [animation, panel] : {std::pair{ca1, pnl1}, std::pair{ca2, pnl2}}) {
    animation->scaleAnimationList.at(kOpening)->endAction = {this, [this] { isPlay = false; }};
    // The panel is hidden only when the closing animation has ended, or the animation would not be
    // seen. The lambda holds its own copy of panel, since the loop's pair is gone by then.
    animation->scaleAnimationList.at(kClosing)->endAction = {this, [this, panel] {
                                                               isPlay = false;
                                                               panel->SetActive(false);
                                                             }};
  }
}

void MIRQNode::Buy() {
  HOTFIX();
  // With the price unknown, the pay window leaves its price text alone and hides the instalment
  // choice.
  PayNode::OpenPayNode(shopId, Tr("94001000010"), PurchaseType::PurchaseMember, PayNode::kUnknownPrice);
}

void MIRQNode::Animate(const Ref<CommonAnimationNew>& animation, const Ref<SceneObject>& panel, bool isOpening) {
  // The end actions set in OnStart release this lock, so OnStart must have run before any
  // animation is played.
  isPlay = true;
  if (isOpening) panel->SetActive(true);
  animation->PlayScale(isOpening ? kOpening : kClosing);
}

void MIRQNode::OpenInfo() {
  HOTFIX();
  if (!isPlay) Animate(ca1, pnl1, true);
}

void MIRQNode::CloseInfo() {
  HOTFIX();
  if (!isPlay) Animate(ca1, pnl1, false);
}

void MIRQNode::AskCodes() {
  HOTFIX();
  if (isPlay) return;
  // Locked before sending, so a second tap can't send a second request. ShowCodes keeps the lock
  // until its animation ends, and a failed request releases it through the listener in Init.
  isPlay = true;
  MessageProcessor::SendMessage(REQUEST_USER_BUY_KID_VIP_CDK_LIST_C2S);
}

void MIRQNode::ShowCodes(const Msg_S2C& msg) {
  HOTFIX(msg);
  const auto& codes = msg.requestuserbuykidvipcdklist().kidvipcdk();
  for (int i = 0; i < codes.size(); ++i) {
    // The pool grows only when the list is longer: 5 codes with 3 rows create two more, while 2
    // codes create none and the loop below hides the third row.
    if (static_cast<size_t>(i) >= items.size()) items.push_back(Instantiate(itTf, itParent));
    items[i]->Init(codes[i]);
  }
  for (size_t i = codes.size(); i < items.size(); ++i) items[i]->SetActive(false);
  nulObj->SetActive(codes.empty());
  // isPlay isn't tested here, because AskCodes has already set it and the test would keep the
  // panel shut.
  Animate(ca2, pnl2, true);
}

void MIRQNode::CloseCodes() {
  HOTFIX();
  if (!isPlay) Animate(ca2, pnl2, false);
}

void MIRQNode::Join() {
  HOTFIX();
  SiblingApps::OpenStore("MIRQ", this);
}

REFLECT(MoreProductWindow, SecondaryWindow, m_btn_Hide, m_obj_ZERU, m_obj_MIRQ, Open, Close, OpenZERU, OpenMIRQ,
        OpenRecommend)

void MoreProductWindow::Open() {
  HOTFIX();
  SetActive(true);
}

void MoreProductWindow::OpenZERU() {
  HOTFIX();
  NodeManager::OpenNode(ActivityHooks::kDrainageNode);
}

void MoreProductWindow::OpenMIRQ() {
  HOTFIX();
  NodeManager::OpenNode<MIRQNode>();
}

void MoreProductWindow::OpenRecommend() {
  HOTFIX();
  NodeManager::OpenNode<MoreRecommendNode>();
}

REFLECT(MoreRecommendNode, Node, downLoadZERU, downLoadMIRQ, downLoadTOVA, Download)

void MoreRecommendNode::Download(const std::string& app) {
  HOTFIX(app);
  // Goes straight to the store, without the question that SiblingApps::OpenStore puts before MIRQ.
  NativeMarketTools::Instance()->OpenMarket(SiblingApps::PackageOf(app));
}
