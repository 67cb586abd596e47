#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/misc_utils.h"
#include "engine/base/object.h"
#include "engine/media/picture.h"
#include "engine/media/picture_decoders.h"
#include "engine/render/texture.h"

class Image;

/// The pictures from elsewhere that one screen shows (users' photos, say): each decoded no larger than it is drawn, and
/// all of them held within one budget of bytes, counted by their pixels and by the most that the file on its way may
/// hold. Past it, the picture least recently shown is let go and its image emptied, so that it is fetched or read
/// again if it is shown again. They are decoded one at a
/// time, first asked first, since a decode may hold a budget of its own while it lasts: a phone's progressive photo
/// holds its coefficients, 37 MB, however small it comes out. A screen owns one, and shows such pictures through it
/// alone; it is emptied with the screen.
class PictureBudget : public Object {
 public:
  /// One decode's budget: any picture that decodes fits, and so do a screenful of photos and their neighbours.
  static constexpr uint64_t kScreenBytes = picture_decoders::kMostWorkingBytes;
  /// What becomes of a picture before it is shown, on the main thread: a cut, say. It may keep it as it is.
  using Shaping = std::function<Picture(const Picture&)>;

  /// A file fetched longer than `mostFileBytes` is refused as it comes.
  explicit PictureBudget(uint64_t mostBytes = kScreenBytes, uint64_t mostFileBytes = MiscUtils::kMostPictureBytes)
      : mostBytes(mostBytes), mostFileBytes(mostFileBytes) {}

  /// Shows on `image` the picture at `address`, fetched or read from the copy kept on the device, decoded no larger
  /// than `drawnSide` needs, and then `shown` is called. What the image showed before is let go at once. The same
  /// picture asked for again on the same image is only counted as shown now.
  void Show(const Ref<Image>& image, const std::string& address, int drawnSide, Shaping shape = {},
            std::function<void()> shown = {});
  /// Lets go of what `image` shows or waits for, and empties it.
  void Forget(const Ref<Image>& image);

  /// The bytes of the pixels held and of the file on its way, as long as it may grow, never more than `MostBytes()`.
  uint64_t BytesHeld() const;
  uint64_t MostBytes() const { return mostBytes; }
  /// How many pictures are held, and how many are on their way.
  int PicturesHeld() const;
  int PicturesComing() const;

 private:
  struct Held {
    Ref<Image> image;
    /// The address and the side it was asked for at.
    std::string asked;
    /// Which of the image's asks this is, so that an answer to an earlier one is dropped.
    uint64_t ask = 0;
    TexturePtr texture;
    uint64_t bytes = 0;
    /// When it was last shown, counted in shows.
    uint64_t lastShown = 0;
  };

  /// An ask that waits for its turn.
  struct Waiting {
    Ref<Image> image;
    uint64_t ask = 0;
    std::string address;
    int drawnSide = 0;
    Shaping shape;
    std::function<void()> shown;
  };

  Held* Find(const Ref<Image>& image);
  /// Starts the next ask that is still wanted, unless one is on its way.
  void FetchNext();
  void Arrived(const Waiting& asked, TexturePtr texture);
  /// Lets go of the least recently shown until what is held fits, and of what no image shows any more.
  void Trim();
  static void Empty(Held& held);

  uint64_t mostBytes, mostFileBytes;
  uint64_t shows = 0, asks = 0;
  std::vector<Held> held;
  std::vector<Waiting> waiting;
  bool isFetching = false;
};
