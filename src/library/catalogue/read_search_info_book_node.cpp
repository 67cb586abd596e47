/*
 * Searches the catalogue by keyword and shows a cloud of recommended titles beside the results.
 * Typing leads to Search, which restarts the pager, and the pager's signal leads to ShowResults.
 * The recommendations travel separately and may arrive before or after the books, so both paths
 * end in ShowRecommendations. An empty keyword lists the whole catalogue.
 */
#include "library/catalogue/read_search_info_book_node.h"

#include <algorithm>

#include "core/misc_utils.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "library/book_items.h"
#include "library/catalogue/library_node.h"
#include "library/catalogue_pager.h"
#include "library/detail/bibliographic_details_node.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

using namespace protocol;

REFLECT(PrefebTypeItem, HotFixBaseInheritMono, textName, ImageIcon, highlight, OpenDetail)
REFLECT(ReadSearchInfoBookNode, Node, pager, mInput, mCloseTextBtn, recommend, GotoBookLibrary, resultTitle, cloudRows,
        ReaderTypeitem, bookDetialPfb, Changed, ClearKeyword, RequestSearchC2S, OpenLibrary)

namespace {

constexpr int kPageSize = 6;
constexpr float kCloudMargins = 140, kLatinLetterWidth = 20, kTagPadding = 70;
constexpr float kHighlightTint = 30 / 255.f;

}  // namespace

void PrefebTypeItem::InitData(const BookDetail& book, bool isSetCor) {
  HOTFIX(book, isSetCor);
  data = book;
  textName->SetText(Books::Name(book));
  // Without the flag the colours are left alone, so a highlighted item that was filled again would
  // stay highlighted; Generateobj makes new items each time.
  if (!isSetCor) return;
  textName->SetColor(highlight);
  ImageIcon->SetColor(highlight);
  // The alpha is set after the colour, so that the one in `highlight` does not replace it.
  ImageIcon->SetAlpha(kHighlightTint);
}

void PrefebTypeItem::OpenDetail() {
  HOTFIX();
  NodeManager::OpenNode<BibliographicDetailsNode>()->OpenDetailNode(data);
}

void ReadSearchInfoBookNode::Init() {
  HOTFIX();
  Node::Init();
  pager->onChanged.Add(this, &ReadSearchInfoBookNode::ShowResults);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_SEARCH_RECOMMEND_S2C, &ReadSearchInfoBookNode::Generateobj);
  MessageRoutes::ResultOf(REQUEST_SEARCH_RECOMMEND_C2S).failed.Add(this, [this] { areRecommendationsLost = true; });
}

void ReadSearchInfoBookNode::Open() {
  HOTFIX();
  Node::Open();
  ClearKeyword();
  RequestSearchC2S();
}

void ReadSearchInfoBookNode::Changed(const std::string& str) {
  HOTFIX(str);
  // Blank input is ignored, so emptying the field in ClearKeyword cannot start a second search.
  // Comparing the trimmed text also means that an added space does not restart the same one.
  if (!Trim(str).empty() && Trim(str) != keyword) Search(Trim(str));
}

void ReadSearchInfoBookNode::ClearKeyword() {
  HOTFIX();
  mInput->SetText("");
  Search("");
}

void ReadSearchInfoBookNode::Search(const std::string& newKeyword) {
  // The keyword has to be set before the pager starts, because Start signals at once and
  // ShowResults reads it for the title.
  keyword = newKeyword;
  mCloseTextBtn->SetActive(!keyword.empty());
  RequestBookManage_C2S query = CataloguePager::QueryOfAll(kPageSize);
  // Without a keyword the query keeps the value that QueryOfAll put there for the whole catalogue.
  if (!keyword.empty()) query.set_searchbook(keyword);
  pager->Start(query);
}

void ReadSearchInfoBookNode::ShowResults() {
  HOTFIX();
  ShowBooks(pager->Listed(), items, bookDetialPfb);
  if (areRecommendationsLost && !pager->Listed().empty()) {
    // Cleared before asking, so that one loss leads to one new request; a further failure sets it
    // again for the next books.
    areRecommendationsLost = false;
    RequestSearchC2S();
  }
  ShowRecommendations();
  resultTitle->SetText(keyword.empty()       ? "全部书籍"
                       : pager->Total() == 0 ? "搜索结果"
                                             : Format("找到{0}本书", pager->Total()));
}

void ReadSearchInfoBookNode::RequestSearchC2S() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_SEARCH_RECOMMEND_C2S);
}

// Lays the titles out row by row, going on to the next row with the book that did not fit. Books
// left over after the last row are not shown.
void ReadSearchInfoBookNode::Generateobj(const Msg_S2C& reply) {
  HOTFIX(reply);
  const auto& books = reply.requestsearchrecommend().bookdetail();
  auto book = books.begin();
  for (const Ref<SceneObject>& row : cloudRows) {
    row->DestroyChildren();
    for (float room = Screen::Width() - kCloudMargins; book != books.end(); ++book) {
      // On a screen 1080 wide a row has 940; a name of ten Latin letters takes 10 * 20 + 70 = 270,
      // so three fit and the fourth brings the room to -140. A Chinese character counts as two
      // letters.
      room -= MiscUtils::GetStringLengthByGBK(Books::Name(*book)) * kLatinLetterWidth + kTagPadding;
      const bool isFirst = row->ChildCount() == 0;
      // The first title is placed even if it is too wide, or it would be refused by each row in
      // turn and block all the books behind it.
      if (room < 0 && !isFirst) break;
      Instantiate(ReaderTypeitem, row)->InitData(*book, isFirst);
    }
  }
  ShowRecommendations();
}

void ReadSearchInfoBookNode::ShowRecommendations() {
  const bool hasSome =
      std::ranges::any_of(cloudRows, [](const Ref<SceneObject>& row) { return row->ChildCount() > 0; });
  // FoundNothing is false until the server has answered, so the cloud does not vanish while a new
  // search is loading.
  recommend->SetActive(hasSome && !pager->FoundNothing());
}

void ReadSearchInfoBookNode::OpenLibrary() {
  HOTFIX();
  LibraryNodeManager::Open(LibraryViewType::Tiled);
}
