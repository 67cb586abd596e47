// The reading-star campaign. Its terms come from a content table of dates: users send contributions while a term
// collects them, an operator picks the term's star during its audit, and everyone may visit and like the star from
// its show period on. A term whose audit ends without a pick shows its first contribution.

#include "server/account/users.h"
#include "server/campaigns/campaigns.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/core/paging.h"
#include "server/messages/message_centre.h"
#include "server/system/uploads.h"

namespace server {
namespace {

constexpr char kTerms[] = "ReadingStarTermConfig";
constexpr int kMaxTitle = 20, kMaxContent = 2000, kMaxPictures = 9, kMaxRows = 50;

struct Term {
  int id = 0;
  Day contributeFrom = 0, auditFrom = 0, showFrom = 0, showUntil = 0;
  int times = 0;

  ReadingStarActiveStatus PeriodOn(Day day) const {
    return day >= showFrom ? SHOW_PERIOD : day >= auditFrom ? AUDIT_PERIOD : CONTRIBUTE_PERIOD;
  }
};

Day DayNamed(const std::string& date) {
  int year = 0;
  unsigned month = 0, day = 0;
  Require(std::sscanf(date.c_str(), "%d-%u-%u", &year, &month, &day) == 3);
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  Require(ymd.ok());
  return static_cast<Day>(std::chrono::sys_days(ymd).time_since_epoch().count());
}

/// The table's terms, checked once: each in order, its periods in order.
struct Terms {
  explicit Terms(Tables& tables) {
    for (const Json& row : tables.Rows(kTerms)) {
      Term term{row.at("Id"),
                DayNamed(row.at("ContributeFrom")),
                DayNamed(row.at("AuditFrom")),
                DayNamed(row.at("ShowFrom")),
                DayNamed(row.at("ShowUntil")),
                row.at("Times")};
      const bool isOrdered = term.contributeFrom < term.auditFrom && term.auditFrom <= term.showFrom &&
                             term.showFrom <= term.showUntil &&
                             (all.empty() || all.back().showUntil < term.contributeFrom);
      if (!isOrdered || term.times < 1)
        throw std::invalid_argument(fmt::format("{} row {} is out of order", kTerms, term.id));
      all.push_back(term);
    }
  }
  /// The term whose days hold this one.
  const Term* On(Day day) const {
    const auto found = std::ranges::find_if(
        all, [day](const Term& term) { return term.contributeFrom <= day && day <= term.showUntil; });
    return found == all.end() ? nullptr : &*found;
  }

