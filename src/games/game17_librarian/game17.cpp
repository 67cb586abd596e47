/*
 * Runs a round of picking books by topic: it draws the books, fills the shelves and the slot row,
 * handles the clicks, scores the picks and shows the result. CommonEnter builds and animates the
 * scene, then opens it for input; OnBookClick swaps empty slots for picks and back; CommonExit
 * scores, shows and clears. Pointer events reach the game through the books, which look it up
 * among their parents. The flag interactable holds input back during animations, and isScored lets
 * a round score once. Correct leaves its outcome in ratio and deltaScore, which ShowResult reads
 * afterwards.
 */
#include "games/game17_librarian/game17.h"

#include <set>

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "games/framework/combo_manager.h"
#include "games/framework/game_node.h"
#include "zorl/engine/waiters.h"

REFLECT(Games::Game17Book, HotFixBaseInheritMono, face, border, borrowedMark, icon, text)
REFLECT(Games::Game17Shelf, HotFixBaseInheritMono, plants, booksContainer)
REFLECT(Games::Game17ResultItem, HotFixBaseInheritMono, image, text1, text2)
REFLECT(Games::Game17, Games::Game, bookPrefab, shelfPrefab, resultItemPrefab, resultLinePrefab, bookColors,
        disabledColor, enabledTextColor, disabledTextColor, relevantColor, irrelevantColor, medalSprites, stage, floor,
        question, shelvesContainer, bottom, bottomBooksContainer, submitButton, bottomBooksContainerGridLayoutGroup,
        questionText, result, resultGroup, resultItemsContainer, relevancyLeft, medal, relevancy, score, medalText,
        medalImage, OnSubmitButtonClick)

