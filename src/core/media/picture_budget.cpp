/*
 * Shows pictures on images within a budget of bytes. `Show` notes the ask in `held` and queues it,
 * `FetchNext` loads one at a time, `Arrived` puts the picture on its image, and `Trim` empties the
 * least recently shown. An ask's number ties these together: an answer whose number is no longer
 * the entry's is dropped. Entries lie in a vector, so a `Held*` is good only until the next
 * insertion or `Trim`.
 */
#include "core/media/picture_budget.h"

#include <algorithm>

#include "core/misc_utils.h"
#include "engine/render/sprite.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"

namespace {

uint64_t BytesOf(const Texture& texture) {
  const glm::ivec2 size = texture.Size();
  // Widened before multiplying, so that a large picture does not overflow `int`.
  return uint64_t(size.x) * uint64_t(size.y) * sizeof(Pixel);
}

}  // namespace

void PictureBudget::Show(const Ref<Image>& image, const std::string& address, int drawnSide, Shaping shape,
                         std::function<void()> shown) {
  if (!image) return;
  const std::string asked = Format("{0} {1}", address, drawnSide);
  Held* entry = Find(image);
  if (entry && entry->asked == asked) {
    entry->lastShown = ++shows;
    // While the picture is still coming, this `shown` is dropped; the one given with the first ask
    // is called when it arrives.
    if (entry->texture && shown) shown();
    return;
  }
  if (!entry) entry = &held.emplace_back(Held{.image = image});
  // Comes before the new ask is written, because it clears `asked` and `ask`.
  Empty(*entry);
  image->SetSprite(nullptr);
  entry->asked = asked;
  entry->ask = ++asks;
  entry->lastShown = ++shows;
  waiting.push_back({image, entry->ask, address, drawnSide, std::move(shape), std::move(shown)});
  FetchNext();
}

void PictureBudget::FetchNext() {
  while (!isFetching && !waiting.empty()) {
    Waiting next = std::move(waiting.front());
    waiting.erase(waiting.begin());
    if (!next.image) continue;
    // Forgotten, or asked for another picture, meanwhile.
    if (const Held* entry = Find(next.image); !entry || entry->ask != next.ask) continue;
    // Set before `Trim`, which then counts `mostFileBytes` as taken: with a budget of 100 and a
    // file limit of 20, the pictures are cut down to 80.
    isFetching = true;
    // Room for the file as it comes.
    Trim();
    const auto done = [this, next](TexturePtr texture) {
      // Cleared first, so that the file's share is free again when `Arrived` trims.
      isFetching = false;
      Arrived(next, std::move(texture));
      FetchNext();
    };
    MiscUtils::DownloadTextureOrGetLocal(next.address, {this, done},
                                         {this, [done](const std::string&) { done(nullptr); }}, -1, next.drawnSide,
                                         mostFileBytes);
  }
}

void PictureBudget::Arrived(const Waiting& asked, TexturePtr texture) {
  const Ref<Image>& image = asked.image;
  if (!image) return;
  Held* entry = Find(image);
  if (!entry || entry->ask != asked.ask) return;
  if (!texture) {
    // Not to be had now: asked for again, it is fetched again.
    entry->asked.clear();
    entry->ask = 0;
    return;
  }
  if (asked.shape) texture = Texture::Create(asked.shape(texture->GetPicture()));
  entry->bytes = BytesOf(*texture);
  entry->texture = texture;
  entry->lastShown = ++shows;
  image->SetSprite(std::make_shared<Sprite>(std::move(texture)));
  Trim();
  // `Trim` may have moved the entries, or let go of this very picture if it alone exceeds the
  // budget; `shown` is then not called.
  if (entry = Find(image); entry && entry->texture && asked.shown) asked.shown();
}

void PictureBudget::Forget(const Ref<Image>& image) {
  if (Held* entry = Find(image)) {
    Empty(*entry);
    entry->image = nullptr;
  }
  Trim();
}

void PictureBudget::Trim() {
  std::erase_if(held, [](const Held& entry) { return !entry.image; });
  uint64_t bytes = BytesHeld();
  while (bytes > mostBytes) {
    // Among those held, the least recently shown goes first.
    Held* oldest = nullptr;
    for (Held& entry : held) {
      if (entry.texture && (!oldest || entry.lastShown < oldest->lastShown)) oldest = &entry;
    }
    if (!oldest) break;
    bytes -= oldest->bytes;
    Empty(*oldest);
  }
}

void PictureBudget::Empty(Held& entry) {
  // An image that has been given another sprite since keeps it.
  if (entry.texture && entry.image && entry.image->GetSprite() &&
      entry.image->GetSprite()->GetTexture() == entry.texture) {
    entry.image->SetSprite(nullptr);
  }
  entry.texture = nullptr;
  entry.bytes = 0;
  entry.asked.clear();
  // Asks are numbered from 1, so 0 matches no answer that may still come.
  entry.ask = 0;
}

PictureBudget::Held* PictureBudget::Find(const Ref<Image>& image) {
  const auto found = std::ranges::find(held, image, &Held::image);
  return found == held.end() ? nullptr : &*found;
}

uint64_t PictureBudget::BytesHeld() const {
  uint64_t bytes = isFetching ? mostFileBytes : 0;
  for (const Held& entry : held) bytes += entry.bytes;
  return bytes;
}

int PictureBudget::PicturesHeld() const {
  return static_cast<int>(std::ranges::count_if(held, [](const Held& entry) { return entry.texture != nullptr; }));
}

int PictureBudget::PicturesComing() const {
  return static_cast<int>(
      std::ranges::count_if(held, [](const Held& entry) { return !entry.texture && entry.ask != 0; }));
}
