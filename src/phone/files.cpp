// The app's built-in files, the pickers for books and pictures, and the scan for books.

#include "engine/io/files.h"

#include <chrono>

#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"
#include "phone/phone_screen.h"
#include "phone/services.h"

namespace {

namespace fs = std::filesystem;
using Extensions = std::span<const std::string_view>;

// Lower case and with the dot, because FindFiles compares them with the file's extension after
// lowering it.
constexpr std::string_view kBooks[] = {".txt", ".epub"};
constexpr std::string_view kPictures[] = {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".webp"};
constexpr int kPickerDepth = 4;
constexpr size_t kMostChoices = 200;

/// Sorted, and without what is hidden or cannot be read. A link is not followed out of the folder.
std::vector<fs::path> FindFiles(const fs::path& folder, Extensions extensions, int depth) {
  // A huge folder must not freeze the window.
  constexpr int kMostEntries = 50'000;
  // Errors are stored in `error` rather than thrown, and they end the walk with what has been
  // found so far; a folder that does not exist gives an empty list. The limit counts each entry
  // passed, folders and hidden files included, not just the matches.
  std::vector<fs::path> files;
  std::error_code error, unreadable;
  fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error), end;
  for (int seen = 0; !error && entry != end && seen < kMostEntries; ++seen, entry.increment(error)) {
    const bool isHidden = entry->path().filename().string().starts_with('.');
    // Must be called before the iterator moves on, as `increment` is what enters a folder. Entries
    // of the start folder have depth 0, so a `depth` of 1 takes only the files directly in it, and
    // 4 reaches files three folders further down.
    if (isHidden || entry.depth() + 1 >= depth) entry.disable_recursion_pending();
    const auto matches = [&](std::string_view wanted) { return ToLower(entry->path().extension().string()) == wanted; };
    // `symlink_status` describes a link itself and not its target, so a link to a book is left
    // out, and so is an entry whose status cannot be read.
    const bool isRegular = entry->symlink_status(unreadable).type() == fs::file_type::regular;
    if (!isHidden && isRegular && std::ranges::any_of(extensions, matches)) {
      files.push_back(entry->path());
    }
  }
  std::ranges::sort(files);
  return files;
}

// Megabytes keep one decimal, while kilobytes are cut down by integer division: 500 gives "500B",
// 1536 gives "1KB" and 1572864 gives "1.5MB".
std::string SizeText(uintmax_t bytes) {
  constexpr uintmax_t kKilo = 1024, kMega = kKilo * kKilo;
  if (bytes >= kMega) return fmt::format("{:.1f}MB", static_cast<double>(bytes) / kMega);
  return bytes >= kKilo ? fmt::format("{}KB", bytes / kKilo) : fmt::format("{}B", bytes);
}

// Sends one array for the whole scan, and an empty one if nothing fits, so the caller gets an
// answer either way.
void ScanForBooks(uintmax_t leastBytes, int depth) {
  using namespace std::chrono;
  Json books = Json::array();
  for (const fs::path& file : FindFiles(SimulatedPhone::Current().Documents(), kBooks, depth)) {
    const uintmax_t bytes = fs::file_size(file);
    // The upper bound keeps `length` within a signed 32-bit integer.
    if (bytes < leastBytes || bytes > INT32_MAX) continue;
    // The epoch of the file clock is left to the library, so the time is converted to the system
    // clock before it is counted in milliseconds since 1970.
    const auto modified = time_point_cast<milliseconds>(file_clock::to_sys(fs::last_write_time(file)));
    books.push_back({{"path", file.string()},
                     {"size", SizeText(bytes)},
                     {"name", file.filename().string()},
                     {"length", bytes},
                     {"lastModified", std::to_string(modified.time_since_epoch().count())}});
  }
  // File names need not be UTF-8. `replace` puts a replacement character where the bytes are not
  // valid; the default handler would throw.
  Native::Send(kBridgeObject, "GetFloderPathCallBack", books.dump(-1, ' ', false, Json::error_handler_t::replace));
}

/// Decoded only when it is first drawn; a damaged picture shows as a blank.
SpritePtr Thumbnail(const fs::path& file) {
  constexpr int kSide = 128;
  return std::make_shared<Sprite>(file.filename(), Vec2(kSide), Insets(), [file] {
    try {
      const Picture whole = Picture::DecodeFile(file, Picture::kLongestSide, kSide);
      const int side = std::min(whole.Width(), whole.Height());
      // Cuts the middle square out before scaling, so that the picture is not distorted: one of
      // 200 by 128 loses 36 columns on either side.
      return whole.Cropped({(whole.Width() - side) / 2, (whole.Height() - side) / 2, side, side}).Scaled(kSide, kSide);
    } catch (const std::exception&) {
      return Picture(kSide, kSide);
    }
  });
}

// Takes a path that it does not need so that it fits the same function pointer as Thumbnail.
SpritePtr BookIcon(const fs::path&) { return Service<Assets>().LoadSprite("emoji:green-book"); }

