#pragma once

#include "core/books/books.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// A book's cover. One without a picture of its own is lettered with its name.
class BookCover : public Component {
 public:
  void Show(const protocol::BookDetail& book);

 private:
  /// An import's own cover, from the book folder; false when it cannot be shown.
  bool ShowOwnCover(const std::string& file);

  Ref<Image> icon;
  Ref<Text> lettering;
  Ref<SceneObject> vipTag, boutiqueTag;
  std::string address;

  REFLECTED(BookCover)
};