namespace Games {
namespace {

constexpr auto kThoroughRule = GameMedalRule::Rule1022;
constexpr const char* kSlideSound = "Sound003";
constexpr int kBooksAShelf = 4, kMostSlotsARow = 5, kFirstTopicColumn = 2;
/// The characters that a line of a cover holds.
constexpr int kLineCharacters = 4;
constexpr float kPlantChance = 0.3f, kFadedAlpha = 0.5f;

constexpr float kRise = 200, kBottomRise = 100, kSlideSeconds = 0.35f, kSettleSeconds = 0.15f;
constexpr float kLeastFadeSeconds = 0.2f, kMostFadeSeconds = 0.5f, kPickPauseSeconds = 0.2f, kPickSeconds = 0.25f;
constexpr float kPanelFadeSeconds = 0.2f, kPanelGrowSeconds = 0.4f, kRowSeconds = 0.16f, kLineSeconds = 0.1f;
constexpr float kPopSeconds = 0.25f, kPauseSeconds = 0.33f, kCountSeconds = 0.33f, kLingerSeconds = 0.66f;
constexpr float kPanelOutSeconds = 0.1333f;
/// The result panel's height without its rows, and the height that a row and the line above it add.
constexpr float kResultChrome = 340, kResultRowPitch = 115;

/// A long title in two lines of about the same length, rather than a full line and a word left over.
std::string Balanced(const std::string& title) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < title.size(); ++at) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so what is collected here is the first byte
    // of each character. Lengths then count characters, and a cut cannot fall inside one.
    if ((static_cast<unsigned char>(title[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  if (std::ssize(starts) <= kLineCharacters) return title;
  // An odd character goes to the first line: five characters give index (5 + 1) / 2 = 3, so three
  // stand above and two below.
  const size_t middle = starts[(starts.size() + 1) / 2];
  return title.substr(0, middle) + "\n" + title.substr(middle);
}

void SetAlpha(const Ref<SceneObject>& object, float alpha) {
  object->GetOrAddComponent<CanvasGroup>()->SetAlpha(alpha);
}

}  // namespace

std::string GetDescribe(Game17BookFlags flag) {
  switch (flag) {
    case Game17BookFlags::None: return "";
    case Game17BookFlags::Botany: return "植物相关";
    case Game17BookFlags::Art: return "艺术相关";
    case Game17BookFlags::Literature: return "文学相关";
    case Game17BookFlags::Education: return "教育相关";
    case Game17BookFlags::Animal: return "动物相关";
    case Game17BookFlags::Geography: return "地理相关";
    case Game17BookFlags::History: return "历史相关";
    case Game17BookFlags::Experiment: return "实验相关";
  }
  // A value with several bits, such as 3 for Botany and Art together, matches no case and ends up
  // here.
  throw std::out_of_range("bookFlags");
}

std::vector<Game17BookModel> ReadBooks(const Json& table) {
  std::vector<Game17BookModel> books;
  for (const Json& row : table) {
    const Config cells(row);
    Game17BookModel& book = books.emplace_back();
    book.id = cells.GetInt("DataId");
    book.name = cells.GetString("BookName");
    // Topics are read by position, so the order of the columns decides which bit each one sets,
    // and the digits must be 0 or 1. The digits 00000101 build up 0, 1, 2, 5, which is Literature
    // (4) and Botany (1).
    for (int column = kFirstTopicColumn; column < static_cast<int>(row.size()); ++column)
      book.bookFlags = book.bookFlags * 2 + cells.GetInt(column);
  }
  return books;
}

std::vector<Game17BookModel> DrawBooks(const std::vector<Game17BookModel>& books, Game17BookFlags topic, int totalCount,
                                       int answerCount, Random& random) {
  std::vector<Game17BookModel> fitting, others;
  for (const Game17BookModel& book : books) (book.Fits(topic) ? fitting : others).push_back(book);
  // Must come before the slices below, which would otherwise run past the end of a list. Eight
  // books with three answers need three that fit and five that do not. The caller sees to it that
  // totalCount is no less than answerCount.
  if (std::ssize(fitting) < answerCount || std::ssize(others) < totalCount - answerCount)
    throw std::invalid_argument(Format("there are too few books for {0}", GetDescribe(topic)));
  random.Shuffle(fitting);
  random.Shuffle(others);
  std::vector<Game17BookModel> drawn(fitting.begin(), fitting.begin() + answerCount);
  drawn.insert(drawn.end(), others.begin(), others.begin() + (totalCount - answerCount));
  // Without this second shuffle the fitting books would all stand first on the shelves.
  random.Shuffle(drawn);
  return drawn;
}

Game17RoundConfig::Game17RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      totalBookCount(GetInt("TotalBookCount")),
      answerBookCount(GetInt("AnswerBookCount")) {
  // At least one answer is needed because Correct divides by this count; the upper bound keeps the
  // number of other books that DrawBooks takes from going negative.
  Require(answerBookCount >= 1 && answerBookCount <= totalBookCount, "some of the books fit the topic");
  Require(answerBookCount <= kMostSlotsARow, "the slots fit in one row");
}

// A book

void Game17Book::OnPointerClick(const PointerEvent&) { GetComponentInParent<Game17>()->OnBookClick(this); }
void Game17Book::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game17>()->OnBookDown(this); }
void Game17Book::OnPointerUp(const PointerEvent&) { GetComponentInParent<Game17>()->OnBookUp(this); }

void Game17Book::Show(const Game17BookModel& book, int newLook, bool isBorrowed) {
  model = book;
  look = newLook;
  borrowed = isBorrowed;
  text->SetText(Balanced(book.name));
  borrowedMark->SetActive(isBorrowed);
  // Comes after look is set, since SetColored picks the colour by it. An empty slot ends up
  // uncoloured, which is what makes OnBookClick ignore it.
  SetColored(look != 0);
}

void Game17Book::SetColored(bool isColored) {
  colored = isColored;
  // The game is found through the parents, so a book must already hang below it when it is shown
  // or recoloured; MakeBook creates it under its container for that reason.
  const Ref<Game17> game = GetComponentInParent<Game17>();
  // An empty slot is uncoloured too but keeps its own entry, number 0. The disabled colour is left
  // for a shelf book that has been taken.
  icon->SetColor(colored || IsEmpty() ? game->bookColors.at(look) : game->disabledColor);
  text->SetColor(colored ? game->enabledTextColor : game->disabledTextColor);
}

void Game17Book::SetBordered(bool isBordered) { border->SetActive(isBordered); }

// The game

void Game17::CheckTables() const {
  const std::vector<Game17BookModel> all = ReadBooks(GetJsonData("Game17DataConfig"));
  std::set<std::string> titles;
  for (const Game17BookModel& book : all) {
    if (!titles.insert(book.name).second) throw std::logic_error(Format("\"{0}\" is on two rows", book.name));
  }
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game17RoundConfig round(row);
    // The books drawn are thrown away; the call is made for its exception when a topic has too few
    // books. That depends on counts alone, so the seed does not affect the outcome.
    Random random(1);
    for (const Game17BookFlags topic : kGame17Topics)
      DrawBooks(all, topic, round.totalBookCount, round.answerBookCount, random);
  }
}

Routine Game17::Init() {
  HOTFIX_ROUTINE();
  bookModels = ReadBooks(GetJsonData("Game17DataConfig"));
  GetGameNode()->FitAbove(stage, floor);
  co_return;
}

float Game17::ScreenHeight() const { return Host()->Size().y / stage->LocalScale().y; }

Ref<Game17Book> Game17::MakeBook(const Ref<SceneObject>& parent, const Game17BookModel& model, int look,
                                 bool isBorrowed) {
  const Ref<Game17Book> book = Instantiate(bookPrefab, parent);
  book->SetActive(true);
  book->Show(model, look, isBorrowed);
  return book;
}

// Puts a new slot in both lists: defaultBooks holds the slots still empty, bottomBooks everything
// in the row, picks included. Code that fills or removes a slot has to keep the two in step.
void Game17::AddEmptySlot() {
  const Ref<Game17Book> slot = MakeBook(bottomBooksContainer, {}, 0, false);
  defaultBooks.push_back(slot);
  bottomBooks.push_back(slot);
}

Routine Game17::CommonEnter() {
  HOTFIX_ROUTINE();
  const Game17RoundConfig& round = Round();
  roundBookFlag = Random::Shared().Pick(kGame17Topics);
  const std::vector<Game17BookModel> roundBookModels =
      DrawBooks(bookModels, roundBookFlag, round.totalBookCount, round.answerBookCount, Random::Shared());
  questionText->SetText(Format("{0}本{1}", round.answerBookCount, GetDescribe(roundBookFlag)));

  for (size_t index = 0; index < roundBookModels.size(); ++index) {
    // Every fourth book opens a new shelf, so ten books stand as 4, 4 and 2.
    if (index % kBooksAShelf == 0) {
      const Ref<Game17Shelf>& shelf = shelves.emplace_back(Instantiate(shelfPrefab, shelvesContainer));
      shelf->SetActive(true);
      for (const Ref<SceneObject>& plant : shelf->plants) plant->SetActive(Random::Shared().Chance(kPlantChance));
    }
    // Starts at 1 because look 0 means an empty slot: a book with it would be shown uncoloured and
    // could not be picked.
    const int look = Random::Shared().Range(1, static_cast<int>(bookColors.size()));
    const Ref<Game17Book>& book =
        books.emplace_back(MakeBook(shelves.back()->booksContainer, roundBookModels[index], look, false));
    SetAlpha(book->face, 0);
  }
  bottomBooksContainerGridLayoutGroup->SetColumns(std::clamp(round.answerBookCount, 0, kMostSlotsARow));
  for (int slot = 0; slot < round.answerBookCount; ++slot) AddEmptySlot();
  Layout::Rebuild();

  // The shelves rise from below the screen, overshoot a little, and settle.
  PlaySound(kSlideSound);
  // The resting places are read from the scene each round, which works because ClearRound puts
  // both containers back before it ends.
  const float shelvesHome = shelvesContainer->AnchoredPosition().y, bottomHome = bottom->AnchoredPosition().y;
  shelvesContainer->SetAnchoredPosition({0, shelvesHome - ScreenHeight()});
  SetAlpha(shelvesContainer, 1);
  co_await Tween::MoveAnchoredY(shelvesContainer, shelvesHome + kRise, kSlideSeconds).Ease(Ease::OutCubic);
  co_await Tween::MoveAnchoredY(shelvesContainer, shelvesHome, kSettleSeconds).Ease(Ease::InOutSine);

  Tween::Fade(question, 1, kMostFadeSeconds);
  for (const Ref<Game17Book>& book : books)
    Tween::Fade(book->face, 1, Random::Shared().Range(kLeastFadeSeconds, kMostFadeSeconds));
  // The fades above are not awaited. This wait lasts as long as the longest of them, so the books
  // are fully visible before the slot row comes in.
  co_await WaitSeconds(kMostFadeSeconds);

  PlaySound(kSlideSound);
  bottom->SetAnchoredPosition({0, bottomHome - ScreenHeight()});
  SetAlpha(bottom, 1);
  co_await Tween::MoveAnchoredY(bottom, bottomHome + kBottomRise, kSlideSeconds).Ease(Ease::OutCubic);
  co_await Tween::MoveAnchoredY(bottom, bottomHome, kSettleSeconds).Ease(Ease::InOutSine);

  // The round opens here, after the entrance: a hand-in counts again, Correct may score again, and
  // books react to the pointer.
  isRoundOver = false;
  isScored = false;
  interactable = true;
}

void Game17::OnBookDown(const Ref<Game17Book>& book) {
  if (interactable && IsGaming() && book->IsColored() && !book->IsBorrowed()) book->SetBordered(true);
}

void Game17::OnBookUp(const Ref<Game17Book>& book) {
  if (interactable && IsGaming() && book->IsColored() && !book->IsBorrowed()) book->SetBordered(false);
}

// Handles three cases. An uncoloured book, which is an empty slot or a shelf book already taken,
// is ignored; a pick goes back to its shelf and leaves an empty slot; a shelf book fills the
// leftmost empty slot.
void Game17::OnBookClick(const Ref<Game17Book>& book) {
  HOTFIX(book);
  if (!interactable || !IsGaming() || !book->IsColored()) return;

  if (book->IsBorrowed()) {
    // Titles are unique, so the book goes back to its own place.
    for (const Ref<Game17Book>& onShelf : books) {
      if (onShelf->Model().id == book->Model().id) onShelf->SetColored(true);
    }
    // The pick leaves the list before it is destroyed, so that ClearRound does not destroy it a
    // second time. The new empty slot keeps the length of the row unchanged.
    std::erase(bottomBooks, book);
    book->Host()->Destroy();
    AddEmptySlot();
    return;
  }

  // With every slot taken the click does nothing. This also guarantees that the search for the
  // leftmost slot below has something to find.
  if (defaultBooks.empty()) return;
  // Blocks further clicks until OnBookClickEnumerator has dropped the pick into place and sets it
  // back.
  interactable = false;
  // Cleared here because OnBookUp skips a book that has lost its colour.
  book->SetBordered(false);
  book->SetColored(false);
  // Slots are emptied and refilled in any order, so the list's own order says nothing about
  // position; the sibling index does.
  const Ref<Game17Book> slot = *std::ranges::min_element(
      defaultBooks, {}, [](const Ref<Game17Book>& empty) { return empty->Host()->SiblingIndex(); });
  const Ref<Game17Book> pick = MakeBook(bottomBooksContainer, book->Model(), book->Look(), true);
  // The pick takes over the slot's index while the slot still exists, so it appears in the same
  // place and the other picks keep theirs.
  pick->Host()->SetSiblingIndex(slot->Host()->SiblingIndex());
  std::erase(defaultBooks, slot);
  std::erase(bottomBooks, slot);
  slot->Host()->Destroy();
  bottomBooks.push_back(pick);
  Layout::Rebuild();
  StartRoutine(OnBookClickEnumerator(pick));
}

/// The pick shows above its slot for a moment, then drops in; a round that stops meanwhile puts it straight in.
Routine Game17::OnBookClickEnumerator(Ref<Game17Book> pick) {
  HOTFIX_ROUTINE(pick);
  // Moves the face up by one cell while the book itself stays in the row, so the layout is not
  // disturbed.
  pick->face->SetAnchoredPosition({0, bottomBooksContainerGridLayoutGroup->CellSize().y});
  const float dropAt = GameClocks::RoundSeconds() + kPickPauseSeconds;
  co_await WaitWhile{[&] { return IsGaming() && GameClocks::RoundSeconds() < dropAt; }};
  PlaySound(kSlideSound);
  const Tween drop = Tween::MoveAnchored(pick->face, {0, 0}, kPickSeconds).Ease(Ease::OutCubic);
  co_await WaitWhile{[&] { return IsGaming() && drop.IsPlaying(); }};
  // If the round stopped during the pause or the drop, the tween may still be running; it is ended
  // first so that it cannot move the face after the line below has placed it.
  drop.Kill();
  pick->face->SetAnchoredPosition({0, 0});
  interactable = true;
}

// Walks the container's children instead of bottomBooks, because that list is in order of picking
// and the children are in order of position.
std::vector<Ref<Game17Book>> Game17::Picks() const {
  std::vector<Ref<Game17Book>> picks;
  for (const Ref<SceneObject>& child : bottomBooksContainer->Children()) {
    const Ref<Game17Book> book = child->GetComponent<Game17Book>();
    if (book && book->IsBorrowed()) picks.push_back(book);
  }
  return picks;
}

int Game17::FittingPicks() const {
  return static_cast<int>(
      std::ranges::count_if(Picks(), [&](const Ref<Game17Book>& pick) { return pick->Model().Fits(roundBookFlag); }));
}

void Game17::OnSubmitButtonClick() {
  HOTFIX();
  // Only marks the round as over, which IsRoundOver reports to the base; the scoring follows in
  // CommonExit. A hand-in with empty slots, or with no picks at all, is accepted.
  if (IsGaming() && !isRoundOver) isRoundOver = true;
}

void Game17::Correct(int times) {
  HOTFIX(times);
  // A hand-in in the frame that the clock runs out would otherwise count twice.
  if (std::exchange(isScored, true)) return;
  // There are as many slots as fitting books, so the ratio stays between 0 and 1. A wrong pick
  // costs nothing beyond the slot it takes up. The cast matters: 2 of 3 gives 0.67, where whole
  // numbers would give 0.
  ratio = static_cast<float>(times) / Round().answerBookCount;
  const float gain = Round().correctScore * ratio * ComboManager::Instance()->ScoreMultiplier();
  // The panel shows the gain rounded down, while the running score receives it with its fraction:
  // a gain of 66.67 is shown as 66.
  deltaScore = FloorToInt(gain);
  GetGameNode()->SetCurrentScore(GetGameNode()->CurrentScore() + gain);
}

void Game17::OnTimeOver() {
  HOTFIX();
  interactable = false;
  Correct(FittingPicks());
}

Routine Game17::CommonExit() {
  HOTFIX_ROUTINE();
  // The picks stand as they are, even one still dropping into its slot, so the round scores at once.
  interactable = false;
  if (Rounds().LastEnd() == RoundEnd::Answered) {
    Correct(FittingPicks());
    // The level's last round always runs until its clock does, and is scored with the picks that stand then; only a
    // round handed in is judged for the medals, or none could be won.
    rule1022Ratios.push_back(ratio);
    // Rounds with every fitting book found add their time here, for the medal that
    // OnPopulateMedalData judges by pace.
    if (ratio >= 1) wholeRounds.Add(GameClocks::RoundSeconds());
  }
  // A skipped round has nothing to show, least of all the last round's result.
  if (Rounds().LastEnd() != RoundEnd::Skipped) co_await ShowResult();
  co_await ClearRound();
}

// Expects Correct to have run for this round. Everything that appears later is hidden first, then
// the rows are built and the panel sized, and the parts come in one after another.
Routine Game17::ShowResult() {
  SetAlpha(resultGroup, 0);
  SetAlpha(relevancyLeft, 0);
  relevancy->Host()->SetScale(0);
  score->SetText("");
  SetAlpha(medal, 0);
  result->SetActive(true);

  std::vector<Ref<SceneObject>> rows;
  const std::vector<Ref<Game17Book>> picks = Picks();
  for (const Ref<Game17Book>& pick : picks) {
    // The line goes in before each row but the first, so three picks have two lines between them.
    if (!rows.empty()) Instantiate(resultLinePrefab, resultItemsContainer)->SetActive(true);
    const Ref<Game17ResultItem> item = Instantiate(resultItemPrefab, resultItemsContainer);
    const bool fits = pick->Model().Fits(roundBookFlag);
    item->SetActive(true);
    item->image->SetColor(fits ? bookColors.at(pick->Look()) : disabledColor);
    item->text1->SetText(pick->Model().name);
    if (!fits) item->text1->SetColor(item->text1->GetColor().WithAlpha(kFadedAlpha));
    item->text2->SetText(fits ? "相关" : "不相关");
    item->text2->SetColor(fits ? relevantColor : irrelevantColor);
    item->Host()->SetScale(0);
    rows.push_back(item->Host());
  }
  // Three picks give 340 + 3 * 115 = 685; with no picks the panel keeps its bare 340.
  resultGroup->SetHeight(kResultChrome + rows.size() * kResultRowPitch);
  Layout::Rebuild();

  Tween::Fade(resultGroup, 1, kPanelFadeSeconds);
  PlaySound("Sound106");
  resultGroup->SetLocalScale({1, 0, 1});
  co_await Tween::Scale(resultGroup, 1, kPanelGrowSeconds).Ease(Ease::OutCubic);
  for (const Ref<SceneObject>& row : rows) {
    Tween::Scale(row, 1, kRowSeconds).Ease(Ease::OutBack);
    // Shorter than the 0.16 s that a row takes to grow, so each row starts before the one above it
    // has finished.
    co_await WaitSeconds(kLineSeconds);
  }
  relevancy->SetText(Format("{0}%", RoundToInt(ratio * 100)));
  co_await Tween::Fade(relevancyLeft, 1, kPopSeconds);
  co_await Tween::Scale(relevancy->Host(), 1, kPopSeconds).Ease(Ease::OutBack);

  // A round without a fitting pick shows its 0% and skips both the score and the medal.
  if (ratio == 0) {
    co_await WaitSeconds(kLingerSeconds);
  } else {
    co_await WaitSeconds(kPauseSeconds);
    const int digits = static_cast<int>(std::to_string(deltaScore).size());
    co_await Zorl::UnityCoreModule::WaitDuring(kCountSeconds, [this, digits](float t) {
      std::string figure = std::to_string(RoundToInt(deltaScore * t));
      // Leading zeros keep the figure at its final width while it counts up: for 66, a tenth of
      // the way gives 6.6, shown as +07分. The padding is an unsigned difference, so the figure
      // must not outgrow the final number, which holds while t is between 0 and 1.
      score->SetText("+" + std::string(digits - figure.size(), '0') + figure + "分");
    });
    // The exact comparison works because a count divided by itself is exactly 1.
    const bool isPerfect = ratio == 1;
    medalImage->SetSprite(medalSprites.at(isPerfect ? 1 : 0));
    medalText->SetText(isPerfect ? "完美" : "很棒");
    PlaySound("Sound107");
    medal->SetScale(0.4f);
    Tween::Fade(medal, 1, kPopSeconds);
    co_await Tween::Scale(medal, 1, kPopSeconds).Ease(Ease::OutBack);
    co_await WaitSeconds(kLingerSeconds);
  }

  co_await Tween::Fade(resultGroup, 0, kPanelOutSeconds);
  resultItemsContainer->DestroyChildren();
  result->SetActive(false);
}

Routine Game17::ClearRound() {
  const float shelvesHome = shelvesContainer->AnchoredPosition().y, bottomHome = bottom->AnchoredPosition().y;
  PlaySound(kSlideSound);
  co_await Tween::MoveAnchoredY(bottom, bottomHome - ScreenHeight(), kSlideSeconds).Ease(Ease::InCubic);
  PlaySound(kSlideSound);
  co_await Tween::MoveAnchoredY(shelvesContainer, shelvesHome - ScreenHeight(), kSlideSeconds).Ease(Ease::InCubic);
  co_await Tween::Fade(question, 0, kLineSeconds);

  // Both are made invisible before they return to their resting places, so they do not flash up
  // there. The next CommonEnter reads those places as its starting point.
  SetAlpha(shelvesContainer, 0);
  SetAlpha(bottom, 0);
  shelvesContainer->SetAnchoredPosition({0, shelvesHome});
  bottom->SetAnchoredPosition({0, bottomHome});
  // The references matter: a plain list would hold copies, and clear would leave the members full
  // of destroyed books.
  for (const auto& group : {std::ref(books), std::ref(bottomBooks)}) {
    for (const Ref<Game17Book>& book : group.get()) book->Host()->Destroy();
    group.get().clear();
  }
  // Its slots are in bottomBooks as well and were destroyed with it, so the list is just emptied.
  defaultBooks.clear();
  for (const Ref<Game17Shelf>& shelf : shelves) shelf->Host()->Destroy();
  shelves.clear();
}

/// The game scores its rounds by share and counts no right answer with the base, so it times its rounds itself: those
/// that found every fitting book.
void Game17::OnPopulateMedalData(MedalTasks& medals) {
  medals.Flag(GameMedalRule::Rule1018, wholeRounds.IsWithin(GameMedalRule::Rule1018));
  const std::optional<float> least = MedalTasks::Term(kThoroughRule);
  // The check for an empty list is needed because all_of is true for one, which would grant the
  // medal without a single round handed in. One ratio below the least is enough to lose it.
  medals.Flag(kThoroughRule, least && !rule1022Ratios.empty() &&
                                 std::ranges::all_of(rule1022Ratios, [&](float each) { return each >= *least; }));
}

}  // namespace Games
