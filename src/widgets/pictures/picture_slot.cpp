/*
 * Lets a form collect pictures one slot at a time. A tap on the add button asks for a photo, whose
 * path is decoded into a texture that fills the slot. The slot reports a first picture and a
 * deletion through its two pure virtual methods, while the row keeps the count and decides which
 * slots are shown or frozen.
 */
#include "widgets/pictures/picture_slot.h"

#include "core/platform/native_photos_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/io/files.h"
#include "engine/media/picture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "util/log_utils.h"

REFLECT(PictureSlot, HotFixBaseInheritMono, BtnAddPic, BtnDelPic, PicContent, AddPicClick, DelPicClick)

void PictureSlot::OnCreate() {
  BtnAddPic->onClick.Add(this, &PictureSlot::AddPicClick);
  BtnDelPic->onClick.Add(this, &PictureSlot::DelPicClick);
}

void PictureSlot::AddPicClick() {
  HOTFIX();
  NativePhotosTool::Instance()->PickSystemHolePhoto({this, &PictureSlot::ProcessNewAvatarLocalPath});
}

void PictureSlot::ProcessNewAvatarLocalPath(const std::string& path) {
  HOTFIX(path);
  // An empty path leaves the slot as it was.
  if (path.empty()) return;
  NativePhotosTool::DecodePicked(path, Picture::kLargestDrawnSide, {this, [this](Picture picture) {
                                                                      loadTexture = Texture::Create(std::move(picture));
                                                                      PicContent->SetTexture(loadTexture);
                                                                      PicContent->SetActive(true);
                                                                      BtnDelPic->SetActive(true);
                                                                      // The flag is already set when a picture is being
                                                                      // replaced, so only the first one after a Clear is
                                                                      // reported.
                                                                      if (std::exchange(isChangeTexture, true)) return;
                                                                      PictureAdded();
                                                                    }});
}

void PictureSlot::DelPicClick() {
  HOTFIX();
  // This only hides the picture; the texture and the flag stay until Clear drops them.
  PicContent->SetActive(false);
  BtnDelPic->SetActive(false);
  PictureDeleted();
}

void PictureSlot::Clear() {
  HOTFIX();
  PicContent->SetActive(false);
  loadTexture = nullptr;
  isChangeTexture = false;
  // Comes after the texture is dropped, because Freeze shows the delete button only when there is
  // one.
  Freeze(false);
}

void PictureSlot::Freeze(bool isFreeze) {
  HOTFIX(isFreeze);
  isFrozen = isFreeze;
  BtnDelPic->SetActive(!isFreeze && loadTexture);
  BtnAddPic->SetInteractable(!isFreeze);
}

void PictureSlotRow::Reset() {
  for (size_t slot = 0; slot < slots.size(); ++slot) {
    slots[slot]->SetActive(slot == 0);
    slots[slot]->Clear();
  }
  filled = 0;
}

void PictureSlotRow::Added() {
  if (filled >= Slots()) return;
  ++filled;
  // With three slots, the second picture freezes slot 0 and shows slot 2; the third freezes slot 1
  // and has no further slot to show.
  if (filled >= 2) slots[filled - 2]->Freeze(true);
  if (filled < Slots()) slots[filled]->SetActive(true);
}

void PictureSlotRow::Deleted() {
  if (filled == 0) return;
  slots[filled - 1]->Clear();
  --filled;
  if (filled >= 1) slots[filled - 1]->Freeze(false);
  // The slot just emptied stays visible as the open one, and the empty one after it is hidden.
  // Going from 2 to 1 of three clears slot 1, thaws slot 0 and hides slot 2.
  if (filled + 1 < Slots()) slots[filled + 1]->SetActive(false);
}

std::vector<TexturePtr> PictureSlotRow::Pictures() const {
  std::vector<TexturePtr> pictures;
  for (int slot = 0; slot < filled; ++slot) {
    // Slots without a texture are skipped, so the result can be shorter than Count().
    if (const TexturePtr& picture = slots[slot]->LoadTexture()) pictures.push_back(picture);
  }
  return pictures;
}
