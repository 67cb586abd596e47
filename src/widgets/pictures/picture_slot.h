#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "util/hot_fix.h"

class Button;
class Image;

/// One slot of a form that takes a few pictures: empty with an add button, or holding a picture with a delete button.
/// The kit's `PictureSlot` tag lays it out; a form's class of slot says what a new or deleted picture means to it.
class PictureSlot : public HotFixBaseInheritMono {
 public:
  void AddPicClick();
  void DelPicClick();
  /// Takes the picture at `path`; a replaced picture is not a new one.
  void ProcessNewAvatarLocalPath(const std::string& path);
  /// Empty, and open to a picture.
  void Clear();
  /// A frozen slot keeps its picture: it can be neither replaced nor taken out.
  void Freeze(bool isFreeze);
  const TexturePtr& LoadTexture() const { return loadTexture; }

 protected:
  void OnCreate() override;
  void OnEnable() override { Freeze(isFrozen); }
  /// The slot took its first picture.
  virtual void PictureAdded() = 0;
  virtual void PictureDeleted() = 0;

  Ref<Button> BtnAddPic, BtnDelPic;
  Ref<Image> PicContent;

 private:
  TexturePtr loadTexture;
  bool isChangeTexture = false;
  bool isFrozen = false;

  REFLECTED(PictureSlot)
};

/// The picture slots of a form, filled one after another: the first empty one shows, and only the last picture can be
/// replaced or taken out.
class PictureSlotRow {
 public:
  PictureSlotRow() = default;
  explicit PictureSlotRow(std::vector<Ref<PictureSlot>> slots) : slots(std::move(slots)) {}

  /// Every slot empty, and only the first shown.
  void Reset();
  /// The open slot took a picture: it freezes the one before and shows the next.
  void Added();
  /// The last picture was taken out.
  void Deleted();
  int Count() const { return filled; }
  int Slots() const { return static_cast<int>(slots.size()); }
  /// In the slots' order.
  std::vector<TexturePtr> Pictures() const;

 private:
  std::vector<Ref<PictureSlot>> slots;
  int filled = 0;
};
