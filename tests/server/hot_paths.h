#pragma once

#include <google/protobuf/text_format.h>

#include <filesystem>
#include <fstream>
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

/// Sets every text field of the name, however deep, that the message holds.
inline void SetEvery(google::protobuf::Message& message, const std::string& name, const std::string& value) {
  const auto& fields = *message.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> present;
  fields.ListFields(message, &present);
  for (const auto* field : present) {
    if (field->name() == name && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING &&
        !field->is_repeated()) {
      fields.SetString(&message, field, value);
    } else if (field->message_type() && !field->is_repeated()) {
      SetEvery(*fields.MutableMessage(&message, field), name, value);
    }
  }
}

/// A recorded request as the app with this login and device sends it.
inline protocol::Msg_C2S AsSentBy(protocol::Msg_C2S request, const std::string& token, const std::string& device) {
  SetEvery(request, "token", token);
  SetEvery(request, "machineCode", device);
  return request;
}

/// The gate requests of a relaunch as the app sends them, in their order, from the saved login's check to the home
/// screen. Captured from the real app by devtools/bench/capture-relaunch.drive; a login's fields are blank.
inline std::vector<protocol::Msg_C2S> Relaunch() {
  const auto file = std::filesystem::path(__FILE__).parent_path() / "relaunch.requests";
  std::ifstream lines(file);
  if (!lines) throw std::runtime_error("cannot read " + file.string());
  std::vector<protocol::Msg_C2S> requests;
  for (std::string line; std::getline(lines, line);) {
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);  // Without its version.
    if (!parser.ParseFromString(line, &requests.emplace_back())) throw std::invalid_argument(line);
  }
  return requests;
}

/// The milliseconds that pass before the body is sent: a play takes its answers' time from its start, as quickly as
/// it can be, and the rest follow at once.
inline int64_t MillisecondsBefore(const google::protobuf::Message& body) {
  return body.GetTypeName() == protocol::RequestGameSettle_C2S().GetTypeName() ? 2000 : 0;
}

/// The catalogue's book that the settles read.
constexpr int64_t kSettledBook = 200001;

/// A game played, as quickly as it can be, and a book read for a while with its place kept.
inline std::vector<Body> Settles() {
  using namespace protocol;
  return {
      Of<RequestStartGame_C2S>("gameId: 20 gameMode: GAME_MODE_FREE gameLevel: 1"),
      Of<RequestGameSettle_C2S>(
          "gameId: 20 gameDifficulty: 1 score: 300 gameTime: 1 gameType: GAME_MODE_FREE isSkipped: false"),
      Of<RequestReaderSettle_C2S>(
          "readerId: 1 bookId: 200001 entranceType: 2 readProgress: '40.0' totalTime: 300 absorbedTime: 10 "
          "thisAverageSpeed: 600 thisTopSpeed: 900"),
      Of<ReportUserSaveBookMark_C2S>(
          "bookMark <bookId: 200001 isOfficial: true markPage: 3 markTitle: '' markByte: 120>"),
  };
}

}  // namespace server::hot_paths
