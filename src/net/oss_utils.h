#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/protocol/protocol.h"

enum class UploadFileType { ErrorLog, RuntimeLog, User_Photo, Share_Pic, Feedback, User_Head, Reading_Star };

/// Puts pictures into the object store, through the phone's uploader and with short-lived credentials from the gate.
/// Uploads take turns, and every one is answered: an empty address means that it failed.
class OSSUtils : public Component {
 public:
  using AddressList = std::vector<std::string>;

  static Ref<OSSUtils> Instance();
  /// The store's public folder. It ends in a slash.
  static std::string OssRootUrl();

  void UploadFileToOSS(std::string bytes, UploadFileType uploadFileType, Callback<const std::string&> callback);
  /// The addresses are in the order in which the pictures were stored. Without credentials there is one, and it is
  /// empty.
  void UploadFilesToOSS(std::vector<std::string> bytesList, UploadFileType uploadFileType,
                        Callback<const AddressList&> callback);

  /// Stores a file without the gate or the phone, under the keys of the settings. Says whether that worked.
  static void Upload(const std::string& filePath, std::string bytes, UploadFileType uploadFileType,
                     Callback<bool> callback);

  void OnGetOSSConfig(const protocol::RequestOSSConfig_S2C& credentials);
  void OnGetOSSConfigError();
  /// The uploader's answer for one picture.
  void AndroidFinishUpload(const std::string& imageUrl);

 private:
  struct Batch {
    std::vector<std::string> pictures;
    Callback<const AddressList&> listCallback;
    /// Empty until the credentials have come.
    std::vector<std::string> objectNames;
    AddressList imgOSSUrls;
  };

  void OnCreate() override;
  bool IsWaitingForCredentials() const { return !batches.empty() && batches.front().objectNames.empty(); }
  void FinishBatch();

  /// The first is under way.
  std::deque<Batch> batches;
  Routine deadline;

  REFLECTED(OSSUtils)
};
