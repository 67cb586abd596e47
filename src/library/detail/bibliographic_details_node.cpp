/*
 * Shows one book, keeps its shelf mark up to date, and starts, teaches or sells its reading.
 * OpenDetailNode fills `data`, the screen's own copy of the book, and the other methods read or
 * change that copy. The server's reply, the shelf's signal and the reading page all write into it
 * while the screen is open. On closing it is sent out through `onRead`, so that lists such as
 * CataloguePager's take over the changes.
 */
#include "library/detail/bibliographic_details_node.h"

#include "core/books/bookshelf.h"
#include "core/constants/constant_utils.h"
#include "core/hooks/membership_hooks.h"
#include "core/reading/reader_manager.h"
#include "core/reading/reading_request.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "library/book_items.h"
#include "library/catalogue/library_node.h"
#include "library/detail/book_mode_panel.h"
#include "net/exchange.h"
#include "net/message_processor.h"

using namespace protocol;

REFLECT(BibliographicDetailsNode, Node, cover, NameTxt, AutoTxt, ReadNumTxt, ContentTxt, TitleTxt, TypeItem,
        TypeItemPre, briefIntroductionBtn, Bookintroduction, NormalIcon, addSucessICon, modeSelectionTr,
        modeIntroduction, guideNewBg, lockedPrice, lockedPriceText, playLabel, ToggleShelf, Play, Teach)

namespace {

/// The new user's guide has led to a trial book, and is over.
constexpr int kTrialBookOpened = 3;
constexpr double kSecondsBetweenStarts = 2;

std::string OrElse(const std::string& text, const std::string& fallback) { return text.empty() ? fallback : text; }

}  // namespace

void BibliographicDetailsNode::OnCreate() {
  HOTFIX();
  Bookshelf::Instance()->onShelved.Add(this, [this](int64_t bookId, bool isOnShelf) {
    // The shelf reports every book, so those of other books are passed over.
    if (bookId == data.bookid()) InitAddSucessBtn(isOnShelf);
  });
  const std::string guideKey = ConstantUtils::BibliographicDetailsNodeNewGuide + UserInfoModel::Instance()->UserId();
  guideNewBg->SetActive(Prefs::GetInt(guideKey) == 0);
  // Marked as seen as soon as it is shown, under a key with the user's id: each user of the device
  // gets the guide once, even if the screen is closed straight away.
  Prefs::SetInt(guideKey, 1);
}

void BibliographicDetailsNode::OpenDetailNode(const BookDetail& bookDetail) {
  HOTFIX(bookDetail);
  // The copy comes first, as everything below reads `data` and not the argument.
  data = bookDetail;
  if (Books::IsTryToRead(data.bookid()))
    Prefs::SetInt(ConstantUtils::GuideTrainTarget + UserInfoModel::Instance()->UserId(), kTrialBookOpened);
  ShowBook();
  // The mark known to the caller is shown at once; the server's answer to CountReaders may correct
  // it later.
  InitAddSucessBtn(data.bookchoice());
  MembershipHooks::Current().showBookNotices(*Host(), data);
  CountReaders();
}

void BibliographicDetailsNode::CountReaders() {
  HOTFIX();
  // Imported books are the user's own, so the server is not asked about them.
  if (!Books::IsImported(data)) StartRoutine(RequestBookDetail());
}

void BibliographicDetailsNode::ShowBook() {
  HOTFIX();
  cover->Show(data);
  NameTxt->SetText(Books::Title(data));
  AutoTxt->SetText(OrElse(Books::Author(data), "无"));
  ShowReaders(data.readingnum());

  const std::string introduction = Books::Configured(data, "BriefIntroduction");
  ContentTxt->SetText(OrElse(introduction, "当前无简介"));
  TitleTxt->SetText(introduction);
  ReadNumTxt->SetActive(!introduction.empty());
  briefIntroductionBtn->SetActive(!introduction.empty());

  ShowLock();
  // The tags of the book shown before are removed, or they would pile up when this screen is given
  // another.
  TypeItemPre->DestroyChildren();
  for (const std::string& tag :
       Split(Books::IsImported(data) ? "自主导入" : Books::Configured(data, "BookType"), ",")) {
    // Empty parts are skipped: "a,,b" gives two tags.
    if (!tag.empty()) Instantiate(TypeItem, TypeItemPre)->GetComponentInChildren<Text>()->SetText(tag);
  }
}

Routine BibliographicDetailsNode::RequestBookDetail() {
  HOTFIX_ROUTINE();
  RequestBookDetail_C2S request;
  request.set_bookid(data.bookid());
  Exchange detail(request);
  co_await detail;
  // On failure the count and the shelf mark that came with the book stay as they are.
  if (!detail.Succeeded()) co_return;
  const RequestBookDetail_S2C& reply = detail.Reply().requestbookdetail();
  InitAddSucessBtn(reply.isonbookshelf());
  ShowReaders(reply.readingnum());
}

