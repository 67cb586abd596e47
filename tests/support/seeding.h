#pragma once

// What other users put on the server, laid straight into its store under a driver: a reading star's photos, a
// ranking's children and their avatars. Each is as the server would have taken it.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

#include "devtools/drive/driver.h"
#include "server/account/users.h"
#include "server/core/call.h"
#include "server/system/uploads.h"

namespace seeding {

/// Puts the picture among the uploads, as the user's, kept as the server keeps what it is sent, and returns its path.
inline std::string Uploaded(server::Call& call, server::UserId user, const std::string& name,
                            const std::string& bytes) {
  server::KeepUpload(call, user, name, server::KeepPicture(bytes), std::ssize(bytes));
  return "uploads/" + name;
}

/// A contribution of the user of that phone, titled 我的读书角, to the term now running, with `count` copies of the
/// JPEG: the term's star once its show period comes, 20 days on.
inline void ReadingStar(Driver& driver, const std::string& phone, const std::string& jpeg, int count) {
  server::Server& server = driver.Server().Control();
  const int term = std::stoi(server.Operate({"reading-star-entries"}).substr(std::size("term ") - 1));
  server.Transact([&](server::Call& call) {
    const server::UserId user = server::UserNamed(call, phone);
    std::string paths;
    for (int i = 0; i < count; ++i) paths += (i ? "\n" : "") + Uploaded(call, user, fmt::format("photo-{}", i), jpeg);
    call.db.Run(
        "INSERT INTO readingStarEntries (term, user, title, content, pictures, sentAt) VALUES (?, ?, ?, ?, ?, ?)", term,
        user, "我的读书角", "每天晚上我都会在窗边读半小时书。", paths, call.now);
  });
}

/// The avatar of each of `count` guests, by its number.
using AvatarOf = std::function<std::string(int guest)>;

/// `count` guests named 小读者0, 小读者1 …, each with its avatar uploaded by the user of that phone under a name that
/// begins with `kind`, each made in its turn the call's user, for `then` to give it what it did.
inline void Guests(server::Call& call, const std::string& phone, std::string_view kind, const AvatarOf& avatarOf,
                   int count, const std::function<void(int guest)>& then) {
  const server::UserId uploader = server::UserNamed(call, phone);
  for (int guest = 0; guest < count; ++guest) {
    protocol::SimpleUserInfo profile;
    profile.set_nickname(fmt::format("小读者{}", guest));
    profile.set_avatar(Uploaded(call, uploader, fmt::format("{}-avatar-{}", kind, guest), avatarOf(guest)));
    server::CreateUser(call, profile);
    then(guest);
  }
}

/// `count` guests on runs of 30 days, 29 …
inline void StreakRanking(Driver& driver, const std::string& phone, const AvatarOf& avatarOf, int count) {
  driver.Server().Control().Transact([&](server::Call& call) {
    Guests(call, phone, "streak", avatarOf, count, [&](int guest) {
      call.db.Run("INSERT INTO recordedStreaks VALUES (?, ?, ?)", call.user, 30 - guest, call.today);
    });
  });
}

/// The first article of the content, 眼睛的小跳跃, with a comment of each of `count` guests, the first newest.
inline constexpr int kCommentedArticle = 1001;
inline void ArticleComments(Driver& driver, const std::string& phone, const AvatarOf& avatarOf, int count) {
  driver.Server().Control().Transact([&](server::Call& call) {
    Guests(call, phone, "comment", avatarOf, count, [&](int guest) {
      call.db.Run("INSERT INTO comments (user, mode, modeId, content, at) VALUES (?, ?, ?, ?, ?)", call.user,
                  int{protocol::GAME_ARTICLE_TYPE}, std::to_string(kCommentedArticle),
                  fmt::format("读到第{}遍，眼睛跳得少了。", guest + 1), call.now - guest * server::kMinute);
    });
  });
}

}  // namespace seeding
