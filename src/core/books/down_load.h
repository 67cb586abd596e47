#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/base/signal.h"
#include "engine/routine/routine.h"

/// Names the files in the signed-in user's book folder, and fills it from a server or from elsewhere on the device.
class DownLoad : public RoutineHost {
 public:
  /// Who hears of one fetch. Nothing is reported before the next frame.
  struct Listener {
    /// In per cent. 100 comes once, and means that the file is in place.
    Callback<double> actionProgress;
    /// With the reason, worded for the user. No file is left behind.
    Callback<const std::string&> failed;
  };

  static constexpr double kComplete = 100;

  static Ref<DownLoad> Instance();

  /// The local file of a book, which is named by the last segment of its address or path.
  static std::string GetUrlRead(const std::string& readURL);
  /// The local file of a book that is imported from `source` under that name.
  static std::string ImportedFile(const std::string& source, const std::string& name);
  static bool IsHaveFile(const std::string& url);
  /// A web address as it is, and a path on the device as a "file://" address. Never for an address from a server.
  static std::string GetURL(const std::string& url);
  /// An address from a server or a table: a web address as it is, and anything else as a path in the object store.
  static std::string WebAddress(const std::string& address);

  /// Fetches `url`, unless its file is there already. With a `name`, the book is an import.
  void init(const std::string& url, const std::string& name, Listener listener);

 private:
  Routine DownLoadTxt(std::string readURL, std::string file, Listener listener);
};
