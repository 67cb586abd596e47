/*
 * Runs the choice of reading mode and speed on a book's detail page, and the pages that introduce
 * the modes. A toggle that turns on calls SetReadTypeData, which stores the mode, refreshes its
 * texts and icons, and then fits the slider to that mode's speeds. Mode ids start at 1 while lists
 * and child rows start at 0, so the code shifts by one where they meet. The slider counts in steps
 * of kStep, and the texts show characters a minute.
 */
#include "library/detail/book_mode_panel.h"

#include "core/constants/constant_utils.h"
#include "core/hooks/course_hooks.h"
#include "core/reading/reader_manager.h"
#include "core/tips/common_popup_node.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/media/video_player.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "widgets/scroll/super_scroll.h"

REFLECT(BookReadingMode, HotFixBaseInheritMono, mSuperScroll, videos, posters, tips, ReadTitle, ReadSpeed, usageText,
        PlayButtonNextTxt, ShowPage, Next, Close)
REFLECT(BookModePanel, HotFixBaseInheritMono, modeToggle, m_icon_ReadingLevel, m_txt_ReadingMode, modeInfo, modeLv,
        mMinuteTxt, mSliderSpeed, mSpeedSlow, KnowMore, TeachBtn, speedSection, introduction, ShowSpeed,
        OpenIntroduction, OpenSpeedHelp, ReadingMethod)

namespace {

/// The audio course on methods of reading.
constexpr int kReadingMethodCourse = 5000040;

constexpr int kModesPerLevel = 2;
constexpr float kStep = ReaderManager::kSpeedStep;

// The user id is part of the key, so accounts on one device keep separate choices.
std::string ModeKey() { return "SelectReadeType" + UserInfoModel::Instance()->UserId(); }

std::string TitleOf(int mode) {
  return ReaderManager::GetReaderName(mode) +
         (static_cast<ReadType>(mode) == ReadType::CLASSICALREADING ? "模式" : "速读模式");
}

}  // namespace

void BookReadingMode::Open(int readTypeId) {
  HOTFIX(readTypeId);
  SetActive(true);
  for (int i = 0; i < std::ssize(posters); ++i) posters[i]->SetSprite(ReaderManager::GetReaderIcon(i + 1));
  Layout::Rebuild();
  // No page has the number 0, so ShowPage does not take the first page after opening for a repeat,
  // even if it is the one shown last time.
  setCentNum = 0;
  mSuperScroll->SetViewItem(mSuperScroll->Content()->Child(readTypeId - 1), false);
}

void BookReadingMode::ShowPage(const Ref<SceneObject>& page) {
  HOTFIX(page);
  const int index = page->SiblingIndex();
  // Stores the new page and compares the old one in one step. A repeated call for the page in the
  // middle ends here, so its video does not start over.
  if (std::exchange(setCentNum, index + 1) == index + 1) return;
  tips.at(index)->SetIsOn(true);
  ReadTitle->SetText(TitleOf(setCentNum));
  ReadSpeed->SetText(Format("最高速度 <color=#73819A>{0}</color>字/分钟", ReaderManager::GetMaxSpeed(setCentNum)));
  usageText->SetText(ReaderManager::GetReaderUseMethod(setCentNum));
  PlayButtonNextTxt->SetText(setCentNum < std::ssize(videos) ? "下一步" : "我知道了");

  for (const Ref<VideoPlayer>& other : videos) other->Stop();
  const Ref<VideoPlayer> video = videos.at(index);
  if (!video->IsPrepared()) {
    // The handler is added before Load, so that it is in place when the video becomes ready. The
    // aspect needs the real frame size: 1280 by 720 gives about 1.78.
    video->onPrepared.Add(this, [video] {
      const Vec2 size = video->GetTexture()->Size();
      video->GetComponent<AspectRatioFitter>()->SetAspect(size.x / size.y);
      video->GetComponent<RawImage>()->SetAlpha(1);
    });
    video->Load(Format(ConstantUtils::AudioPlayURL(), setCentNum));
  }
  video->Play();
}

