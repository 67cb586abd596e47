/*
 * Fills the small cards of the course home and sends their taps to the right screen. Init keeps a
 * copy of the record, or just the id for a game, and sets the pictures and texts; OnClick later
 * works from that copy alone, so Init has to come first. The panel reuses its cards by calling
 * Init again with another entry, so whatever a card shows must be set anew there.
 */
#include "courses/ability_train_cards.h"

#include "core/assets/bundle_manager.h"
#include "core/books/book_cover.h"
#include "core/books/books.h"
#include "core/hooks/activity_hooks.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/library_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/screens/node_manager.h"
#include "courses/read_lab_cooperation_node.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(AbilityTrainBannerItem, HotFixBaseInheritMono, loading, icon, OnClick)
REFLECT(AbilityTrainBookItem, HotFixBaseInheritMono, progress, name, icon, isOver, OnClick)
REFLECT(AbilityTrainGoodBook, HotFixBaseInheritMono, title, author, icon, OnClick)
REFLECT(AbilitytrainGameItem, HotFixBaseInheritMono, image, name, OnClick)

using namespace protocol;

namespace AbilityTrainCards {

// The two limits differ: with 6 and 5, a name of six characters stays whole, while one of seven
// becomes its first five and "...".
std::string Shortened(const std::string& text, int longest, int length) {
  return Utf::Length(text) > longest ? Utf::Truncate(text, length) + "..." : text;
}

}  // namespace AbilityTrainCards

using AbilityTrainCards::Shortened;

void AbilityTrainBannerItem::Init(const HomePageBanner& banner) {
  HOTFIX(banner);
  data = banner;
  const auto bundle = BundleManager::Instance()->GetSpriteBundle(kBundle);
  // The id alone picks the picture: banner 4 shows the sprite "BannerPic4".
  icon->SetSprite(BundleManager::Instance()->GetSprite(Format("BannerPic{0}", banner.id()), bundle));
  loading->SetActive(false);
}

void AbilityTrainBannerItem::OnClick() {
  HOTFIX();
  // The campaigns' and the exam's pages are opened by name: a page that is not there opens nothing.
  switch (data.bannertype()) {
    case BOOK: return LibraryHooks::Current().openDetails(data.bookdetail());
    case ACTIVE:
      // For this kind the id also picks the page, so renumbering a banner changes both its picture
      // and its target. Ids 7 and 8 share one page; ids outside 4 to 8 open nothing.
      if (data.id() == 4) NodeManager::OpenNode(ActivityHooks::kVipPromotionNode);
      if (data.id() == 5) NodeManager::OpenNode(ActivityHooks::kReferralNode);
      if (data.id() == 6) NodeManager::OpenNode(ActivityHooks::kReadingStarNode);
      if (data.id() == 7 || data.id() == 8) NodeManager::OpenNode(MembershipHooks::kCenterNode);
      return;
    case OTHER_BANNER:
      if (data.other() == VSRT_EXAM) NodeManager::OpenNode(AssessmentHooks::kExamNode);
      if (data.other() == OZ_LABORATORY) NodeManager::OpenNode<ReadLabCooperationNode>();
      return;
    default: return;
  }
}

void AbilityTrainBookItem::Init(const BookDetail& book) {
  HOTFIX(book);
  data = book;
  progress->SetText(Format("{0}%", Books::Progress(book)));
  // Set either way, because a reused card may have shown a finished book before.
  isOver->SetActive(book.isfinishread());
  name->SetText(Shortened(Books::Title(book), kLongestName, kShortenedName));
  icon->Show(book);
}

void AbilityTrainBookItem::OnClick() {
  HOTFIX();
  LibraryHooks::Current().openDetails(data);
}

void AbilityTrainGoodBook::Init(const BookDetail& book) {
  HOTFIX(book);
  data = book;
  title->SetText(Shortened(Books::Title(book), kLongestTitle, kShortenedTitle));
  // The author shares the title's limits: eight characters become six and "...".
  author->SetText(Shortened(Books::Author(book), kLongestTitle, kShortenedTitle));
  icon->Show(book);
}

void AbilityTrainGoodBook::OnClick() {
  HOTFIX();
  LibraryHooks::Current().openDetails(data);
}

void AbilitytrainGameItem::Init(int id) {
  HOTFIX(id);
  // The tap has only this id to tell the game by.
  gameid = id;
  image->SetSprite(GameHooks::Current().gameIcon(id));
  name->SetText(GameHooks::Current().gameName(id));
}

void AbilitytrainGameItem::OnClick() {
  HOTFIX();
  GameHooks::Current().openGame(gameid, GAME_MODE_FREE, {});
}
