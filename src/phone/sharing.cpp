// Sharing: a preview, and then a file in the outbox.

#include "core/platform/share_manager.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "phone/phone_screen.h"
#include "phone/services.h"
#include "util/platform/native_answers.h"

namespace {

namespace fs = std::filesystem;

/// A picture, or else a text or a link.
struct Shared {
  // A jpeg that isn't empty decides everything: then the file holds the picture alone, and the
  // other fields don't reach it.
  std::string jpeg, title, text, url;
};

fs::path FreshOutboxFile(const char* extension) {
  const fs::path outbox = SimulatedPhone::Current().Folder() / "outbox";
  for (int number = 1;; ++number) {
    const fs::path file = outbox / fmt::format("share-{}.{}", number, extension);
    if (!fs::exists(file)) return file;
  }
}

// Turns any failure to write into false, so that the sheet's answer can report it instead of
// throwing.
bool PutInOutbox(const Shared& shared) {
  try {
    const fs::path file = FreshOutboxFile(shared.jpeg.empty() ? "txt" : "jpg");
    std::string text;
    // Empty parts leave no blank line: a title "A" and a url "B" without a text give "A\nB\n".
    for (const std::string& line : {shared.title, shared.text, shared.url}) text += line.empty() ? "" : line + "\n";
    Files::Write(file, shared.jpeg.empty() ? text : shared.jpeg);
    PhoneScreen::Instance()->ShowBanner("icon:paper-plane-tilt-fill", "已放入发件箱", file);
    return true;
  } catch (const std::exception& error) {
    EngineLog::Error(error.what());
    return false;
  }
}

// Returns as soon as the sheet is shown. The report comes later, from the user's answer.
void Share(const std::string& target, const Shared& shared, std::function<void(SheetAnswer)> report) {
  SheetContents sheet = {.title = "分享到" + target, .heading = shared.title, .confirmLabel = "发送"};
  if (shared.jpeg.empty()) {
    sheet.picture = Service<Assets>().LoadSprite(shared.url.empty() ? "emoji:speech-balloon" : "emoji:link");
    // The line break is put in only between a text and a link that are both there.
    sheet.detail =
        shared.text.empty() || shared.url.empty() ? shared.text + shared.url : shared.text + "\n" + shared.url;
  } else {
    sheet.preview = Texture::Create(Picture::Decode(shared.jpeg));
  }
  // The contents are copied into the handler, since the caller's are gone by the time the user
  // answers.
  sheet.answered = [shared, report](SheetAnswer answer) {
    // The order of the tests matters: the file is written only after a Confirm. A Confirm whose
    // file can't be written becomes a Fail, and any other answer is passed on as it is.
    report(answer == SheetAnswer::Confirm && !PutInOutbox(shared) ? SheetAnswer::Fail : answer);
  };
  PhoneScreen::Instance()->ShowSheet(std::move(sheet));
}

void ShareToWechat(WechatShareScene scene, const Shared& shared) {
  // The scene's number is the index here, so the order must stay that of the enum. A number past 2
  // makes at() throw before any sheet is shown.
  constexpr std::array kTargets = {"微信好友", "朋友圈", "微信收藏"};
  Share(kTargets.at(static_cast<size_t>(scene)), shared, [](SheetAnswer answer) {
    Native::Send("ShareManager", "WechatCallBack", std::to_string(WechatCodeOf(answer)));
  });
}

void ShareToQQ(const Shared& shared) {
  Share("QQ", shared, [](SheetAnswer answer) {
    // Whatever is neither Confirm nor Cancel counts as failed, which includes a file that couldn't
    // be written.
    const int refusal = answer == SheetAnswer::Cancel ? QQCode::kCancelled : QQCode::kFailed;
    Native::Send("ShareManager", "QQCallBack", std::to_string(answer == SheetAnswer::Confirm ? QQCode::kOk : refusal));
  });
}

}  // namespace

void ProvideSharing(SimulatedPhone& phone) {
  using NativeClass::kQQShare, NativeClass::kWechatShare;
  using Text = const std::string&;
  phone.Provide(kWechatShare, "ShareImage",
                [](WechatShareScene scene, Text jpeg) { ShareToWechat(scene, {.jpeg = jpeg}); });
  phone.Provide(kWechatShare, "ShareText",
                [](WechatShareScene scene, Text text) { ShareToWechat(scene, {.text = text}); });
  // The link comes first here, but last in QQShareUrl. Both are passed on by field name, so that
  // the strings can't change places unnoticed.
  phone.Provide(kWechatShare, "ShareUrl", [](WechatShareScene scene, Text url, Text title, Text text) {
    ShareToWechat(scene, {.title = title, .text = text, .url = url});
  });
  phone.Provide(kQQShare, "QQShareUrl",
                [](Text title, Text text, Text url) { ShareToQQ({.title = title, .text = text, .url = url}); });
  // QQ names a file where ShareImage hands over the bytes, so the picture is read before the sheet
  // is built.
  phone.Provide(kQQShare, "QQShareImage", [](Text path) { ShareToQQ({.jpeg = Files::Read(path)}); });
}
