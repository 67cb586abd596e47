/*
 * Keeps each user's settings for four training tools, one stored message for each user and tool. A
 * handler either checks the values sent, writes them through `Save` and answers with them, or
 * reads them back through `Saved` and falls back on the defaults when nothing is stored. The
 * stored blob is the reply message itself, so a later question is answered by parsing it again.
 * Checks come before the write, and what is read back is not checked again.
 */
#include "server/core/domain.h"

namespace server {
namespace {

// The two operations that three of the handlers accept; the ring tool tells a save by `CRUD_SAVE`
// instead.
constexpr int kAsks = 1, kStores = 2;

/// Which tool a stored row belongs to.
enum ToolId { kBreathing = 1, kRings = 3, kFlash = 5, kFixation = 6 };

// What a user has before saving anything: the settings that each tool's detail screen starts from.
constexpr int kFirstBreathingMode = 1;
// Ring modes run from `kFirstRingMode` to `kRingModes`, here 1 to 2, both included.
constexpr int kDefaultRings = 3, kDefaultRingSpeed = 1, kFirstRingMode = 1, kRingModes = 2;
constexpr int kRingSpeeds = 5;
constexpr int kDefaultFlashSpeed = 50, kFastestFlash = 240;
constexpr int kDefaultWordLength = 5, kLongestWord = 12, kDefaultPace = 1, kSlowestPace = 8;

// `T` must be the message type that was saved under this tool, since the row holds bytes with no
// note of their type. Empty when the user has no row, which lets each caller supply its own
// defaults.
template <class T>
std::optional<T> Saved(Call& call, ToolId tool) {
  if (const auto row = call.db.First("SELECT settings FROM toolSettings WHERE user = ? AND tool = ?", call.user,
                                     static_cast<int>(tool)))
    return row->Message<T>("settings");
  return std::nullopt;
}

// The primary key on user and tool makes this replace the earlier row whole: nothing is merged, so
// `settings` must be complete. The tool's number goes into the table, so changing a `ToolId` would
// orphan rows already stored.
void Save(Call& call, ToolId tool, const google::protobuf::MessageLite& settings) {
  call.db.Run("REPLACE INTO toolSettings VALUES (?, ?, ?)", call.user, static_cast<int>(tool), settings);
}

// Each answer, to a save as to a question, holds what is stored afterwards, so the app applies it the same way.

RequestUserBreathChoice_S2C BreathingMode(Call& call, const RequestUserBreathChoice_C2S& request) {
  Require(request.operatetype() == kAsks || request.operatetype() == kStores);
  RequestUserBreathChoice_S2C reply;
  if (request.operatetype() == kStores) {
    Require(request.breathmode() >= kFirstBreathingMode);
    reply.set_breathmode(request.breathmode());
    Save(call, kBreathing, reply);
    return reply;
  }
  // With no row, `reply` is still empty here, so the check below gives the default both then and
  // when a stored message lacks the mode.
  reply = Saved<RequestUserBreathChoice_S2C>(call, kBreathing).value_or(reply);
  if (!reply.has_breathmode()) reply.set_breathmode(kFirstBreathingMode);
  return reply;
}

RequestUpdVisionRange_S2C VisionRange(Call& call, const RequestUpdVisionRange_C2S& request) {
  if (request.crud() == CRUD_SAVE) {
    // The mode is checked first because it is the key of the lookup below, whose result is used at
    // once: every mode in this range needs a row in `Tool3Config`.
    Require(request.mode() >= kFirstRingMode && request.mode() <= kRingModes);
    Require(request.speed() >= 1 && request.speed() <= kRingSpeeds);
    // As many rings as the app draws in that mode.
    const int mostRings = call.tables.Find("Tool3Config", request.mode())->at("MostRings").get<int>();
    // The upper limit depends on the mode, so a count that one mode accepts may be refused in
    // another.
    Require(request.roundcount() >= 1 && request.roundcount() <= mostRings);
    RequestUpdVisionRange_S2C saved;
    saved.set_roundcount(request.roundcount());
    saved.set_speed(request.speed());
    saved.set_mode(request.mode());
    Save(call, kRings, saved);
    return saved;
  }
  // Any operation other than a save ends up here and changes nothing.
  if (auto saved = Saved<RequestUpdVisionRange_S2C>(call, kRings)) return *saved;
  RequestUpdVisionRange_S2C fresh;
  fresh.set_roundcount(kDefaultRings);
  fresh.set_speed(kDefaultRingSpeed);
  fresh.set_mode(kFirstRingMode);
  return fresh;
}

RequestUserAmortizationFlashTool_S2C FlashSettings(Call& call, const RequestUserAmortizationFlashTool_C2S& request) {
  Require(request.operatetype() == kAsks || request.operatetype() == kStores);
  RequestUserAmortizationFlashTool_S2C reply;
  if (request.operatetype() == kStores) {
    const AmortizationFlash& settings = request.amortizationflash();
    // Zero is a valid model, and the one given by default.
    Require(settings.modelid() >= 0);
    Require(settings.speed() > 0 && settings.speed() <= kFastestFlash);
    *reply.mutable_amortizationflash() = settings;
    // Saves the reply that wraps the settings, not the settings alone, because that is the type
    // read back below.
    Save(call, kFlash, reply);
    return reply;
  }
  if (auto saved = Saved<RequestUserAmortizationFlashTool_S2C>(call, kFlash)) return *saved;
  reply.mutable_amortizationflash()->set_modelid(0);
  reply.mutable_amortizationflash()->set_speed(kDefaultFlashSpeed);
  return reply;
}

RequestUserFaceEyesStopTool_S2C FixationSettings(Call& call, const RequestUserFaceEyesStopTool_C2S& request) {
  Require(request.operatetype() == kAsks || request.operatetype() == kStores);
  RequestUserFaceEyesStopTool_S2C reply;
  if (request.operatetype() == kStores) {
    const FaceEyesStop& settings = request.faceeyesstop();
    // Both ends count: a word count of 1 to 12 and, below, a speed of 1 to 8.
    Require(settings.wordcount() >= 1 && settings.wordcount() <= kLongestWord);
    Require(settings.speed() >= 1 && settings.speed() <= kSlowestPace);
    *reply.mutable_faceeyesstop() = settings;
    Save(call, kFixation, reply);
    return reply;
  }
  if (auto saved = Saved<RequestUserFaceEyesStopTool_S2C>(call, kFixation)) return *saved;
  // Defaults are given but not stored, so a user who has never saved follows any later change to
  // them.
  reply.mutable_faceeyesstop()->set_wordcount(kDefaultWordLength);
  reply.mutable_faceeyesstop()->set_speed(kDefaultPace);
  return reply;
}

const DomainEntry kTools("tools", [](Domain& domain) {
  // The queries above use the name that the second step gives, so both steps must have run.
  // Deleting a user removes their settings too.
  domain.Migrate(1, R"(
    CREATE TABLE tool_settings (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      tool INTEGER NOT NULL,
      settings BLOB NOT NULL,
      PRIMARY KEY (user, tool)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE tool_settings RENAME TO toolSettings)");
  domain.Handle(BreathingMode);
  domain.Handle(VisionRange);
  domain.Handle(FlashSettings);
  domain.Handle(FixationSettings);
});

}  // namespace
}  // namespace server
