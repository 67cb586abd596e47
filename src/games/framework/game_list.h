#pragma once

#include <map>

#include "games/framework/game_manager.h"

class Graphic;
class Image;
class Text;

/// A game's tile, which opens it for free play once the server has listed it.
class GameItem : public HotFixBaseInheritMono {
 public:
  void DefaultInit(int gameId);
  /// With the server's word on the game, and the grade that the user has reached in it, if it says.
  void Init(const protocol::GameNature& game);

 private:
  void PlayGame();

  Ref<Image> gameIcon;
  Ref<Graphic> plate;
  Ref<Text> gameName, gradeText;
  bool initialized = false;
  int gameID = 0;

  REFLECTED(GameItem)
};

/// The tiles of one ability type, under a title that explains it.
class GameTypeViewItem : public HotFixBaseInheritMono {
 public:
  void DefaultInit(int abilityId, const std::vector<GameModal>& games);
  void ServerInit(const protocol::GameListGenre& genre);

 private:
  void ShowTypeIntroducePanl();

  Ref<Text> gameTypeNameTxt;
  Ref<Graphic> mark;
  Ref<GameItem> gameItemPf;
  Ref<SceneObject> gameParent;
  std::map<int, Ref<GameItem>> itemDic;
  int abilityKey = 0;

  REFLECTED(GameTypeViewItem)
};

/// Builds a row for each ability type from the user's order of games, without waiting for the server.
class LoadingGamePanl : public HotFixBaseInheritMono {
 public:
  /// False when there are no games.
  bool Open();

  std::map<int, Ref<GameTypeViewItem>> gameTypeDic;

 private:
  Ref<GameTypeViewItem> typeViewItemPf;
  Ref<SceneObject> challengePnlParent, loading;

  REFLECTED(LoadingGamePanl)
};

/// The game list: the local rows at once, and then the server's word on which games may be played.
class AbilityPromoteContent : public HotFixBaseInheritMono {
 private:
  void OnCreate() override;
  void OnStart() override;
  void SendRequest();
  void RequestGameListS2C(const protocol::Msg_S2C& msg);

  Ref<LoadingGamePanl> loadingGamePanl;
  Ref<SceneObject> retry;

  REFLECTED(AbilityPromoteContent)
};
