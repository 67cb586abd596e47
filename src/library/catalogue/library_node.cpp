/*
 * Shows the catalogue under the user's filters, as a grid or a list. A toggle writes its value
 * into SerachTypePanel, whose signal makes LibraryNode build a new query and restart the pager;
 * the pager's own signal then redraws the cells. Changing the view only redraws, with no new
 * request. The way in through LibraryNodeManager replaces a library that is already open.
 */
#include "library/catalogue/library_node.h"

#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "library/book_items.h"
#include "library/catalogue/read_search_info_book_node.h"
#include "library/catalogue_pager.h"

REFLECT(SerachTypePanel, HotFixBaseInheritMono, ToggleAllBook, ToggleFreeBook, ToggleVIPBook, ToggleSelectedBook,
        anyType, anyLanguage, anyLength)
REFLECT(LibraryNode, Node, pager, serachTypePanel, tiledView, listView, btnChangeTiled, btnChangeList, tiledItem,
        listItem, SwitchView, OpenSearch)
REFLECT(LibraryGoTip, HotFixBaseInheritMono, Close, Go)

namespace {
constexpr int kPageSize = 12;
}

void LibraryNodeManager::Open(LibraryViewType viewType) {
  // The tip is looked up each time because the home screen may not have it.
  if (const auto tip = HomeScreen::Part<LibraryGoTip>()) tip->Close();
  NodeManager::CloseNode<LibraryNode>(false);
  NodeManager::OpenNode<LibraryNode>()->ChangeView(viewType);
}

// The listener keeps a reference to the filter, which must therefore be a member of this panel and
// not a local.
template <class Filter>
void SerachTypePanel::Bind(const Ref<Toggle>& toggle, Filter& filter, Filter value) {
  toggle->onValueChanged.Add(this, [this, &filter, value](bool isOn) {
    // Going from one toggle to another reports an "off" and an "on"; only the "on" counts, and
    // only if it changes the filter, so one choice makes one request.
    if (isOn && std::exchange(filter, value) != value) onChanged.Invoke();
  });
}

template <class Filter>
void SerachTypePanel::FillRow(const Ref<Toggle>& all, const std::string& tagType, Filter& filter) {
  std::vector<std::pair<Ref<Toggle>, Filter>> toggles = {{all, Filter::ALL}};
  for (const Books::Tag& tag : Books::Tags(tagType)) {
    // The tag's configured id becomes the filter's value as it is, so the ids must agree with the
    // numbers of the enum.
    toggles.emplace_back(Instantiate(all), static_cast<Filter>(tag.id));
    toggles.back().first->template GetComponentInChildren<Text>()->SetText(tag.name);
  }
  for (const auto& [toggle, value] : toggles) Bind(toggle, filter, value);
  // The filter is ALL from the start, so switching this on after binding changes nothing and sends
  // no request.
  all->SetIsOn(true);
}

void SerachTypePanel::OnCreate() {
  HOTFIX();
  Bind(ToggleAllBook, serachType, LibrarySerachType::AllBook);
  Bind(ToggleFreeBook, serachType, LibrarySerachType::FreeBook);
  Bind(ToggleVIPBook, serachType, LibrarySerachType::VIPBook);
  Bind(ToggleSelectedBook, serachType, LibrarySerachType::PayBook);
  FillRow(anyType, "TypeTag", curType);
  FillRow(anyLanguage, "LanguageTag", curLanguage);
  FillRow(anyLength, "LengthTag", curLength);
}

void LibraryNode::Init() {
  HOTFIX();
  Node::Init();
  pager->onChanged.Add(this, &LibraryNode::RefreshView);
  serachTypePanel->onChanged.Add(this, &LibraryNode::InitRequestLibrary);
}

void LibraryNode::Open() {
  HOTFIX();
  Node::Open();
  InitRequestLibrary();
}

// Runs on opening and after each change of filter, and starts again from page one, since the pages
// of one query mean nothing to another.
void LibraryNode::InitRequestLibrary() {
  HOTFIX();
  const SerachTypePanel& filters = *serachTypePanel;
  protocol::RequestBookManage_C2S query = CataloguePager::QueryOfAll(kPageSize);
  query.set_booktype(ToString(filters.curType));
  query.set_booklanguage(ToString(filters.curLanguage));
  query.set_booklength(ToString(filters.curLength));
  // For all books the field stays unset, while the three tag filters are sent even when they are
  // ALL.
  if (filters.serachType != LibrarySerachType::AllBook) query.set_booktype2(ToString(filters.serachType));
  pager->Start(query);
}

void LibraryNode::ChangeView(LibraryViewType viewType) {
  HOTFIX(viewType);
  curViewType = viewType;
  RefreshView();
}

void LibraryNode::SwitchView() {
  ChangeView(curViewType == LibraryViewType::Tiled ? LibraryViewType::List : LibraryViewType::Tiled);
}

void LibraryNode::RefreshView() {
  HOTFIX();
  const bool isTiled = curViewType == LibraryViewType::Tiled;
  tiledView->SetActive(isTiled);
  btnChangeList->SetActive(isTiled);
  listView->SetActive(!isTiled);
  btnChangeTiled->SetActive(!isTiled);
  // Only the visible view is filled, so the hidden one may be out of date until a switch comes
  // through here. The vectors are chosen by reference, so new cells are kept for the next redraw.
  ShowBooks(pager->Listed(), isTiled ? tiledItems : listItems, isTiled ? tiledItem : listItem);
}

void LibraryNode::OpenSearch() {
  HOTFIX();
  NodeManager::CloseNode<ReadSearchInfoBookNode>(false);
  // The search screen's button to the library is hidden, as the user has just come from there.
  NodeManager::OpenNode<ReadSearchInfoBookNode>()->CloseLibrary();
}

void LibraryGoTip::Go() {
  HOTFIX();
  LibraryNodeManager::Open(LibraryViewType::Tiled);
}
