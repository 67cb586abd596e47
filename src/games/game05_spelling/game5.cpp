/*
 * Deals a board of words over one shared picture and slides a tile's cover away with each answer,
 * right or wrong. LevelEnter() builds the deck, RoundEnter() has GenerateItems() fill the board
 * from it, and Click() judges the tile at `curIndex` and moves on. The round is over once
 * `curIndex` reaches the end of `items`, so both are reset together. RoundExit() lets Review()
 * correct the misjudged words before the board leaves.
 */
#include "games/game05_spelling/game5.h"

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game5Item, HotFixBaseInheritMono, icon, image, text, bg, defaultImage, wrongColor)
REFLECT(Games::Game5, Games::Game, itemPrefab, grid, stage, main, bottom, Click)

namespace Games {
namespace {

constexpr auto kCarefulRule = GameMedalRule::Rule1011, kFastRule = GameMedalRule::Rule1012;
constexpr int kPictureCount = 13;
constexpr float kEnglishFontSize = 38;
/// Keeps 0.6 of 15 tiles from rounding up to 10.
constexpr float kRoundingSlack = 1e-4f;

constexpr float kCoverSeconds = 0.2f, kDropSeconds = 0.5f, kLeaveSeconds = 0.3f;
// PlayWrong() takes 0.2 + 2 + 0.2 + 0.2 = 2.6 seconds, so the review hint stays up until every
// word has turned.
constexpr float kAdmireSeconds = 1, kWrongFormSeconds = 2, kReviewSeconds = 3, kSecondsPerMistake = 1;

/// The part of the picture that lies under a cell, as shares of the whole from its bottom left.
Rect PieceOf(const GameMap::GameMapModel& map, int index) {
  // Cells count from the top left but shares from the bottom left, so the row is turned over: with
  // 3 columns and 2 rows, index 4 lies in the lower row and gets the place (1, 0).
  const Vec2 place(index % map.columnCount, map.rowCount - 1 - index / map.columnCount);
  // The spacing counts towards the corner but not the size, so the strips of picture behind the
  // gaps are left out.
  const Vec2 corner = (map.cellSize + map.spacing) * place;
  return Rect::FromCorners(corner / map.preferredSize, (corner + map.cellSize) / map.preferredSize);
}

}  // namespace

// Takes words off the end of the shuffled `unused` and files them under `used`. Used words come
// back only when `unused` can't fill the request, and too few in both together throws.
std::vector<SpeltWord> WordDeck::Draw(int count, Random& random) {
  if (std::ssize(unused) < count) {
    unused.insert(unused.end(), used.begin(), used.end());
    used.clear();
  }
  if (std::ssize(unused) < count) throw std::out_of_range("there are too few words");
  random.Shuffle(unused);
  const std::vector<SpeltWord> drawn(unused.end() - count, unused.end());
  unused.resize(unused.size() - count);
  used.insert(used.end(), drawn.begin(), drawn.end());
  return drawn;
}

std::vector<SpeltWord> WordDeck::Deal(int count, float rightShare, Random& random) {
  // Half of 9 tiles is 4.5 and gives 5 right words; a share of 0 still gives 0.
  const int rightCount = CeilToInt(rightShare * count - kRoundingSlack);
  std::vector<SpeltWord> words = Draw(rightCount, random);
  // Draw() has already filed its own copies under `used`, so the deck keeps the wrong form of
  // these words.
  for (SpeltWord& word : words) word.word = word.rightWord;
  for (const SpeltWord& word : Draw(count - rightCount, random)) words.push_back(word);
  random.Shuffle(words);
  return words;
}

Game5RoundConfig::Game5RoundConfig(const Json& row)
    : RoundNegativeRoundConfig(row), mapId(GetInt("MapId")), truePercentage(GetFloat("TruePercentage")) {
  Require(truePercentage >= 0 && truePercentage <= 1, "a share lies between 0 and 1");
}

void Game5Item::Init(SpeltWord newWord, const SpritePtr& picture, const Rect& piece) {
  word = std::move(newWord);
  text->SetText(word.word);
  if (GameManager::GetLanguageType() == LanguageType::English) text->SetFontSize(kEnglishFontSize);
  image->SetTexture(picture->GetTexture());
  image->SetUvRect(piece);
}

void Game5Item::SetSelected(bool isSelect) { bg->SetActive(isSelect); }

void Game5Item::PlayAnim() {
  HOTFIX();
  image->SetActive(true);
  Tween::MoveAnchoredX(icon, -Host()->Size().x, kCoverSeconds).Ease(Ease::Linear);
}

Routine Game5Item::PlayWrong() {
  HOTFIX_ROUTINE();
  icon->SetColor(wrongColor);
  SetSelected(true);
  defaultImage->SetActive(true);
  co_await Tween::MoveAnchoredX(icon, 0, kCoverSeconds).Ease(Ease::Linear);
  co_await WaitSeconds(kWrongFormSeconds);
  const float height = Host()->Size().y;
  co_await Tween::MoveAnchoredY(text, height, kCoverSeconds).Ease(Ease::Linear);
  text->SetText(word.rightWord);
  // The new text starts a tile's height below, so it follows the old one upwards.
  text->Host()->SetAnchoredPosition({0, -height});
  defaultImage->SetActive(false);
  co_await Tween::MoveAnchoredY(text, 0, kCoverSeconds).Ease(Ease::Linear);
}

std::vector<SpeltWord> Game5::ReadWords(bool isEnglish, int grade) const {
  std::vector<SpeltWord> words;
  for (const Json& cells : GetJsonData("Game5DataConfig")) {
    const Config row(cells);
    // The wrong form comes first here, though it stands in the later column of each pair. A row
    // with no right form in the language is skipped.
    SpeltWord word{row.GetString(isEnglish ? "Data4" : "Data2"), row.GetString(isEnglish ? "Data3" : "Data1")};
    if (!word.rightWord.empty() && IsAskedAtGrade(row.GetInt("Grade"), grade)) words.push_back(std::move(word));
  }
  return words;
}

// Every grade, in both languages, needs as many words as the largest board has cells, whichever
// rounds use that board.
void Game5::CheckTables() const {
  int largestMap = 0;
  for (const Json& cells : GetJsonData("Game5MapConfig")) {
    const Config map(cells);
    largestMap = std::max(largestMap, map.GetInt("RowCount") * map.GetInt("ColumnCount"));
  }
  for (const bool isEnglish : {false, true}) {
    for (int grade = 1; grade <= static_cast<int>(GameGrade::Master); ++grade) {
      const std::vector<SpeltWord> words = ReadWords(isEnglish, grade);
      if (std::ssize(words) < largestMap)
        throw std::logic_error(Format("grade {0} has too few words for a board of {1}", grade, largestMap));
      for (const SpeltWord& word : words) {
        // With two equal forms, a tile dealt as wrong would be judged as right.
        if (word.IsRight()) throw std::logic_error(Format("{0} has no wrong form", word.word));
      }
    }
  }
}

Routine Game5::LevelEnter() {
  HOTFIX_ROUTINE();
  deck = WordDeck(ReadWords(GameManager::GetLanguageType() == LanguageType::English, GetLevelConfig().levelID));
  Tween::Fade(bottom, 1, kDropSeconds);
  co_await RoundEnter();
}

Routine Game5::RoundEnter() {
  HOTFIX_ROUTINE();
  GenerateItems();
  // Has to follow GenerateItems(), which sets the stage's scale back to 1 and gives the grid its
  // size.
  GetGameNode()->FitAbove(stage, bottom);
  main->SetAnchoredPosition({0, Host()->Size().y});
  PlaySound("Sound003");
  co_await Tween::MoveAnchoredY(main, 0, kDropSeconds).Ease(Ease::OutBack, 0.6f);
  items.front()->SetSelected(true);
  GetGameNode()->ShowHint("请分辨下方出现的文字是否正确", grid->Host());
}

SpritePtr Game5::DrawPicture() {
  // All 13 pictures are drawn before the numbers are shuffled anew, though the last of one shuffle
  // may be the first of the next.
  if (pictures.empty()) {
    for (int number = 1; number <= kPictureCount; ++number) pictures.push_back(number);
    Random::Shared().Shuffle(pictures);
  }
  const int number = pictures.back();
  pictures.pop_back();
  return GetSprite(Format("game5_{0}", number));
}

void Game5::GenerateItems() {
  const GameMap::GameMapModel map = GameMap().Get(Round().mapId);
  const SpritePtr picture = DrawPicture();
  grid->Host()->DestroyChildren();
  items.clear();
  curIndex = 0;
  stage->SetScale(1);
  main->SetActive(true);
  GameMap::SetSize(grid->Host(), map);
  GameMap::SetLayout(grid, map);
  for (SpeltWord& word : deck.Deal(map.rowCount * map.columnCount, Round().truePercentage, Random::Shared())) {
    const Rect piece = PieceOf(map, static_cast<int>(items.size()));
    items.emplace_back(Instantiate(itemPrefab, grid->Host()))->Init(std::move(word), picture, piece);
  }
}

void Game5::Click(bool choice) {
  HOTFIX(choice);
  if (!IsGaming() || IsRoundOver()) return;
  // The cursor moves on first, so that IsRoundOver() below already counts this answer.
  const Ref<Game5Item> item = items[curIndex++];
  item->isMisjudged = choice != item->word.IsRight();
  if (item->isMisjudged) {
    Incorrect();
  } else {
    Correct();
    ++rightCount;
  }
  item->PlayAnim();
  item->SetSelected(false);
  if (IsRoundOver()) {
    // A round that ends before its last tile is answered doesn't count as finished.
    ++finishRound;
  } else {
    items[curIndex]->SetSelected(true);
  }
}

Routine Game5::RoundExit() {
  HOTFIX_ROUTINE();
  GetGameNode()->gameHint->SetAlpha(0);
  // Only a round that ended early still has a tile selected.
  if (!IsRoundOver()) items[curIndex]->SetSelected(false);
  co_await WaitSeconds(kAdmireSeconds);
  co_await Review();
  PlaySound("Sound003");
  // The way is measured in the stage's units: at a scale of 0.5, a screen 1000 wide takes 2000.
  co_await Tween::MoveAnchoredX(main, -Host()->Size().x / stage->LocalScale().x, kLeaveSeconds).Ease(Ease::InCubic);
  main->SetActive(false);
}

/// Shows how the misjudged words are written, if there are any.
Routine Game5::Review() {
  int roundWrong = 0;
  for (const Ref<Game5Item>& item : items) {
    if (!item->isMisjudged) continue;
    item->StartRoutine(item->PlayWrong());
    ++roundWrong;
  }
  if (roundWrong == 0) co_return;
  GetGameNode()->ShowHint("请查看词汇的正确写法", grid->Host());
  co_await WaitSeconds(kReviewSeconds);
  GetGameNode()->gameHint->SetAlpha(0);
  // The time to read grows with the mistakes: 4 of them make 3 + 4 = 7 seconds in all.
  co_await WaitSeconds(roundWrong * kSecondsPerMistake);
}

void Game5::OnPopulateMedalData(MedalTasks& medals) {
  // With no finished round the medal is refused before the division by `finishRound`.
  const bool hasFinished = finishRound > 0;
  medals.Flag(kCarefulRule,
              hasFinished && MedalTasks::IsWithinTerm(kCarefulRule, Rounds().IncorrectTime() / finishRound));
  medals.Flag(kFastRule, Rounds().RoundPace().IsWithin(kFastRule));
}

/// Right answers a minute.
std::optional<std::string> Game5::OnPopulateFirstTaskGameString() {
  // 45 right answers in 120 seconds are 22.5 a minute, shown as 23. A clock still at zero gives 0
  // and no division.
  return std::to_string(GameClocks::LevelSeconds() > 0 ? CeilToInt(rightCount / GameClocks::LevelSeconds() * 60) : 0);
}

}  // namespace Games
