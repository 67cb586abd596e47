/*
 * Fills the panel of one contribution from its record and carries the user's like to the server.
 * ReflushSelf keeps the record in cur, writes the texts and thumbnails and starts the routine that
 * reports likes. ChangeTab alters only cur and marks a change as pending; SendChangeLike sends it
 * later, called by the routine or when the panel is disabled. The node lends its picture budget,
 * opens its viewer and passes a new like on to the history row.
 */
#include "activities/reading_star/reading_star_panl.h"

#include "activities/reading_star/reading_star_node.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"

REFLECT(ReadingStarPanl, HotFixBaseInheritMono, node, thisTime, title, id, nickName, visitCount, thisStarContent,
        thisStarLongContent, clickLikeCount, noClickLikeCount, picCountDes, headicon, allBtn, picCount, goodTab,
        thisPics, reportSeconds, SetSprite)

using namespace protocol;

namespace {

// A text of 138 characters stays whole; one of 139 becomes 134 and three dots, 137 in all, so the
// short form stays within the limit.
constexpr int kLongText = 138, kShownCharacters = 134;
/// A thumbnail is the square of this side at the picture's lower-left corner, if the picture is larger than it.
constexpr int kThumbnailSide = 260;

}  // namespace

std::string ShortenedContent(const std::string& content) {
  if (Utf::Length(content) <= kLongText) return content;
  return Utf::Truncate(content, kShownCharacters) + "...";
}

void ReadingStarPanl::OnCreate() {
  goodTab->onValueChanged.Add(this, [this](bool isOn) { ChangeTab(isOn); });
}

void ReadingStarPanl::OnDisable() {
  // Lets the next ReflushSelf start a new routine in place of the one that the hiding stopped.
  isReporting = false;
  if (!UserInfoModel::Instance()->UserId().empty()) SendChangeLike();
}

void ReadingStarPanl::ReflushSelf(const ThisReadingStarRecord& record) {
  HOTFIX(record);
  cur = record;
  // Set without notice, since ChangeTab would otherwise mark as pending a change that the user
  // never made.
  goodTab->SetIsOnWithoutNotify(record.isclickgood());
  isClickGood = record.isclickgood();
  thisTime->SetText(record.timestr());
  title->SetText(record.title());
  visitCount->SetText(std::to_string(record.visitcount()));
  if (!isReporting) {
    isReporting = true;
    StartRoutine(ReportLikes());
  }

  // With 5 pictures and 3 slots, all three slots fill and the counter reads "+2"; with 2 pictures
  // the last slot and the counter are hidden.
  const int pictures = record.pictureurl_size(), slots = static_cast<int>(thisPics.size());
  for (int slot = 0; slot < slots; ++slot) {
    const bool isShown = slot < pictures;
    thisPics[slot]->SetActive(isShown);
    if (isShown) ShowThumbnail(slot, record.pictureurl(slot), pictures > slots);
  }
  picCount->SetActive(pictures > slots);
  picCountDes->SetText("+" + std::to_string(pictures - slots));

  const bool isLong = Utf::Length(record.content()) > kLongText;
  thisStarContent->SetText(ShortenedContent(record.content()));
  thisStarLongContent->SetText(record.content());
  allBtn->SetActive(isLong);

  const UserBaseInfo& author = record.userbaseinfo();
  id->SetText("ID:" + author.serialnumber());
  nickName->SetText(author.nickname());
  RuntimeTool::LoadHeadbySexOrUrl(author.sex(), author.headimgurl(), headicon);
  const int likes = record.clicklikecount();
  // Both labels are filled for either state of the toggle. If 10 likes include the user's, they
  // read 10 and 9; if not, 11 and 10.
  clickLikeCount->SetText(std::to_string(record.isclickgood() ? likes : likes + 1));
  noClickLikeCount->SetText(std::to_string(record.isclickgood() ? likes - 1 : likes));
}

/// The slot's first child is its placeholder until the picture comes.
void ReadingStarPanl::ShowThumbnail(int slot, const std::string& address, bool isCut) {
  const Ref<Image> image = thisPics[slot];
  const Ref<SceneObject> placeholder = image->Host()->ChildCount() > 0 ? image->Host()->Child(0) : nullptr;
  if (placeholder) placeholder->SetActive(true);
  // An 800 by 600 picture is cut from x 0 and y 340, as y counts down from the top. If either side
  // is 260 or less, the picture stays whole.
  const auto cut = [](const Picture& picture) {
    if (picture.Width() <= kThumbnailSide || picture.Height() <= kThumbnailSide) return picture;
    return picture.Cropped({0, picture.Height() - kThumbnailSide, kThumbnailSide, kThumbnailSide});
  };
  node->Photos().Show(image, address, kThumbnailSide, isCut ? PictureBudget::Shaping(cut) : nullptr, [placeholder] {
    if (placeholder) placeholder->SetActive(false);
  });
}

void ReadingStarPanl::ChangeTab(bool isOn) {
  HOTFIX(isOn);
  thisIsChange = true;
  // The count moves only when the state differs from the record's, so the same value twice is not
  // counted twice.
  if (isOn != cur.isclickgood()) {
    cur.set_isclickgood(isOn);
    cur.set_clicklikecount(cur.clicklikecount() + (isOn ? 1 : -1));
  }
  node->ShowLikes(cur);
}

/// However often the toggle changes within a period, the server hears the state that it ends on.
void ReadingStarPanl::SendChangeLike() {
  HOTFIX();
  if (!thisIsChange) return;
  RequestReadingStarClickGood_C2S request;
  request.set_readingstaraction(goodTab->IsOn() ? CLICK_LIKE : CANCEL_LIKE);
  request.set_recordid(cur.recordid());
  MessageProcessor::SendHttpMessage(request);
  thisIsChange = false;
}

Routine ReadingStarPanl::ReportLikes() {
  HOTFIX_ROUTINE();
  while (true) {
    co_await WaitSeconds(reportSeconds);
    // Without a user id the change stays pending, and a later round tries again.
    if (!UserInfoModel::Instance()->UserId().empty()) SendChangeLike();
  }
}

void ReadingStarPanl::SetSprite(int index) {
  HOTFIX(index);
  node->SetSprites(cur, index);
}
