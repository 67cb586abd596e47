#pragma once

#include <deque>
#include <map>

#include "engine/assets/bundle.h"
#include "engine/io/json.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

/// A title: it is named after a growth medal.
struct TitleModel {
  std::string titleId, medalId, color, achievementTerm;
};

/// The user's medals and titles: their names and pictures, the lists last received, and the queue of new ones to show.
class MedalManager : public HotFixBaseInheritMono {
 public:
  static Ref<MedalManager> Instance();
  /// Whether a new medal waits while this screen is on top: a game, a tool or the member guide, or a kind of one.
  static bool HoldsBackPopup(const TypeInfo& screen);

  /// At each login: drops the last user's lists and queue.
  void Init();
  void RequestMedalListC2S(protocol::MedalType medalType,
                           protocol::GameTypeAbility typeAbility = protocol::READ_NORMAL);
  void RequestMedalDetailC2S(int64_t medalId, protocol::MedalType medalType, bool isFininsh);

  /// Null until that list has come. Only training medals have an ability.
  const protocol::MedalData* GetDataWithType(protocol::MedalType type, protocol::GameTypeAbility typeAbility) const;
  static int GetObtainMedalNum(const protocol::MedalData& medalData);

  // From the tables. For an unknown medal, texts are empty and pictures null.
  static std::optional<TitleModel> GetTitleModel(int64_t id);
  static Json GetJsonWithCurMedalType(int64_t medalId, protocol::MedalType medalType);
  static std::string GetMedalNameId(int64_t medalId, protocol::MedalType medalType);
  static std::string GetMedalTagId(int64_t medalId, protocol::MedalType medalType);
  /// The game and grade that a training medal is won in, as "数字闪记 · 入门"; empty for the other families.
  static std::string GetMedalGameName(int64_t medalId, protocol::MedalType medalType);
  static SpritePtr GetMedalPicture(int64_t medalId, protocol::MedalType medalType);
  static SpritePtr GetMedalBgPicture(int64_t medalId, protocol::MedalType medalType);
  static SpritePtr GetMedalGamePicture(int64_t medalId, protocol::MedalType medalType);
  /// True if no game's picture lies over it.
  static bool IsCommonPicture(int64_t medalId, protocol::MedalType medalType);
  static BundlePtr GetAssetBundleWithCurMedalType(protocol::MedalType medalType);

  /// Opens the next queued pop-up, unless one is showing or the user is busy. The pop-up calls it when it closes.
  void ShowMedalNewTip();

  Signal<const protocol::MedalData&> listReceived, detailReceived;
  /// The medal that was tapped last.
  int64_t curMedalId = 0;

 private:
  using ListKey = std::pair<protocol::MedalType, protocol::GameTypeAbility>;

  static ListKey KeyOf(protocol::MedalType type, protocol::GameTypeAbility ability);
  void RequestMedalListS2C(const protocol::Msg_S2C& msg);
  void ObtainNewMedalS2C(const protocol::Msg_S2C& msg);
  void GetNewMedalRefreshStatus(const protocol::MedalData& medalData);
  void LateShowMedalTip();

  std::map<ListKey, protocol::MedalData> lists;
  std::deque<protocol::ObtainNewMedal_S2C> medalList;
  Routine check;

  REFLECTED(MedalManager)
};
