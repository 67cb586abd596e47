/*
 * Opens a floating node with three wheels set to a starting date and hands the confirmed date to
 * the caller's callback. While it is open, Update keeps the day wheel in step with the chosen year
 * and month.
 */
#include "account/profile/birth_select_node.h"

#include "account/profile/profile_texts.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"

REFLECT(BirthSelectNode, Node, yearContral, mouthContral, dayContral, ConfirmBtnClick)

namespace {

constexpr int kUsualYear = 1990;

}  // namespace

void BirthSelectNode::Pick(int64_t birthday, Callback<DateTime> picked) {
  HOTFIX_STATIC(birthday, picked);
  const DateTime date = birthday == 0 ? DateTime(kUsualYear, 1, 1) : ProfileTexts::BirthDate(birthday);
  const auto node = NodeManager::OpenFloatNode<BirthSelectNode>();
  node->onPicked = std::move(picked);
  node->yearContral->SetNumber(date.Year());
  node->mouthContral->SetNumber(date.Month());
  node->dayContral->SetNumber(date.Day());
}

void BirthSelectNode::Init() {
  HOTFIX();
  Node::Init();
  for (const auto& wheel : {yearContral, mouthContral, dayContral}) wheel->InitItemWithType();
}

int BirthSelectNode::DaysInMonth() const {
  return DateTime::DaysInMonth(yearContral->Number(), mouthContral->Number());
}

void BirthSelectNode::Update() {
  const int days = DaysInMonth();
  // Stores the new count and compares it with the old one, so the wheel changes only when the
  // month's length does. Starting at 0 forces the first call.
  if (std::exchange(shownDays, days) != days) dayContral->ShowDayItem(days);
}

void BirthSelectNode::ConfirmBtnClick() {
  HOTFIX();
  // The day wheel may still stand on 31 when the month becomes April; the minimum then gives 30.
  onPicked(DateTime(yearContral->Number(), mouthContral->Number(), std::min(dayContral->Number(), DaysInMonth())));
  Close();
}
