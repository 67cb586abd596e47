#pragma once

// What other users put on the server, laid straight into its store under a driver: a reading star's photos, a
// ranking's children and their avatars. Each is as the server would have taken it.

#include <fmt/format.h>

#include <string>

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

/// `count` children named 小读者0, 小读者1 … on runs of 30 days, 29 …, each with the picture as its avatar, uploaded by
/// the user of that phone.
inline void StreakRanking(Driver& driver, const std::string& phone, const std::string& picture, int count) {
  driver.Server().Control().Transact([&](server::Call& call) {
    const server::UserId uploader = server::UserNamed(call, phone);
    for (int child = 0; child < count; ++child) {
      protocol::SimpleUserInfo profile;
      profile.set_nickname(fmt::format("小读者{}", child));
      profile.set_avatar(Uploaded(call, uploader, fmt::format("avatar-{}", child), picture));
      server::CreateUser(call, profile);
      call.db.Run("INSERT INTO recordedStreaks VALUES (?, ?, ?)", call.user, 30 - child, call.today);
    }
  });
}

}  // namespace seeding
