#pragma once

#include <google/protobuf/text_format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/protocol/protocol.h"

// What users make the server do most: the requests of the app's launch up to the home screen, and the settles of a
// play and of a reading with its bookmark. Tests look at how the server runs them; the bench loads it with them.

namespace server::hot_paths {

using Body = std::shared_ptr<const google::protobuf::Message>;

/// A body from its text form.
template <class T>
Body Of(const std::string& text = "") {
  auto body = std::make_shared<T>();
  if (!google::protobuf::TextFormat::ParseFromString(text, body.get())) throw std::invalid_argument(text);
  return body;
}

/// In the order in which a relaunched app sends them, once its saved login has been checked.
inline std::vector<Body> Launch() {
  using namespace protocol;
  return {
      Of<RequestUserInfo_C2S>(),
      Of<RequestHomePageInfo_C2S>(),
      Of<RequestAbilityTraining_C2S>(),
      Of<RequestUserCurrentMode_C2S>(),
      Of<RequestTaskReport_C2S>(),
      Of<RequestMessageList_C2S>("messageType: SYSTEM_MESSAGE"),
      Of<RequestShowActive_C2S>(),
      Of<RequestMyPage_C2S>(),
      Of<RequestUserTaskBreathTool_C2S>("operateType: 1"),
      Of<ReportUserTrack_C2S>("pageName: 'MainNode'"),
  };
}

/// A game played, and a book read for a while with its place kept.
inline std::vector<Body> Settles() {
  using namespace protocol;
  return {
      Of<RequestGameSettle_C2S>(
          "gameId: 8 gameDifficulty: 1 score: 300 gameTime: 60 gameType: GAME_MODE_FREE isSkipped: false"),
      Of<RequestReaderSettle_C2S>(
          "readerId: 1 bookId: 200001 entranceType: 2 readProgress: '40.0' totalTime: 300 absorbedTime: 10 "
          "thisAverageSpeed: 600 thisTopSpeed: 900"),
      Of<ReportUserSaveBookMark_C2S>(
          "bookMark <bookId: 200001 isOfficial: true markPage: 3 markTitle: '' markByte: 120>"),
  };
}

}  // namespace server::hot_paths
