#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class BookCover;
class Image;
class Text;

/// The book that an article recommends: its cover and name. A tap opens the book's detail page.
class DailyArticleBookItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::BookDetail& _bookDetail);

 private:
  void OnClick();

  Ref<BookCover> icon;
  Ref<Text> bookName;
  protocol::BookDetail data;

  REFLECTED(DailyArticleBookItem)
};

/// The game that an article recommends: its icon, name and the ability it trains. A tap opens the game to play
/// freely.
class ArticleGameItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::GameNature& game);

 private:
  void OnClick();

  Ref<Image> gameIcon;
  Ref<Text> gameName, abilityName;
  int gameId = 0;

  REFLECTED(ArticleGameItem)
};

/// The training tool that an article recommends. Its template names the tool and shows it; a tap opens the tool's
/// detail screen.
class ArticleToolItem : public HotFixBaseInheritMono {
 private:
  void OnClick();

  int toolId = 0;

  REFLECTED(ArticleToolItem)
};
