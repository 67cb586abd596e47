#pragma once

#include "engine/scene/scene_object.h"
#include "games/framework/game_config.h"

class GridLayoutGroup;

namespace Games::inline Model {

/// A row of a map table that is read by column.
struct MapConfig : Config {
  explicit MapConfig(const Json& row);

  int id, rowCount, columnCount;
  Vec2 cellSize, spacing;
  float padding, margin;

 private:
  Vec2 GetPair(int column) const;
};

/// A grid scaled up or down to fit a size.
struct GridLayoutGroupModel {
  GridLayoutGroupModel(int rowCount, int columnCount, Vec2 cellSize, Vec2 spacing, float padding, Vec2 maxSize);
  static GridLayoutGroupModel FromMapConfig(const MapConfig& map, Vec2 maxSize);

  Vec2 size, cellSize, spacing;
  /// On each side, in whole units.
  float padding;
};

/// A map table that is read by key, whose grids take a share of the screen.
class GameMap {
 public:
  /// One map, fitted to the screen, in world units.
  struct GameMapModel {
    int rowCount, columnCount;
    Vec2 cellSize, spacing, preferredSize;
    float padding, margin;
  };

  /// The chosen game's.
  GameMap();
  explicit GameMap(int gameID);

  /// Throws unless exactly one row has the id.
  GameMapModel Get(int id) const;
  static void SetLayout(const Ref<GridLayoutGroup>& grid, const GameMapModel& model);
  static void SetSize(const Ref<SceneObject>& object, const GameMapModel& model);

 private:
  Json mapSizeConfig;
};

}  // namespace Games::inline Model
