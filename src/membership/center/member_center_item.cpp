#include "membership/center/member_center_item.h"

#include "core/assets/multilingual_manager.h"
#include "core/membership/member_center_manager.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_center_node.h"

namespace {

/// A lifelong membership is shown as twelve instalments.
constexpr float kLifelongInstalments = 12;

}  // namespace

namespace MemberCenterTexts {

std::string Duration(int vipDays) { return vipDays == -1 ? "永久有效" : Format("{0}天", vipDays); }

std::string Average(const VipSku& vipSku, float useCouponPrice) {
  if (vipSku.vipLevel == protocol::VIP_MONTH) return {};
  if (vipSku.vipDays == -1) return Format("最低{0:F1}元/期", useCouponPrice / kLifelongInstalments);
  return Format("平均每月{0:F1}元", vipSku.percentageSavings);
}

}  // namespace MemberCenterTexts

REFLECT(MemberCenterItem, HotFixBaseInheritMono, title, time, nowPrice, oldPrice, Des, outline, yearLevelUpTag,
        TabChange)

Ref<Toggle> MemberCenterItem::Tab() const { return GetComponent<Toggle>(); }

void MemberCenterItem::Init(const protocol::SKU& newSku, const Ref<MemberCenterNode>& page) {
  HOTFIX(newSku, page);
  sku = newSku;
  node = page;
  yearLevelUpTag->SetActive(sku.islevelupsku());
  const VipSku* vipSku = MemberCenterManager::Instance()->GetVipSkuWithId(sku.skuid());
  if (!vipSku) throw std::runtime_error(Format("membership {0} is not in the catalogue", sku.skuid()));
  Host()->SetName(Format("{0}_{1}", sku.skuid(), protocol::VipLevel_Name(protocol::VipLevel(vipSku->vipLevel))));
  title->SetText(Tr(vipSku->title));
  time->SetText(MemberCenterTexts::Duration(vipSku->vipDays));
  nowPrice->SetText(Format("<size=36>￥</size><b>{0}</b>", sku.usecouponprice()));
  oldPrice->SetText(Format("￥{0}", sku.historyprice()));
  oldPrice->Host()->SetActive(false);
  const std::string average = MemberCenterTexts::Average(*vipSku, sku.usecouponprice());
  Des->SetText(average);
  Des->Host()->SetActive(!average.empty());
  Tab()->onValueChanged.Clear();
  Tab()->onValueChanged.Add(this, [this](bool isOn) { TabChange(isOn); });
  outline->SetActive(Tab()->IsOn());
}

void MemberCenterItem::TabChange(bool isOn) {
  HOTFIX(isOn);
  outline->SetActive(isOn);
  if (isOn && node) node->SetBottom(sku.skuid(), title->GetText(), sku.usecouponprice());
}
