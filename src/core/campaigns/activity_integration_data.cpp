#include "core/campaigns/activity_integration_data.h"

#include <cmath>

#include "engine/io/json.h"
#include "util/log_utils.h"

namespace ActivityIntegrationData {

#define READ_FROM_JSON NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT
READ_FROM_JSON(LandingPageData, show, frequency, detainment_num, countDown_type, background_color)
READ_FROM_JSON(PopupWindowData, show, frequency, timing, countDown_type, countDown, background_color)
READ_FROM_JSON(PendantData, showType, jumpTo, showCountDown, canClose)
READ_FROM_JSON(BannerData, show, jumpTo)
READ_FROM_JSON(LandingPageGoods, showType, goodsType, goodsId)
READ_FROM_JSON(AgreementData, content, goodsId, jumpTo)
READ_FROM_JSON(LandingPageGoodsArr, goods_android)
READ_FROM_JSON(MemberGoodsArr, goods_android)
READ_FROM_JSON(ActivityData, id, requestNext, type, startTime, endTime, userType, landingPage, popupWindow, pendant,
               banner, memberGoods, landingPageGoods, mark, ossPath, agreementData)

namespace {

constexpr int kDeepest = 8;

/// Every number of a campaign is a whole one: a fraction is cut to it, and one past the range of any is left out, as
/// converting it would be undefined.
void MakeWhole(nlohmann::json& value) {
  constexpr double kLimit = 0x1p63;
  const double number = value.get<double>();
  if (std::isfinite(number) && number > -kLimit && number < kLimit) {
    value = static_cast<int64_t>(number);
  } else {
    value = nullptr;
  }
}

/// Unquotes records and lists that came as text, makes numbers whole, and drops members that are null or empty
/// records.
void PreprocessJson(nlohmann::json& value, int depth) {
  if (value.is_string()) {
    auto unquoted = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
    if (unquoted.is_structured()) value = std::move(unquoted);
  }
  if (value.is_number_float()) MakeWhole(value);
  if (!value.is_structured() || depth > kDeepest) return;
  for (auto member = value.begin(); member != value.end();) {
    PreprocessJson(*member, depth + 1);
    member = value.is_object() && member->empty() ? value.erase(member) : std::next(member);
  }
}

}  // namespace

std::optional<ActivityData> ActivityData::Parse(const std::string& activeJson) try {
  auto campaign = nlohmann::json::parse(activeJson);
  PreprocessJson(campaign, 0);
  return campaign.get<ActivityData>();
} catch (const nlohmann::json::exception& error) {
  LogUtils::LogError(std::string("Error in PreprocessJson: ") + error.what());
  return std::nullopt;
}

}  // namespace ActivityIntegrationData
