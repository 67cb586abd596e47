#include "tests/server/hot_paths.h"

#include <build_paths.h>
#include <sqlite3.h>

#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#include "server/core/backend.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using testing::IsEmpty;

/// Whatever the number of users, these hold a row or so for each thing of the content or of the server.
const std::set<std::string> kTablesOfFixedSize = {"migrations", "planHolders"};

/// Each step of a statement's plan that reads a whole table that grows with users, with the statement, whichever
/// connection ran it. A walk along an index that stops after a page reads no more than the page.
std::vector<std::string> FullScans(Server& server) {
  std::set<std::string> tables;
  server.Transact([&](Call& call) {
    for (const Row& row : call.db.Rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
      tables.insert(row.Text("name"));
    }
  });
  std::vector<std::string> scans;
  for (const auto& [statement, plan] : server.PlansOfKept()) {
    for (const std::string& step : plan) {
      std::istringstream words(step);
      std::string verb, table;
      words >> verb >> table;
      const bool isPaged = step.find(" USING INDEX ") != step.npos && statement.find(" LIMIT ") != statement.npos;
      if (verb == "SCAN" && tables.contains(table) && !kTablesOfFixedSize.contains(table) && !isPaged) {
        scans.push_back(fmt::format("{}: {}", step, statement));
      }
    }
  }
  return scans;
}

TEST_F(ServerTest, TheLaunchAndTheSettlesReadOnlyTheirOwnUsersRows) {
  const Client other = SignIn("13800000002");
  const Client client = SignIn();
  // The second time round, the day's rows are there to be found and changed.
  for (int round = 0; round < 2; ++round) {
    for (const Client& user : {other, client}) {
      for (const Msg_C2S& request : hot_paths::Relaunch()) {
        const Msg_S2C reply = user.SendEnvelope(hot_paths::AsSentBy(request, user.token, "device"));
        EXPECT_TRUE(!reply.has_commonresult() || reply.commonresult().success()) << request.ShortDebugString();
      }
      for (const auto& body : hot_paths::Settles()) {
        Wait(hot_paths::MillisecondsBefore(*body));
        EXPECT_EQ(user.ErrorOf(*body), std::nullopt) << body->GetTypeName();
      }
    }
  }
  EXPECT_THAT(FullScans(*server), IsEmpty());
}

// Each statement of the launch and of the settles does about as much, in SQLite's steps a run, for a user with a year
// of days trained and of plans done, among five hundred users who have a plan, as on the user's first day: a statement
// that reads all of a user's days, or a row of everyone's, does hundreds of times as much.
TEST_F(ServerTest, TheLaunchAndTheSettlesDoNoMoreOnAYearAmongHundredsOfUsers) {
  const Client client = SignIn();
  const auto useTheApp = [&] {
    for (const Msg_C2S& request : hot_paths::Relaunch()) {
      const Msg_S2C reply = client.SendEnvelope(hot_paths::AsSentBy(request, client.token, "device"));
      EXPECT_TRUE(!reply.has_commonresult() || reply.commonresult().success()) << request.ShortDebugString();
    }
    for (const auto& body : hot_paths::Settles()) {
      Wait(hot_paths::MillisecondsBefore(*body));
      EXPECT_EQ(client.ErrorOf(*body), std::nullopt) << body->GetTypeName();
    }
  };
  useTheApp();
  useTheApp();
  const std::map<std::string, StatementWork> early = server->WorkOfKept();
  server->Transact([&](Call& call) {
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 365) "
        "INSERT OR IGNORE INTO recordedDays SELECT ?, ? - i FROM n",
        client.user, call.today);
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 365) "
        "INSERT OR IGNORE INTO trainedDays SELECT ?, ? - i, 366 - i FROM n",
        client.user, call.today);
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO users (serialNumber, createdAt, profile) SELECT 900000 + i, 0, x'' FROM n");
    call.db.Run("INSERT INTO planTasks SELECT id, ?, 0, 1, 1, 0 FROM users WHERE id != ?", call.today, client.user);
  });
  useTheApp();
  constexpr int64_t kFewSteps = 100;
  for (const auto& [statement, late] : server->WorkOfKept()) {
    const auto before = early.find(statement);
    if (before == early.end() || before->second.runs == 0 || late.runs == before->second.runs) continue;
    const int64_t stepsBefore = before->second.steps / before->second.runs;
    EXPECT_LE((late.steps - before->second.steps) / (late.runs - before->second.runs), 2 * stepsBefore + kFewSteps)
        << statement;
  }
}

