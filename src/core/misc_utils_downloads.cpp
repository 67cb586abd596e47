// MiscUtils: pictures and sound files that are fetched, and kept on the device.

#include <list>
#include <set>

#include "core/constants/global_variable_utils.h"
#include "core/misc_utils.h"
#include "core/tips/tip_manager.h"
#include "engine/base/service.h"
#include "engine/io/files.h"
#include "engine/media/picture_thread.h"
#include "engine/text/format.h"
#include "util/log_utils.h"

namespace MiscUtils {
namespace {

constexpr int kCachedPictureSeconds = 60, kPictureSeconds = 50, kAudioSeconds = 300;
/// Larger avatars are no picture that this app made, and would cost much to decode on the main thread.
constexpr int kLongestAvatarSide = 1024;
/// A ranking's worth, and those of the user's friends: what a switch between tabs shows again.
constexpr size_t kKeptAvatars = 64;

struct Downloads {
  std::map<std::string, TexturePtr> texture2DCache;
  /// By the file each is kept in: whoever waits for a picture on its way, so that all that show one ask for it once.
  std::map<std::string, std::vector<std::pair<Callback<TexturePtr>, FailureCallback>>> waiting;
  /// And those that are shown, which another that shows one shares.
  std::map<std::string, std::weak_ptr<Texture>> shown;
  /// The sound files that are on their way.
  std::set<std::string> crashPlaying;
  /// Avatars by their address, which names the same bytes for good, the latest shown first: each is fetched and
  /// decoded once for as long as it is among them, and once for all who ask while it is on its way.
  std::list<std::pair<std::string, TexturePtr>> avatars;
  std::map<std::string, std::vector<Callback<SpritePtr>>> avatarsWaiting;
};

using Decoded = std::function<void(Picture, const std::string& error)>;
/// What becomes of a fetched picture on the picture thread, given its bytes. It must use nothing but what it holds.
using Finishing = std::function<Picture(Picture, const std::string& bytes)>;

/// Decodes on the picture thread, so that a screen that shows many keeps its frames short.
void DecodeAside(std::shared_ptr<const std::string> bytes, int longestSide, int drawnSide, Decoded done,
                 Finishing finish = {}) {
  Service<PictureThread>().Make(
      [bytes, longestSide, drawnSide, finish] {
        Picture picture = Picture::Decode(*bytes, "picture", longestSide, drawnSide);
        return finish ? finish(std::move(picture), *bytes) : picture;
      },
      std::move(done));
}

/// Calls `done` with the picture and its bytes, or with an empty one and why. A file longer than `mostBytes` is
/// refused as it comes, before more of it is held.
void FetchPicture(const std::string& url, int timeout,
                  std::function<void(Picture, const std::string& bytesOrError)> done,
                  int longestSide = Picture::kLongestSide, int drawnSide = Picture::kLargestDrawnSide,
                  Finishing finish = {}, size_t mostBytes = kMostPictureBytes) {
  // Filled on the network's thread, and read once the transfer is over.
  struct Coming {
    std::string bytes;
    bool isTooLong = false;
  };
  const auto coming = std::make_shared<Coming>();
  const auto takePiece = [coming, mostBytes](const HttpResponse&, std::string_view piece) {
    coming->isTooLong = piece.size() > mostBytes - coming->bytes.size();
    if (!coming->isTooLong) coming->bytes.append(piece);
    return !coming->isTooLong;
  };
  Http::Send({.url = url, .timeoutSeconds = double(timeout), .onData = takePiece},
             {AppLifetime(), [done, longestSide, drawnSide, finish, coming, mostBytes](const HttpResponse& response) {
                if (!response.Succeeded()) {
                  return done(Picture(), coming->isTooLong ? Format("it is longer than {0} bytes", mostBytes)
                                                           : response.Failure());
                }
                auto body = std::make_shared<const std::string>(std::move(coming->bytes));
                DecodeAside(
                    body, longestSide, drawnSide,
                    [done, body](Picture picture, const std::string& error) {
                      const bool isEmpty = picture.IsEmpty();
                      done(std::move(picture), isEmpty ? error : *body);
                    },
                    finish);
              }});
}

/// Writes the bytes to `file` on the picture thread, and notes there why it could not.
Finishing Keeping(const std::string& file, std::shared_ptr<std::string> writeError) {
  return [file, writeError](Picture picture, const std::string& bytes) {
    try {
      Files::Write(file, bytes);
    } catch (const std::system_error& error) {
      *writeError = error.what();
    }
    return picture;
  };
}

void LogWriteError(const std::string& writeError) {
  if (!writeError.empty()) LogUtils::Log("创建文件失败：" + writeError);
}

void LogFailure(const std::string& url, const std::string& error) {
  LogUtils::Log("下载失败：url: " + url + ", error: " + error);
}

}  // namespace

void DownloadTextureOrGetLocal(const std::string& url, Callback<TexturePtr> callback, FailureCallback failed,
                               int hotDown, int drawnSide, size_t mostBytes) {
  const std::string file = GlobalVariableUtils::SpriteFolderPath() +
                           MD5Encrypt32Small(hotDown == -1 ? url : Format("{0}_{1}", url, hotDown));
  // One file may be shown at several sizes, each decoded once.
  const std::string shownAs = Format("{0} {1}", file, drawnSide);
  Downloads& downloads = Service<Downloads>();
  // A frame later, so that the caller is answered at the same point whether or not the picture was kept.
  if (const auto kept = downloads.shown.find(shownAs); kept != downloads.shown.end()) {
    if (const TexturePtr shown = kept->second.lock()) {
      DelayReal(callback.GetOwner(), 0, [callback, shown] { callback(shown); });
      return;
    }
  }
  auto& waiting = downloads.waiting[shownAs];
  waiting.emplace_back(std::move(callback), std::move(failed));
  if (waiting.size() > 1) return;

  const auto answer = [shownAs](const TexturePtr& texture, const std::string& failure) {
    Downloads& downloads = Service<Downloads>();
    const auto waiters = downloads.waiting.extract(shownAs).mapped();
    if (texture) {
      std::erase_if(downloads.shown, [](const auto& entry) { return entry.second.expired(); });
      downloads.shown[shownAs] = texture;
    }
    for (const auto& [shows, fails] : waiters) texture ? shows(texture) : fails(failure);
  };
  const auto fetch = [=] {
    const auto writeError = std::make_shared<std::string>();
    const auto show = [=](Picture picture, const std::string& bytesOrError) {
      if (picture.IsEmpty()) {
        const std::string message = "图片下载失败：downUrl: " + url + " error: " + bytesOrError;
        LogUtils::LogError(message);
        return answer(nullptr, message);
      }
      LogWriteError(*writeError);
      answer(Texture::CreateMadeAside(std::move(picture)), "");
    };
    FetchPicture(url, kCachedPictureSeconds, show, Picture::kLongestSide, drawnSide, Keeping(file, writeError),
                 mostBytes);
  };
  DelayReal(AppLifetime(), 0, [=] {
    if (!std::filesystem::exists(file)) return fetch();
    // Read no further than its picture: a copy kept by an earlier version may be as long as what was fetched then.
    Service<PictureThread>().Make(
        [file, drawnSide] { return Picture::DecodeFile(file, Picture::kLongestSide, drawnSide); },
        [=](Picture picture, const std::string&) {
          // A kept file that no longer reads is fetched again.
          if (picture.IsEmpty()) return fetch();
          answer(Texture::CreateMadeAside(std::move(picture)), "");
        });
  });
}

void DownloadSpriteOrGetLocal(const std::string& url, Callback<SpritePtr> callback, FailureCallback failed,
                              int hotDown) {
  const auto asSprite = [callback](TexturePtr texture) { callback(TextureToSprite(texture)); };
  DownloadTextureOrGetLocal(url, {callback.GetOwner(), asSprite}, std::move(failed), hotDown);
}

void DownloadTexture2DOrGetLocal(const std::string& url, Callback<TexturePtr> callback) {
  auto& cache = Service<Downloads>().texture2DCache;
  if (url.empty() || cache.contains(url)) return callback(url.empty() ? nullptr : cache[url]);
  DownloadTextureOrGetLocal(url, {AppLifetime(), [=, &cache](TexturePtr texture) { callback(cache[url] = texture); }},
                            {AppLifetime(), [=](const std::string&) { callback(nullptr); }});
}

void DownloadImage(const std::string& url, Callback<SpritePtr> callback, const std::string& path, int clipWidth,
                   int clipHeight, int drawnSide) {
  if (url.empty()) return callback(nullptr);
  const auto copy = path.empty() ? "" : Files::Inside(GlobalVariableUtils::SpriteFolderPath(), path);
  const auto writeError = std::make_shared<std::string>();
  // The copy, and the cut, are made on the picture thread.
  const auto finish = [copy, writeError, clipWidth, clipHeight](Picture picture, const std::string&) {
    if (!copy.empty()) Keeping(copy, writeError)({}, picture.EncodePng());
    if (clipWidth <= 0 && clipHeight <= 0) return picture;
    const glm::ivec2 size = glm::max(picture.Size() - glm::ivec2(clipWidth, clipHeight), 1);
    return picture.Cropped({0, picture.Height() - size.y, size.x, size.y});
  };
  const auto show = [=](Picture picture, const std::string& bytesOrError) {
    if (picture.IsEmpty()) {
      LogFailure(url, bytesOrError);
      return callback(nullptr);
    }
    LogWriteError(*writeError);
    callback(TextureToSprite(Texture::CreateMadeAside(std::move(picture))));
  };
  // A picture that is cut is cut by its own pixels.
  const bool isCut = clipWidth > 0 || clipHeight > 0;
  FetchPicture(url, kPictureSeconds, show, Picture::kLongestSide, isCut ? 0 : drawnSide, finish);
}

void DownloadAvatar(const std::string& url, Callback<SpritePtr> callback) {
  if (url.empty()) return callback(nullptr);
  auto& avatars = Service<Downloads>().avatars;
  if (const auto kept = std::ranges::find(avatars, url, &std::pair<std::string, TexturePtr>::first);
      kept != avatars.end()) {
    avatars.splice(avatars.begin(), avatars, kept);
    // A frame later, as when it is fetched.
    DelayReal(callback.GetOwner(), 0, [callback, texture = kept->second] { callback(TextureToSprite(texture)); });
    return;
  }
  auto& waiting = Service<Downloads>().avatarsWaiting[url];
  waiting.push_back(std::move(callback));
  if (waiting.size() > 1) return;
  const auto show = [url](Picture picture, const std::string& bytesOrError) {
    Downloads& downloads = Service<Downloads>();
    const auto waiters = downloads.avatarsWaiting.extract(url).mapped();
    if (picture.IsEmpty()) {
      LogFailure(url, bytesOrError);
      for (const auto& waiter : waiters) waiter(nullptr);
      return;
    }
    const TexturePtr texture = Texture::CreateMadeAside(std::move(picture));
    downloads.avatars.emplace_front(url, texture);
    if (downloads.avatars.size() > kKeptAvatars) downloads.avatars.pop_back();
    for (const auto& waiter : waiters) waiter(TextureToSprite(texture));
  };
  const Finishing shrink = [](Picture picture, const std::string&) {
    const float shrink = std::min(1.f, float(kAvatarSide) / std::max(picture.Width(), picture.Height()));
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(picture.Size()) * shrink), 1);
    return picture.Scaled(size.x, size.y);
  };
  FetchPicture(url, kPictureSeconds, show, kLongestAvatarSide, kAvatarSide, shrink, kMostAvatarBytes);
}

void DownloadAudio(const std::string& url, const std::string& path) {
  const auto file = Files::Inside(GlobalVariableUtils::AudioFolderPath(), path);
  Http::Send({.url = url}, {AppLifetime(), [=](const HttpResponse& response) {
                              if (!response.Succeeded() || !CreateBytesFile(file, response.body))
                                LogFailure(url, response.Failure());
                            }});
}

std::string CheckAudio(const std::string& url, const std::string& path, RequestCallback requestSuccessCallback) {
  const auto file = Files::Inside(GlobalVariableUtils::AudioFolderPath(), path);
  if (std::filesystem::exists(file)) return file;
  if (!Service<Downloads>().crashPlaying.insert(path).second) return url;

  const auto end = [path](const HttpResponse&) { Service<Downloads>().crashPlaying.erase(path); };
  const auto save = [=](const HttpResponse& response) {
    end(response);
    if (CreateBytesFile(file, response.body)) return requestSuccessCallback(response);
    TipManager::Instance()->OpenTip(TipType::AlertTip, "缓存失败，请重试！");
  };
  SendHttpGetRequest(url, {AppLifetime(), save}, {AppLifetime(), end}, kAudioSeconds);
  return url;
}

}  // namespace MiscUtils