void BookReadingMode::Next() {
  HOTFIX();
  // The one-based number of this page is also the zero-based index of the next: on page 2, index 2
  // is the third page. On the last page the button closes instead, by the same test that chose its
  // caption.
  setCentNum < std::ssize(videos) ? mSuperScroll->SetViewCenterForIndex(setCentNum) : Close();
}

void BookModePanel::OnCreate() {
  HOTFIX();
  for (int mode = 1; mode <= std::ssize(modeToggle); ++mode) {
    const Ref<Toggle>& toggle = modeToggle[mode - 1];
    toggle->GetComponentInChildren<Text>()->SetText(ReaderManager::GetReaderName(mode));
    toggle->Host()->Find("picture")->GetComponent<Image>()->SetSprite(ReaderManager::GetReaderIcon(mode));
    toggle->onValueChanged.Add(this, [this, mode](bool isOn) {
      if (isOn) SetReadTypeData(mode);
    });
  }
  const int stored = Prefs::GetInt(ModeKey(), 1);
  // A stored mode outside the list falls back to the first toggle. This comes after the handlers
  // are added, so that turning the toggle on fills the panel.
  modeToggle.at(stored >= 1 && stored <= std::ssize(modeToggle) ? stored - 1 : 0)->SetIsOn(true);
}

void BookModePanel::SetReadTypeData(int readTypeId) {
  HOTFIX(readTypeId);
  // Set first, because both refreshing methods below read it.
  ReadTypeId = readTypeId;
  Prefs::SetInt(ModeKey(), readTypeId);
  RefreshModeInfo();
  SetReadSpeed();
}

void BookModePanel::RefreshModeInfo() {
  HOTFIX();
  const auto [info, level] = ReaderManager::GetReadTypeInfoAndLvText(ReadTypeId);
  m_txt_ReadingMode->SetText(TitleOf(ReadTypeId));
  modeInfo->SetText(info);
  modeLv->SetText(level);
  // Two neighbouring modes share an icon: modes 1 and 2 give index 0, modes 3 and 4 give index 1.
  for (int i = 0; i < std::ssize(m_icon_ReadingLevel); ++i)
    m_icon_ReadingLevel[i]->SetActive(i == (ReadTypeId - 1) / kModesPerLevel);
  for (const Ref<SceneObject>& paced : {KnowMore, TeachBtn, speedSection})
    paced->SetActive(Mode() != ReadType::CLASSICALREADING);
}

void BookModePanel::SetReadSpeed() {
  HOTFIX();
  const float slowest = ReaderManager::GetMinSpeed(ReadTypeId), fastest = ReaderManager::GetMaxSpeed(ReadTypeId);
  // The marker's place is a fraction of the range: with speeds from 200 to 1000 and 400
  // recommended, it stands at 0.25.
  const Vec2 recommended(InverseLerp(slowest, fastest, ReaderManager::GetRecommendedSpeed(ReadTypeId)), 0);
  mSpeedSlow->SetAnchors(recommended, recommended);
  // The range is set before the value, so that the stored speed meets this mode's limits and not
  // those of the mode before.
  mSliderSpeed->SetRange(slowest / kStep, fastest / kStep);
  SetSiderValue(ReaderManager::StoredSpeed(Mode()));
}

float BookModePanel::Speed() const { return mSliderSpeed->GetValue(); }

void BookModePanel::SetSiderValue(float value) {
  HOTFIX(value);
  // The silent change runs no handler, so the text is updated by hand, from what the slider now
  // holds.
  mSliderSpeed->SetValueWithoutNotify(value);
  ShowSpeed(Speed());
}

void BookModePanel::ShowSpeed(float value) {
  // The cast drops a part step before the multiplication: with a step of 50, a value of 7.8 shows
  // 350.
  mMinuteTxt->SetText(Format("<color=#3cb560><size=48>{0}</size></color>字/分钟", static_cast<int>(value) * kStep));
}

void BookModePanel::OpenIntroduction() {
  HOTFIX();
  introduction->Open(ReadTypeId);
}

void BookModePanel::OpenSpeedHelp() {
  HOTFIX();
  CommonPopupNode::OpenCommonPopupNode(CommonPopupType::SpeedRegulation);
}

void BookModePanel::ReadingMethod() {
  HOTFIX();
  if (const auto& open = CourseHooks::Current().openCourse) open(kReadingMethodCourse);
}
