/*
 * Reads the shape of a map from a config table and scales its grid, in proportion, to the room it
 * may take on screen. Get looks a row up by id and passes its numbers to GridLayoutGroupModel,
 * which works out one factor and applies it to cells, gaps and padding alike. The model it returns
 * is in world units, so SetLayout and SetSize divide by the target's world scale before they write
 * to it. MapConfig reads a row by column position, Get by key.
 */
#include "games/framework/game_map.h"

#include <algorithm>
#include <cmath>

#include "core/eternal_game_object.h"
#include "engine/text/format.h"
#include "engine/ui/layout_group.h"
#include "games/framework/game.h"
#include "games/framework/game_manager.h"

namespace Games {

MapConfig::MapConfig(const Json& row)
    : Config(row),
      id(GetInt(0)),
      rowCount(GetInt(1)),
      columnCount(GetInt(2)),
      cellSize(GetPair(3)),
      spacing(GetPair(4)),
      padding(GetFloat(5)),
      margin(GetFloat(6)) {}

Vec2 MapConfig::GetPair(int column) const {
  const std::vector<float> numbers = GetFloatArray(column);
  return {numbers.at(0), numbers.at(1)};
}

GridLayoutGroupModel::GridLayoutGroupModel(int rowCount, int columnCount, Vec2 cell, Vec2 gap, float pad,
                                           Vec2 maxSize) {
  const Vec2 counts(columnCount, rowCount);
  // Three columns and two rows of 100 by 100 cells, with gaps of 10 and a pad of 5, come to 330 by
  // 220.
  const Vec2 natural = cell * counts + gap * (counts - 1.f) + 2 * pad;
  // The tighter direction decides, so the grid fits both ways undistorted. In a room of 660 by 330
  // the ratios are 2 and 1.5, and 1.5 gives 495 by 330.
  const float factor = std::min(maxSize.x / natural.x, maxSize.y / natural.y);
  size = natural * factor;
  cellSize = cell * factor;
  spacing = gap * factor;
  // Rounded down after size was taken, so size still counts the fraction: a pad of 7.5 is kept as
  // 7.
  padding = std::floor(pad * factor);
}

GridLayoutGroupModel GridLayoutGroupModel::FromMapConfig(const MapConfig& map, Vec2 maxSize) {
  return {map.rowCount, map.columnCount, map.cellSize, map.spacing, map.padding, maxSize};
}

GameMap::GameMap() : GameMap(GameManager::Instance()->gameID) {}

GameMap::GameMap(int gameID) : mapSizeConfig(Games::Catalogue::GetTable(gameID, "MapConfig")) {}

GameMap::GameMapModel GameMap::Get(int id) const {
  const auto hasId = [id](const Json& row) { return Config(row).GetInt("ID") == id; };
  // Missing and duplicate ids both throw, so the search below is sure to find its row.
  if (std::count_if(mapSizeConfig.begin(), mapSizeConfig.end(), hasId) != 1)
    throw std::out_of_range(Format("there must be exactly one map {0}", id));
  const Config row(*std::find_if(mapSizeConfig.begin(), mapSizeConfig.end(), hasId));
  const auto pair = [&](const char* x, const char* y) { return Vec2(row.GetFloat(x), row.GetFloat(y)); };

  const int rowCount = row.GetInt("RowCount"), columnCount = row.GetInt("ColumnCount");
  const Vec2 canvas(EternalGameObject::CanvasWidth(), EternalGameObject::CanvasHeight());
  const Vec2 cell = pair("CellWidth", "CellHeight");
  const float margin = row.GetFloat("Margin");
  const GridLayoutGroupModel grid(rowCount, columnCount, cell, pair("SpacingWidth", "SpacingHeight"),
                                  row.GetFloat("Padding"),
                                  pair("MapWidthRatio", "MapHeightRatio") * canvas - 2 * margin);
  // The margin grows by the grid's own factor, recovered here from the cell widths, so the row's
  // cell width must not be zero.
  return {
      rowCount, columnCount, grid.cellSize, grid.spacing, grid.size, grid.padding, margin * grid.cellSize.x / cell.x};
}

void GameMap::SetLayout(const Ref<GridLayoutGroup>& grid, const GameMapModel& model) {
  const Vec2 scale = grid->Host()->WorldScale();
  const Vec2 padding(RoundToInt(model.padding / scale.x), RoundToInt(model.padding / scale.y));
  grid->SetCellSize(model.cellSize / scale);
  grid->SetGap(model.spacing / scale);
  grid->SetPadding({padding.y, padding.x, padding.y, padding.x});
  grid->SetAlign(LayoutAlign::Center);
  grid->SetJustify(LayoutJustify::Center);
  grid->SetColumns(model.columnCount);
  Layout::Rebuild();
}

void GameMap::SetSize(const Ref<SceneObject>& object, const GameMapModel& model) {
  const Vec2 size = model.preferredSize / Vec2(object->WorldScale());
  object->SetFixedSize(size);
  object->SetSize(size);
}

}  // namespace Games