// A child's own books, twenty read and twenty not, and a history of readings of them and of the catalogue's book that
// the settles read: each statement of the launch and the settles does about as much with ten times the history. One
// that looks through the user's readings for each own book, or through the readings of the book for the open one, does
// ten times as much.
TEST_F(ServerTest, TheSettlesDoNoMoreForALongerHistoryOfOwnBooks) {
  const Client client = SignIn();
  const auto useTheApp = [&] {
    for (const Msg_C2S& request : hot_paths::Relaunch()) {
      const Msg_S2C reply = client.SendEnvelope(hot_paths::AsSentBy(request, client.token, "device"));
      EXPECT_TRUE(!reply.has_commonresult() || reply.commonresult().success()) << request.ShortDebugString();
    }
    for (const auto& body : hot_paths::Settles()) {
      Wait(hot_paths::MillisecondsBefore(*body));
      EXPECT_EQ(client.ErrorOf(*body), std::nullopt) << body->GetTypeName();
    }
  };
  constexpr int kOwnBooks = 40;
  server->Transact([&](Call& call) {
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
        "INSERT INTO importedBooks SELECT ?1, i, 'book ' || i, '/books/' || i || '.txt', i, 0 FROM n",
        client.user, kOwnBooks);
  });
  // Readings of the odd own books and, as many, of the settles' book, each on a day of the year before, a third of them
  // to the book's end.
  const auto read = [&](int readings) {
    server->Transact([&](Call& call) {
      call.db.Run(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
          "INSERT INTO recordedReadings SELECT ?1, ?3 - 1 - i % 365, 1, "
          "CASE WHEN i % 2 THEN 1 + 2 * (i / 2 % ?4) ELSE ?5 END, 'book', '', 60, 300, i % 3 = 0, 60 FROM n",
          client.user, readings, call.today, kOwnBooks / 2, hot_paths::kSettledBook);
      call.db.Run(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
          "INSERT INTO readings (user, mode, book, day, seconds, focus, speed, isOpen, claimed) "
          "SELECT ?1, 1, CASE WHEN i % 2 THEN 1 + 2 * (i / 2 % ?4) ELSE ?5 END, ?3 - 1 - i % 365, 60, 30, 300, 0, 60 "
          "FROM n",
          client.user, readings, call.today, kOwnBooks / 2, hot_paths::kSettledBook);
    });
  };
  read(200);
  useTheApp();
  useTheApp();
  const std::map<std::string, StatementWork> early = server->WorkOfKept();
  read(2000);
  useTheApp();
  constexpr int64_t kFewSteps = 100;
  for (const auto& [statement, late] : server->WorkOfKept()) {
    const auto before = early.find(statement);
    if (before == early.end() || before->second.runs == 0 || late.runs == before->second.runs) continue;
    const int64_t stepsBefore = before->second.steps / before->second.runs;
    EXPECT_LE((late.steps - before->second.steps) / (late.runs - before->second.runs), 2 * stepsBefore + kFewSteps)
        << statement;
  }
}

// Nearly every call opens with it, on the writer's thread too.
TEST_F(ServerTest, ATokensUserIsFoundInOneSearch) {
  SignIn();
  const auto plans = server->PlansOfKept();
  const auto lookup = std::ranges::find_if(
      plans, [](const auto& plan) { return plan.first.starts_with("SELECT user FROM tokens WHERE fingerprint"); });
  ASSERT_NE(lookup, plans.end());
  EXPECT_THAT(lookup->second, testing::ElementsAre(testing::StartsWith("SEARCH tokens USING PRIMARY KEY")));
}

// A count of SQLite's memory would take one lock of the whole process at each allocation of every connection.
TEST_F(ServerTest, NoConnectionCountsTheMemoryThatItUses) {
  const Client client = SignIn();
  for (const auto& body : hot_paths::Settles()) {
    Wait(hot_paths::MillisecondsBefore(*body));
    EXPECT_EQ(client.ErrorOf(*body), std::nullopt);
  }
  EXPECT_EQ(sqlite3_memory_used(), 0);
  EXPECT_EQ(sqlite3_memory_highwater(false), 0);
}