// The sheet gets no confirm label and no `answered`, so it offers only the choices and cancelling,
// and a cancelled picker sends nothing to the app.
void ShowPicker(const std::string& title, const std::vector<fs::path>& files, SpritePtr (*pictureOf)(const fs::path&),
                std::function<void(const fs::path&)> pick) {
  SheetContents sheet = {.title = title, .detail = "来自 " + SimulatedPhone::Current().Documents().string()};
  for (const fs::path& file : files | std::views::take(kMostChoices)) {
    // The choice keeps copies of the callback and of the path, as it is picked after this function
    // and the caller's list are gone.
    sheet.choices.push_back({pictureOf(file), file.filename(), SizeText(fs::file_size(file)), [=] { pick(file); }});
  }
  if (files.empty()) {
    sheet.picture = Service<Assets>().LoadSprite("emoji:open-file-folder");
    sheet.heading = "这里还没有可选的文件";
  }
  PhoneScreen::Instance()->ShowSheet(std::move(sheet));
}

// Both FileExist and GetTextFile resolve their paths here, so they look in the same content
// folder.
fs::path BuiltInFile(const std::string& path) { return Files::Inside(Engine::Options().contentFolder, path); }

void ProvideGallery(SimulatedPhone& phone) {
  struct Gallery {
    // Names the object that gets the picture results. It is read when an answer is sent, so
    // `setGameObjectName` has to come before the camera or the gallery is opened.
    std::string receiver;
  };
  Gallery& gallery = Service<Gallery>();
  phone.Provide(NativeClass::kAvatar, "GetInstance", [] { return true; });
  phone.Provide(NativeClass::kAvatar, "HaveCameras", [] { return 0; });
  // The exam only asks that a front camera be there; nothing is ever filmed.
  phone.Provide(NativeClass::kAvatar, "CameraDevices", [] { return std::string("模拟前置摄像头"); });
  phone.Provide(NativeClass::kMedium, "setGameObjectName", [&](const std::string& name) { gallery.receiver = name; });
  // Answers at once with a failure, through the same callback that gets the path of a picked
  // picture.
  phone.Provide(NativeClass::kMedium, "showCamera",
                [&] { Native::Send(gallery.receiver, "GetTakeImagePath", "Fail"); });
  phone.Provide(NativeClass::kMedium, "showGallery", [&] {
    std::vector<fs::path> pictures = FindFiles(phone.Folder() / "DCIM", kPictures, kPickerDepth);
    // The second list is appended and not merged, so the pictures from DCIM stay in front. With
    // 200 or more of them, the picker's limit leaves no room for those from the documents.
    std::ranges::move(FindFiles(phone.Documents(), kPictures, kPickerDepth), std::back_inserter(pictures));
    ShowPicker("选择图片", pictures, Thumbnail,
               [&](const fs::path& file) { Native::Send(gallery.receiver, "GetTakeImagePath", file); });
  });
  phone.Provide(NativeClass::kMediaScan, "refreshMedia", [](const std::string& path) {
    PhoneScreen::Instance()->ShowBanner("icon:image-fill", "已存入相册", path);
  });
}

}  // namespace

void ProvideFiles(SimulatedPhone& phone) {
  using NativeClass::kContacts, NativeClass::kTool;
  phone.Provide(kTool, "FileExist", [](const std::string& path) { return fs::is_regular_file(BuiltInFile(path)); });
  phone.Provide(kTool, "GetTextFile", [](const std::string& path) { return Files::Read(BuiltInFile(path)); });
  phone.Provide(NativeClass::kDevice, "getExternalStorageDirectory", [&] { return phone.Folder().string(); });

  // Two native calls share this handler. The folder is searched anew on each call, so books added
  // in the meantime turn up. The picked path is sent as an array with one element.
  const auto pickBook = [&] {
    ShowPicker("选择书籍", FindFiles(phone.Documents(), kBooks, kPickerDepth), BookIcon, [](const fs::path& file) {
      Native::Send(kBridgeObject, "SearchTxtEpubCallback",
                   Json::array({file.string()}).dump(-1, ' ', false, Json::error_handler_t::replace));
    });
  };
  // Here the caller sets the least size and the depth, while the pickers use a fixed depth.
  phone.Provide(kTool, "IsFloderEvent", ScanForBooks);
  phone.Provide(NativeClass::kFiles, "openFileManagerCheckPermissions", pickBook);
  phone.Provide(NativeClass::kActivity, "SetFolderAll", pickBook);
  ProvideGallery(phone);

  phone.Provide(kContacts, "GetInstance", [] { return true; });
  phone.Provide(kContacts, "GetPhoneContacts", [&] { return (phone.Folder() / "contacts.json").string(); });
  // `create_directories` does nothing if the folder is already there, so the call can be repeated.
  phone.Provide(kContacts, "CreateBrivantFolder", [&] { fs::create_directories(phone.Folder() / "Brivant"); });
}