  std::vector<Term> all;
};

std::string DateText(Time time) {
  const auto date = DateOf(DayOf(time));
  return fmt::format("{}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

ThisReadingStarRecord RecordOf(Call& call, const Row& row) {
  ThisReadingStarRecord record;
  record.set_recordid(row.Long("id"));
  *record.mutable_userbaseinfo() = BaseInfoOf(call, row.Long("user"));
  record.set_title(row.Text("title"));
  record.set_content(row.Text("content"));
  for (const std::string& path : Split(row.Text("pictures"), '\n')) record.add_pictureurl(call.AddressOf(path));
  record.set_visitcount(row.Int("visits"));
  record.set_clicklikecount(
      static_cast<int>(call.db.Number("SELECT COUNT(*) FROM readingStarLikes WHERE entry = ?", row.Long("id"))));
  record.set_isclickgood(
      call.db.Exists("SELECT 1 FROM readingStarLikes WHERE entry = ? AND user = ?", row.Long("id"), call.user));
  record.set_termid(row.Int("term"));
  record.set_timestr(DateText(row.Long("sentAt")));
  return record;
}

/// The term's star once its show period has come: the one picked, or else the first that was sent.
std::optional<Row> StarOf(Call& call, const Term& term) {
  if (call.today < term.showFrom) return std::nullopt;
  if (auto picked = call.db.First("SELECT * FROM readingStarEntries WHERE term = ? AND isStar", term.id)) return picked;
  return call.db.First("SELECT * FROM readingStarEntries WHERE term = ? ORDER BY id LIMIT 1", term.id);
}

int SentThisTerm(Call& call, const Term& term) {
  return static_cast<int>(
      call.db.Number("SELECT COUNT(*) FROM readingStarEntries WHERE term = ? AND user = ?", term.id, call.user));
}

void DescribeCampaign(Call& call, const RunningCampaign*, RequestActiveInfo_S2C& reply) {
  const Term* term = call.Memory<Terms>().On(call.today);
  if (!term) return;
  ReadingStarActiveInfo& info = *reply.mutable_readingstaractiveinfo();
  info.set_readingstarstatus(term->PeriodOn(call.today));
  info.set_lavetimes(std::max(0, term->times - SentThisTerm(call, *term)));
  if (const auto star = StarOf(call, *term)) *info.mutable_thisreadingstarrecord() = RecordOf(call, *star);
}

/// Pictures must be uploads of the object store, of a size that others' apps may show: nobody else's address is shown
/// to other users.
std::string PicturePaths(Call& call, const RequestUserContributeReadingStar_C2S& request) {
  Require(request.pictureurllist_size() <= kMaxPictures);
  std::string paths;
  for (const std::string& address : request.pictureurllist()) {
    const std::string path = call.PathOf(address);
    Require(IsUploadedPicture(call, path, PictureUse::Shared) && path.find('\n') == std::string::npos);
    paths += (paths.empty() ? "" : "\n") + path;
  }
  return paths;
}

void Contribute(Call& call, const RequestUserContributeReadingStar_C2S& request) {
  const Term* term = call.Memory<Terms>().On(call.today);
  Require(term && term->PeriodOn(call.today) == CONTRIBUTE_PERIOD, ERROR_THIS_TERM_IS_NOT_JOIN);
  Require(SentThisTerm(call, *term) < term->times, ERROR_THIS_TERM_IS_NOT_JOIN);
  const auto length = [](const std::string& text) {
    return std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
  };
  Require(!request.title().empty() && length(request.title()) <= kMaxTitle);
  Require(!request.content().empty() && length(request.content()) <= kMaxContent);
  call.db.Run("INSERT INTO readingStarEntries (term, user, title, content, pictures, sentAt) VALUES (?, ?, ?, ?, ?, ?)",
              term->id, call.user, request.title(), request.content(), PicturePaths(call, request), call.now);
}

/// The stars of terms whose show period has come, newest first.
RequestReadingStarOnRankList_S2C PastStars(Call& call, const RequestReadingStarOnRankList_C2S& request) {
  const Page page(request.page(), request.rows(), kMaxRows);
  std::vector<Row> stars;
  const auto& terms = call.Memory<Terms>().all;
  for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
    if (term->showFrom > call.today) continue;
    if (auto star = StarOf(call, *term)) stars.push_back(std::move(*star));
  }
  RequestReadingStarOnRankList_S2C reply;
  reply.set_page(request.page());
  for (int64_t i = page.offset; i < std::min<int64_t>(std::ssize(stars), page.offset + page.rows); ++i)
    *reply.add_thisreadingstarrecord() = RecordOf(call, stars[i]);
  return reply;
}

/// Only a star that is shown can be visited or liked, and each person likes it once.
void React(Call& call, const RequestReadingStarClickGood_C2S& request) {
  const auto entry = call.db.First("SELECT * FROM readingStarEntries WHERE id = ?", request.recordid());
  Require(entry.has_value());
  const Term* term = nullptr;
  for (const Term& each : call.Memory<Terms>().all)
    if (each.id == entry->Int("term")) term = &each;
  const auto star = term ? StarOf(call, *term) : std::nullopt;
  Require(star && star->Long("id") == request.recordid());
  switch (request.readingstaraction()) {
    case CLICK_LIKE:
      call.db.Run("INSERT OR IGNORE INTO readingStarLikes (entry, user, at) VALUES (?, ?, ?)", request.recordid(),
                  call.user, call.now);
      return;
    case CANCEL_LIKE:
      call.db.Run("DELETE FROM readingStarLikes WHERE entry = ? AND user = ?", request.recordid(), call.user);
      return;
    case VISIT: call.db.Run("UPDATE readingStarEntries SET visits = visits + 1 WHERE id = ?", request.recordid());
  }
}

/// The contributions of the term now running, for the operator who picks its star.
std::string ListByHand(Call& call, const std::vector<std::string>&) {
  const Term* term = call.Memory<Terms>().On(call.today);
  Require(term != nullptr, ERROR_ACTIVE_IS_NOT_TIME_LIMIT);
  std::string lines = fmt::format("term {}", term->id);
  for (const Row& row : call.db.Rows("SELECT * FROM readingStarEntries WHERE term = ? ORDER BY id", term->id))
    lines += fmt::format("\n{} {}{}", row.Long("id"), row.Text("title"), row.Flag("isStar") ? " (star)" : "");
  return lines;
}

/// Picks the star of the term now in its audit, the first contribution unless one is named, and tells its author.
std::string PickByHand(Call& call, const std::vector<std::string>& arguments) {
  Require(arguments.size() <= 1);
  const Term* term = call.Memory<Terms>().On(call.today);
  Require(term && term->PeriodOn(call.today) == AUDIT_PERIOD, ERROR_ACTIVE_IS_NOT_TIME_LIMIT);
  const auto entry =
      arguments.empty() ? call.db.First("SELECT * FROM readingStarEntries WHERE term = ? ORDER BY id LIMIT 1", term->id)
                        : call.db.First("SELECT * FROM readingStarEntries WHERE id = ? AND term = ?",
                                        ParseInteger(arguments[0]).value_or(0), term->id);
  Require(entry.has_value());
  const int64_t id = entry->Long("id");
  call.db.Run("UPDATE readingStarEntries SET isStar = (id = ?) WHERE term = ?", id, term->id);
  Deliver(call, entry->Long("user"),
          SystemMessage(READING_STAR_ON_RANK, "你当选了本期阅读之星",
                        fmt::format("你的投稿《{}》被选为本期阅读之星，将在活动页展示给所有读者。\n"
                                    "请在下方填写收货地址，我们会把阅读之星的奖品寄给你。",
                                    entry->Text("title"))));
  return fmt::format("entry {} is the star of term {}", id, term->id);
}

/// It runs all the time, whatever the calendar says.
const ActiveInfoEntry kInfo(READING_STAR_ACTIVE, DescribeCampaign);

const DomainEntry kReadingStars("reading stars", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE reading_star_entries (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      term INTEGER NOT NULL,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      title TEXT NOT NULL,
      content TEXT NOT NULL,
      pictures TEXT NOT NULL,
      sentAt INTEGER NOT NULL,
      visits INTEGER NOT NULL DEFAULT 0,
      isStar INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX entriesByTerm ON reading_star_entries (term, user);
    CREATE TABLE reading_star_likes (
      entry INTEGER NOT NULL REFERENCES reading_star_entries ON DELETE CASCADE,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      at INTEGER NOT NULL,
      PRIMARY KEY (entry, user)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE reading_star_entries RENAME TO readingStarEntries;
    ALTER TABLE reading_star_likes RENAME TO readingStarLikes)");
  domain.Handle(Contribute);
  domain.Handle(PastStars);
  domain.Handle(React);
  domain.Offer("reading-star-entries", "", ListByHand);
  domain.Offer("pick-reading-star", "[ENTRY-ID]", PickByHand);
});

}  // namespace
}  // namespace server
