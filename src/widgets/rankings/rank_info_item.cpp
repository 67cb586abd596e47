/*
 * Fills a ranking row, either for a listed entry or for the signed-in user. Init takes name and
 * portrait from the entry, whereas InitSelfData takes them from UserInfoModel and refreshes them
 * when the profile changes. Both end in ShowStanding, which writes the figure, its unit and the
 * place.
 */
#include "widgets/rankings/rank_info_item.h"

#include "core/constants/id.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/protocol/durations.h"
#include "widgets/kit/theme.h"
#include "zorl/core/event.h"

using namespace protocol;
using Zorl::CoreModule::Event;

REFLECT(RankInfoItem, HotFixBaseInheritMono, placeFormat, rankBgColors, rankNumBg, headImg, rankingsNum, nickName,
        score, unitTxt)

namespace {

constexpr int kNameWidth = 8, kLastPlace = 1000;

std::string Duration(const std::string& seconds) {
  // Fractions are cut off, so "90.7" counts as 90 seconds, and text that is not a number counts as
  // 0.
  return protocol::DurationText(static_cast<int64_t>(TryParseDouble(seconds).value_or(0)));
}

}  // namespace

void RankInfoItem::Init(const RankingList& entry, int place, RankingType rankingType) {
  HOTFIX(entry, place, rankingType);
  nickName->SetText(MiscUtils::ReduceStringToLength(entry.nickname(), kNameWidth));
  headImg->SetActive(true);  // A podium shows no face until its place is taken.
  RuntimeTool::LoadHeadbySexOrUrl(entry.sex(), entry.headimg(), headImg);
  ShowStanding(entry.num(), place, rankingType);
}

void RankInfoItem::InitSelfData(const std::string& figure, int place, RankingType rankingType) {
  HOTFIX(figure, place, rankingType);
  // Dropping the earlier subscription first keeps repeated calls from stacking up handlers.
  Event::Unsubscribe(ID::UserSimpleInfoUpdated, this);
  Event::Subscribe(ID::UserSimpleInfoUpdated, this, [this](const Ref<SimpleUserInfoModel>&) { InitHeadImg(); });
  InitHeadImg();
  ShowStanding(figure, place, rankingType);
}

void RankInfoItem::InitHeadImg() {
  HOTFIX();
  const SimpleUserInfoModel& user = UserInfoModel::Instance()->simpleUserInfo;
  nickName->SetText(MiscUtils::ReduceStringToLength(user.nick, kNameWidth));
  RuntimeTool::LoadHeadbySexOrUrl(user.sex, user.avatar, headImg);
}

void RankInfoItem::ShowStanding(const std::string& figure, int place, RankingType rankingType) {
  const bool isTime = rankingType == RANKING_READ_TIME;
  score->SetText(isTime ? Duration(figure) : figure);
  unitTxt->SetText(rankingType == RANKING_CONTINUOUS_TRAIN ? "天" : "");
  // Place 1000 is still written out; 1001, 0 and the -1 for no place all read "1000+".
  rankingsNum->SetText(place < 1 || place > kLastPlace ? "1000+" : ToString(place, placeFormat));

  // The number of configured colours decides who gets a badge. With three, place 3 takes
  // rankBgColors[2] and place 4 goes without; the lower bound keeps place - 1 from going negative.
  const bool hasBadge = place >= 1 && place <= std::ssize(rankBgColors);
  rankNumBg->SetActive(hasBadge);
  if (hasBadge) rankNumBg->SetColor(rankBgColors[place - 1]);
  rankingsNum->SetColor(hasBadge ? Color::White() : Theme::kHint);
}