void BibliographicDetailsNode::ShowReaders(int count) {
  ReadNumTxt->SetText(Format("{0}人已阅读", ReaderManager::FormatNumber(count)));
}

void BibliographicDetailsNode::InitAddSucessBtn(bool isAddType) {
  HOTFIX(isAddType);
  // The copy, the reader's flag and the icons change together here. ToggleShelf reads the copy to
  // decide what to ask for, so an icon changed alone would make the next tap ask for the wrong
  // thing.
  data.set_bookchoice(isAddType);
  ReaderManager::Instance()->IsRestAddbook = isAddType;
  NormalIcon->SetActive(!isAddType);
  addSucessICon->SetActive(isAddType);
}

void BibliographicDetailsNode::ToggleShelf() {
  HOTFIX();
  if (Books::IsImported(data)) return Toast("自主导入图书不可操作");
  // Only asks for the opposite state; the icons wait for `onShelved`, so a request that fails
  // leaves them as they were.
  MessageProcessor::RequestBookManageC2S(ToString(data.bookid()), !data.bookchoice());
}

void BibliographicDetailsNode::SetReadNumValue(float value) {
  HOTFIX(value);
  // Nothing is redrawn here; the new progress reaches the lists when Close sends out `data`.
  Books::SetProgress(data, value);
}

void BibliographicDetailsNode::SetSiderValue(float value) { modeSelectionTr->SetSiderValue(value); }

// Both Play and Teach come through here, so the reader manager has the chosen mode before either
// begins.
ReadingRequest BibliographicDetailsNode::PrepareReading() {
  const auto reader = ReaderManager::Instance();
  reader->readerID = static_cast<int>(modeSelectionTr->Mode());
  reader->readerType = ReadingType::ReaderFree;
  // The speed loses its fraction: 350.7 becomes 350.
  return {.mode = modeSelectionTr->Mode(), .book = data, .speed = std::trunc(modeSelectionTr->Speed())};
}

void BibliographicDetailsNode::ShowLock() {
  HOTFIX();
  lockedPrice->SetActive(data.lock());
  if (data.lock()) lockedPriceText->SetText(Format("{0}阅读币", data.expendgold()));
  // The label follows the same flag that Play tests, so the two must change together: after a
  // change of the lock, call this again.
  playLabel->SetText(data.lock() ? "兑换后阅读" : "开始");
}

void BibliographicDetailsNode::Play() {
  HOTFIX();
  // The lock is tested before the pause, so a tap that leads to buying does not hold up the first
  // start after it.
  if (data.lock()) return BuyBook();
  if (startPause.IsRunning()) return;
  // A timer with nothing to do at its end: after a start, a tap 1.5 seconds later is ignored and
  // one after 2 seconds starts again.
  startPause = DelayReal(this, kSecondsBetweenStarts, [] {});
  const ReadingRequest reading = PrepareReading();
  reading.mode == ReadType::CLASSICALREADING ? reading.Open() : reading.Start(this);
}

/// A boutique title is bought once with reading coins, and then reads like any other.
void BibliographicDetailsNode::BuyBook() {
  HOTFIX();
  MembershipHooks::Current().buyBoutiqueBook(data, {this, [this](bool isBought) {
                                                      if (!isBought) return;
                                                      // Only the lock is lifted; reading waits for another
                                                      // tap on the button. The unlocked copy also reaches
                                                      // the lists on closing.
                                                      data.set_lock(false);
                                                      ShowLock();
                                                    }});
}

void BibliographicDetailsNode::Teach() {
  HOTFIX();
  PrepareReading().Teach();
}

void BibliographicDetailsNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  for (const Ref<SceneObject>& overlay : {Bookintroduction, modeIntroduction, guideNewBg}) {
    // A close by the user takes away one overlay at a time and leaves the screen open: with two
    // showing, the third close is the one that leaves. Any other close skips the overlays.
    if (isActiveClose && overlay->IsActiveSelf()) return overlay->SetActive(false);
  }
  ReaderManager::Instance()->readTime = 0;
  // The guide to the library is offered only over a home screen, and not when the library is
  // already open.
  if (HomeScreen::Find() && !NodeManager::GetNode<LibraryNode>()) HomeScreen::Current().showLibraryGuide(data.bookid());
  // Sent on each real close, read or not, and before the base class closes the node that owns
  // `data`.
  Bookshelf::Instance()->onRead.Invoke(data);
  Node::Close(isActiveClose);
}