// The version check, which every launch asks, reads the operator's release as well as the tables.
TEST_F(ServerTest, ReadsAreAnsweredWhileAWriteIsUnderWay) {
  const Client client = SignIn();
  server->SetAppRelease({.version = "8.1.4"});
  for (const hot_paths::Body& read :
       {hot_paths::Of<RequestTaskReport_C2S>(),
        hot_paths::Body(std::make_shared<RequestAppInfo_C2S>(Make<RequestAppInfo_C2S>("channel: 'own'")))}) {
    std::promise<void> answered;
    std::future<void> isAnswered = answered.get_future();
    std::thread reader([&] {
      EXPECT_EQ(client.ErrorOf(*read), std::nullopt);
      answered.set_value();
    });
    bool wasAnswered = false;
    server->Transact([&](Call& call) {
      call.db.Run("UPDATE users SET loginDays = loginDays + 1 WHERE id = ?", client.user);
      wasAnswered = isAnswered.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
    reader.join();
    EXPECT_TRUE(wasAnswered) << read->GetTypeName();
  }
}

// Writes asked while another is under way wait for it and are then committed together: each that fails undoes only
// its own changes, and the others are kept.
TEST_F(ServerTest, AWriteThatFailsBesideOthersUndoesOnlyItsOwnChanges) {
  server->Transact([](Call& call) { call.db.RunScript("CREATE TABLE asked (number INTEGER)"); });
  constexpr int kWrites = 20;
  std::promise<void> isWriting, mayFinish;
  std::thread first([&] {
    server->Transact([&](Call& call) {
      call.db.Run("INSERT INTO asked VALUES (0)");
      isWriting.set_value();
      mayFinish.get_future().wait();
    });
  });
  isWriting.get_future().wait();
  std::vector<std::future<bool>> refused;
  for (int number = 1; number <= kWrites; ++number) {
    refused.push_back(std::async(std::launch::async, [&, number] {
      try {
        server->Transact([&](Call& call) {
          call.db.Run("INSERT INTO asked VALUES (?)", number);
          Require(number % 2 == 0);
        });
      } catch (const Refusal&) {
        return true;
      }
      return false;
    }));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // So that most of them wait for the first.
  mayFinish.set_value();
  first.join();
  for (int number = 1; number <= kWrites; ++number) EXPECT_EQ(refused[number - 1].get(), number % 2 == 1) << number;

  std::vector<int64_t> kept;
  server->Transact([&](Call& call) {
    for (const Row& row : call.db.Rows("SELECT number FROM asked ORDER BY number")) kept.push_back(row.Long("number"));
  });
  EXPECT_THAT(kept, testing::ElementsAre(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20));
}

// The writes that wait are committed together up to a cap, beyond which they wait for the next transaction, and each
// is kept. A write counts the rows of its own transaction: those it sees less those that are committed.
TEST_F(ServerTest, WritesBeyondTheMostCommittedTogetherWaitForTheNextTransaction) {
  constexpr int kMostTogether = 64, kWrites = 150;
  server->Transact([](Call& call) { call.db.RunScript("CREATE TABLE asked (number INTEGER)"); });
  Database committed(data.Path() / "server.db", Database::Role::Reader);
  std::promise<void> isWriting, mayFinish;
  std::thread first([&] {
    server->Transact([&](Call&) {
      isWriting.set_value();
      mayFinish.get_future().wait();
    });
  });
  isWriting.get_future().wait();
  std::atomic<int> mostTogether = 0;
  std::vector<std::thread> writes;
  for (int number = 0; number < kWrites; ++number) {
    writes.emplace_back([&, number] {
      server->Transact([&](Call& call) {
        call.db.Run("INSERT INTO asked VALUES (?)", number);
        const int together = static_cast<int>(call.db.Number("SELECT count(*) FROM asked") -
                                              committed.Number("SELECT count(*) FROM asked"));
        if (together > mostTogether) mostTogether = together;  // Only the writer's thread runs this.
      });
    });
  }
  // So that they all wait for the first.
  while (server->WritesWaiting() < kWrites) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  mayFinish.set_value();
  first.join();
  for (std::thread& write : writes) write.join();
  EXPECT_EQ(mostTogether, kMostTogether);
  server->Transact([&](Call& call) { EXPECT_EQ(call.db.Number("SELECT count(*) FROM asked"), kWrites); });
}

// The log of the writes is folded back into the database's file as it grows, while the server runs, so that it
// stays short and the readers have only its end to look through.
TEST_F(ServerTest, TheLogIsFoldedBackIntoTheFileWhileTheServerRuns) {
  const std::filesystem::path file = data.Path() / "server.db";
  const auto sizeBefore = std::filesystem::file_size(file);
  constexpr int kPages = 3000, kPageSize = 4096;  // Rows of nearly a page each, more than a checkpoint waits for.
  server->Transact([](Call& call) { call.db.RunScript("CREATE TABLE filler (bytes BLOB)"); });
  for (int page = 0; page < kPages; page += 100) {
    server->Transact([](Call& call) {
      for (int row = 0; row < 100; ++row) call.db.Run("INSERT INTO filler VALUES (randomblob(4000))");
    });
  }
  const auto folded = [&] { return std::filesystem::file_size(file) >= sizeBefore + (kPages - 1000) * kPageSize; };
  for (int wait = 0; wait < 100 && !folded(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(folded()) << std::filesystem::file_size(file) << " bytes in the file";
}

// Reads run side by side, each on a connection of its own, but no more of them than the cores: each connection parses
// the whole schema when first used and keeps a cache, and two hundred opened at once kept a whole launch waiting.
TEST(BackendTest, ReadsRunSideBySideOnAConnectionForEachCoreAtMost) {
  const TemporaryFolder data;
  Backend backend({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = data.Path()}, [](UserId, const Msg_S2C&) {});
  const int cores = static_cast<int>(std::max(4U, std::thread::hardware_concurrency()));
  std::atomic<int> reading = 0, mostReading = 0;
  std::vector<std::thread> readers;
  for (int reader = 0; reader < 3 * cores; ++reader) {
    readers.emplace_back([&] {
      std::atomic<bool> wrote = false;
      backend.ReadOrTransact(
          [&](Call& call) {
            call.db.Number("SELECT count(*) FROM users");
            const int now = ++reading;
            for (int most = mostReading; most < now && !mostReading.compare_exchange_weak(most, now);) {
            }
            // Long enough for every thread to have asked.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            --reading;
          },
          wrote);
      EXPECT_FALSE(wrote);
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_GT(mostReading, 1);
  EXPECT_LE(mostReading, cores) << "of " << 3 * cores;
}

}  // namespace
}  // namespace server
