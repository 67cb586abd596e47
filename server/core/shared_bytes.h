#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "server/core/database.h"

namespace server {

/// The bytes of stored files being sent, shared by all who read one at once, so that many readers of one file hold it
/// once. A file is known by its database, its row and its size; its row is found again for each reader, so that one
/// deleted or made anew is not sent as it was. Each table of files has one of its own.
class SharedBytes {
 public:
  /// Those that a reader still holds of the row, if they are `size` long; else what `read` gives, kept for the next.
  std::shared_ptr<const std::string> Of(const Database& db, int64_t row, int64_t size,
                                        const std::function<std::string()>& read) {
    const std::pair key(db.File().string(), row);
    {
      const std::lock_guard lock(mutex);
      if (auto bytes = held[key].lock(); bytes && std::ssize(*bytes) == size) return bytes;
    }
    auto bytes = std::make_shared<const std::string>(read());
    const std::lock_guard lock(mutex);
    std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
    held[key] = bytes;
    return bytes;
  }

 private:
  std::mutex mutex;
  std::map<std::pair<std::string, int64_t>, std::weak_ptr<const std::string>> held;
};

}  // namespace server
