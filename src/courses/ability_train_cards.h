#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

class BookCover;
class Image;
class Text;

/// A picture of the carousel on the course home; a tap goes where its kind says.
class AbilityTrainBannerItem : public HotFixBaseInheritMono {
 public:
  /// Where a banner's picture comes from: "BannerPic" and its id, in the bundle of banners.
  static constexpr const char* kBundle = "Banners";

  void Init(const protocol::HomePageBanner& banner);

 private:
  void OnClick();

  Ref<SceneObject> loading;
  Ref<Image> icon;
  protocol::HomePageBanner data;

  REFLECTED(AbilityTrainBannerItem)
};

/// A book the user read lately, with how far.
class AbilityTrainBookItem : public HotFixBaseInheritMono {
 public:
  static constexpr int kLongestName = 6, kShortenedName = 5;

  void Init(const protocol::BookDetail& book);

 private:
  void OnClick();

  Ref<Text> progress, name;
  Ref<BookCover> icon;
  Ref<SceneObject> isOver;
  protocol::BookDetail data;

  REFLECTED(AbilityTrainBookItem)
};

/// A recommended book, with its title and author.
class AbilityTrainGoodBook : public HotFixBaseInheritMono {
 public:
  static constexpr int kLongestTitle = 7, kShortenedTitle = 6;

  void Init(const protocol::BookDetail& book);

 private:
  void OnClick();

  protocol::BookDetail data;
  Ref<Text> title, author;
  Ref<BookCover> icon;

  REFLECTED(AbilityTrainGoodBook)
};

/// A game the user played lately; a tap plays it again, freely.
class AbilitytrainGameItem : public HotFixBaseInheritMono {
 public:
  void Init(int id);

 private:
  void OnClick();

  Ref<Image> image;
  Ref<Text> name;
  int gameid = 0;

  REFLECTED(AbilitytrainGameItem)
};

namespace AbilityTrainCards {

/// The first `length` characters and "...", for a text longer than `longest`.
std::string Shortened(const std::string& text, int longest, int length);

}  // namespace AbilityTrainCards
