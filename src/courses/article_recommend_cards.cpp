/*
 * Fills the cards for a recommended book and game, and opens what a card stands for when it is
 * tapped. Names, icons and screens come through hooks, and a hook that is not set leaves a text
 * blank, a picture as it was or a tap without effect.
 */
#include "courses/article_recommend_cards.h"

#include "core/books/book_cover.h"
#include "core/books/books.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/library_hooks.h"
#include "core/hooks/tool_hooks.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(DailyArticleBookItem, HotFixBaseInheritMono, icon, bookName, OnClick)
REFLECT(ArticleGameItem, HotFixBaseInheritMono, gameIcon, gameName, abilityName, OnClick)
REFLECT(ArticleToolItem, HotFixBaseInheritMono, toolId, OnClick)

using namespace protocol;

/// The catalogue's name and cover come first; a book that the catalogue lacks shows what the server calls it.
void DailyArticleBookItem::Init(const BookDetail& _bookDetail) {
  HOTFIX(_bookDetail);
  // Kept whole, because the tap hands the full record to the detail page.
  data = _bookDetail;
  const std::string name = Books::Title(_bookDetail);
  bookName->SetText(name.empty() ? _bookDetail.bookname() : name);
  icon->Show(_bookDetail);
}

void DailyArticleBookItem::OnClick() {
  HOTFIX();
  if (const auto& open = LibraryHooks::Current().openDetails) open(data);
}

void ArticleGameItem::Init(const GameNature& game) {
  HOTFIX(game);
  const GameHooks& games = GameHooks::Current();
  gameId = game.gameid();
  gameName->SetText(games.gameName ? games.gameName(gameId) : "");
  if (games.gameIcon) gameIcon->SetSprite(games.gameIcon(gameId));
  // The ability is found in two steps, game to dimension and dimension to name, so both hooks must
  // be set.
  abilityName->SetText(games.dimension && games.dimensionName ? games.dimensionName(games.dimension(gameId)) : "");
}

void ArticleGameItem::OnClick() {
  HOTFIX();
  if (const auto& open = GameHooks::Current().openGame) open(gameId, GAME_MODE_FREE, {});
}

// The tool id is a reflected field that no method here sets, so it has to be in place before the
// tap.
void ArticleToolItem::OnClick() {
  HOTFIX();
  if (const auto& open = ToolHooks::Current().openToolDetail) open(toolId);
}
