#include <zip.h>

#include <fstream>

#include "engine/media/picture.h"
#include "server/core/events.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using namespace std::string_literals;
using Ids = std::vector<int64_t>;

template <class List>
Ids IdsOf(const List& books) {
  Ids ids;
  for (const BookDetail& book : books) ids.push_back(book.bookid());
  return ids;
}

/// An archive of one entry.
std::string ZipOf(const std::string& entry, const std::string& bytes) {
  const TemporaryFolder folder;
  const auto file = folder.Path() / "book";
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE, nullptr);
  zip_file_add(zip, entry.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
  zip_close(zip);
  std::ifstream archive(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(archive), {}};
}

/// An EPUB's container, and `count` empty entries besides.
std::string EpubOfEntries(int count) {
  const TemporaryFolder folder;
  const auto file = folder.Path() / "book";
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE, nullptr);
  const std::string container = "<container/>";
  zip_file_add(zip, "META-INF/container.xml", zip_source_buffer(zip, container.data(), container.size(), 0), 0);
  for (int entry = 0; entry < count; ++entry) {
    zip_file_add(zip, fmt::format("OEBPS/{}.xhtml", entry).c_str(), zip_source_buffer(zip, "", 0, 0), 0);
  }
  zip_close(zip);
  std::ifstream archive(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(archive), {}};
}

/// A catalogue query as the app sends it: by time and with no search unless the text says otherwise.
RequestBookManage_C2S Query(const std::string& text) {
  auto query = Make<RequestBookManage_C2S>("{}", text);
  if (!query.has_booksortrule()) query.set_booksortrule(TIME_SORT);
  if (!query.has_searchbook()) query.set_searchbook("");
  return query;
}

class LibraryTest : public ServerTest {
 protected:
  /// Every page of a query.
  Ids Catalogue(const std::string& query, int rows) {
    Ids ids;
    for (int page = 1;; ++page) {
      const auto reply = user.Ask<RequestBookManage_S2C>(Query(fmt::format("{} page: {} rows: {}", query, page, rows)));
      std::ranges::copy(IdsOf(reply.booklist()), std::back_inserter(ids));
      if (page < reply.pages()) continue;
      EXPECT_EQ(reply.sumbookcount(), std::ssize(ids));
      return ids;
    }
  }

  static RequestUserBookshelfList_S2C Shelf(const Client& client) {
    return client.Ask<RequestUserBookshelfList_S2C>(Make<RequestUserBookshelfList_C2S>("page: 1 rows: 12"));
  }

  static RequestUserYourselfBookDetail_S2C Imports(const Client& client) {
    return client.Ask<RequestUserYourselfBookDetail_S2C>(RequestUserYourselfBookDetail_C2S());
  }

  static std::string UploadToken(const Client& client) {
    return client.Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  }

  int Upload(const std::string& name, const std::string& bytes, const std::string& token) {
    return Http("PUT", server->Url() + "/upload/" + name, bytes, {{"X-Token", token}}).status;
  }

  Client user = SignIn();
  Client other = SignIn("13800000002");
};

TEST_F(LibraryTest, FiltersAndSearchAgreeAcrossPageSizes) {
  const std::pair<std::string, Ids> cases[] = {
      {"bookLanguage: '2002'", {200010, 200011}},
      {"bookLanguage: '2002' bookType: '1002' bookType2: '0'", {200011}},
      {"bookLanguage: '2003' bookLength: '3001'", {200106}},
      {"searchBook: 'octoPUS'", {200011}},
      {"searchBook: '老子'", {200103}},
      {"searchBook: '%'", {}},
      {"bookType2: '1'", {200006, 200009}},
      {"bookType2: '2'", {200013, 200014}},
  };
  for (const auto& [query, ids] : cases) {
    for (const int rows : {1, 12}) EXPECT_EQ(Catalogue(query, rows), ids) << query;
  }
  EXPECT_EQ(Catalogue("searchBook: '-1'", 6), Catalogue("", 100));
  EXPECT_TRUE(user.ErrorOf(Query("page: 0 rows: 12")));
}

TEST_F(LibraryTest, ManagementHasItsOwnTagAndItsOwnDeletions) {
  EXPECT_FALSE(Catalogue("bookType: '1006'", 12).empty());
  EXPECT_TRUE(Catalogue("bookType: '1006'", 5).empty());

  user.Tell(Make<RequestDeleteBook_C2S>("bookId: 200010"));
  EXPECT_EQ(Catalogue("bookLanguage: '2002'", 5), Ids{200011});
  EXPECT_EQ(Catalogue("bookLanguage: '2002'", 12).size(), 2u);
  user.Tell(Make<ReportBookStatus_C2S>("bookId: '200010' inBookShelf: true"));
  EXPECT_EQ(Catalogue("bookLanguage: '2002'", 5).size(), 2u);
}

TEST_F(LibraryTest, EveryBookAndItsFileAreServed) {
  const auto all = user.Ask<RequestBookManage_S2C>(Query("page: 1 rows: 100"));
  for (const BookDetail& book : all.booklist()) {
    const HttpResult file = Http("GET", book.bookfile());
    EXPECT_GT(file.body.size(), 1500u) << book.bookname();
    if (!book.bookfile().ends_with(".epub")) EXPECT_EQ(file.body.find('\x1B'), std::string::npos) << book.bookname();
  }
}

TEST_F(LibraryTest, AShelfKeepsItsOwnersBooksProgressAndTime) {
  Wait(kMinute);
  user.Tell(Make<RequestUpdateBook_C2S>("defaultBookId: [200001, 200002] clickBookId: [200002, 200101]"));
  Wait(kMinute);
  user.Tell(Make<ReportUserReadBookProgress_C2S>("bookId: 200003 readProgress: '42.5'"));
  As(user, [](Call& call) { call.Notify(ReadingSettled{.bookId = 200003, .seconds = 90}); });
  EXPECT_TRUE(user.ErrorOf(Make<ReportUserReadBookProgress_C2S>("bookId: 200003 readProgress: 'nan'")));
  EXPECT_EQ(user.ErrorOf(Make<RequestDeleteBookshelf_C2S>("bookIdList: [200002, 7]")), ERROR_NOR_BOOK_TO_FIND);

  const auto shelf = Shelf(user);
  EXPECT_EQ(IdsOf(shelf.bookdetail()), (Ids{200003, 200101, 200002}));
  EXPECT_EQ(shelf.bookdetail(0).bookreadscale(), "42.5");
  EXPECT_EQ(shelf.todayreadtime(), 90);
  EXPECT_EQ(Catalogue("bookSortRule: PROGRESS_SORT", 12).front(), 200003);

  const auto untouched = Shelf(other);
  EXPECT_EQ(IdsOf(untouched.bookdetail()), (Ids{200001, 200002, 200003}));
  EXPECT_EQ(untouched.bookdetail(2).bookreadscale(), "");
  EXPECT_EQ(untouched.bookdetail(2).readingnum(), 1);
  Wait(kDay);
  EXPECT_EQ(Shelf(user).todayreadtime(), 0);
}

TEST_F(LibraryTest, AnImportIsRecordedOnceAndOnlyItsOwnerDeletesIt) {
  const auto import = Make<RequestUserImportYourselfBook_C2S>("ysBookDetail <ysBookName: 'a' ysBookUrl: '/a.txt'>");
  user.Tell(import);
  user.Tell(import);
  ASSERT_EQ(Imports(user).ysbookdetail_size(), 1);
  EXPECT_EQ(Imports(other).ysbookdetail_size(), 0);

  const auto deletion = Make<RequestDeleteYourselfBook_C2S>("ysBookId: 1");
  EXPECT_TRUE(other.ErrorOf(deletion));
  user.Tell(deletion);
  user.Tell(import);
  EXPECT_EQ(Imports(user).ysbookdetail(0).ysbookid(), 2);
}

// A book's name is shown as one line, as its file names it.
TEST_F(LibraryTest, ABookNameIsOneLineOfText) {
  for (const std::string& name : {std::string(100'000, 'a'), "a\nb"s, "\xC0\xAF"s, ""s}) {
    RequestUserImportYourselfBook_C2S import;
    auto& book = *import.add_ysbookdetail();
    book.set_ysbookname(name);
    book.set_ysbookurl("/a.txt");
    EXPECT_EQ(user.ErrorOf(import), ERRPR_PARAM_ERROR) << name.size();
    ReportUserSaveBookMark_C2S mark;
    mark.mutable_bookmark()->set_bookid(1);
    mark.mutable_bookmark()->set_bookname(name);
    mark.mutable_bookmark()->set_markpage(1);
    mark.mutable_bookmark()->set_markbyte(0);
    mark.mutable_bookmark()->set_marktitle("");
    if (!name.empty()) EXPECT_EQ(user.ErrorOf(mark), ERRPR_PARAM_ERROR) << name.size();
  }
  EXPECT_EQ(Imports(user).ysbookdetail_size(), 0);
}

TEST_F(LibraryTest, AnUploadNeedsATokenAndWaitsUntilItIsFetched) {
  Socket socket(*server, user);
  socket.Pushes(user);
  const std::string token = UploadToken(user);
  EXPECT_EQ(Upload("a.txt", "text", "guess"), 403);
  EXPECT_EQ(Upload("..%2Fa.txt", "text", token), 400);
  EXPECT_EQ(Upload("a.txt", "", token), 400);
  EXPECT_EQ(Upload("a.exe", "text", token), 415);
  EXPECT_EQ(Upload("a.epub", "no zip", token), 415);
  // Only a text is taken for one, and only a zip archive with the container of its contents for an EPUB.
  EXPECT_EQ(Upload("a.txt", Picture(4, 4).EncodePng(), token), 415);
  EXPECT_EQ(Upload("a.epub", "PK\x03\x04" + std::string(100, '\0'), token), 415);
  EXPECT_EQ(Upload("a.epub", ZipOf("a.txt", "text"), token), 415);
  EXPECT_EQ(Upload("b.epub", ZipOf("META-INF/container.xml", "<container/>"), token), 200);
  // Its directory is read beside the writer, as long as an illustrated book's and no longer.
  EXPECT_EQ(Upload("c.epub", EpubOfEntries(5'000), token), 200);
  EXPECT_EQ(Upload("d.epub", EpubOfEntries(20'000), token), 415);
  EXPECT_EQ(Upload("%FF.txt", "text", token), 400);
  EXPECT_EQ(Upload("a%2Bb.txt.TXT", "text", token), 200);

  const std::vector<Msg_S2C> pushes = socket.Pushes(user);
  ASSERT_EQ(pushes.size(), 3u);
  EXPECT_EQ(pushes[0].requestactivepushbookinformation().bookname(), "b");
  const auto& sent = pushes[2].requestactivepushbookinformation();
  EXPECT_EQ(sent.bookname(), "a+b.txt");
  EXPECT_EQ(Http("GET", sent.bookurl()).body, "text");
  EXPECT_EQ(other.ErrorOf(RequestBookInformation_C2S()), ERROR_USER_NO_IMPORT_BOOK);

  // Another's upload is refused just as one that never existed is.
  const auto fetched = Make<RequestUpdateUserImportBookStatus_C2S>("bookId: {}", sent.bookid());
  const auto unknown = Make<RequestUpdateUserImportBookStatus_C2S>("bookId: {}", sent.bookid() + 1000);
  EXPECT_EQ(other.ErrorOf(fetched), ERRPR_PARAM_ERROR);
  EXPECT_EQ(user.ErrorOf(unknown), ERRPR_PARAM_ERROR);
  EXPECT_EQ(user.Ask<RequestBookInformation_S2C>(RequestBookInformation_C2S()).bookurl(),
            pushes[0].requestactivepushbookinformation().bookurl());
  user.Tell(fetched);
  EXPECT_EQ(Http("GET", sent.bookurl()).status, 404);
}

// The address of the upload page is shown, and copied: what it holds sends books to the account, and does nothing
// else, and not for longer than the page is open or the user signed in.
TEST_F(LibraryTest, AnUploadTokenOnlySendsBooksAndEndsWithItsPageOrTheLogin) {
  const std::string token = UploadToken(user);
  EXPECT_EQ(Upload("a.txt", "text", user.token), 403) << "the login's own token sends no book";
  const Client asLogin{server->Url(), token};
  EXPECT_EQ(asLogin.ErrorOf(RequestUserInfo_C2S()), ERROR_LOGIN_TOKEN_EXPIRED);
  EXPECT_EQ(other.ErrorOf(Make<RequestEndUploadToken_C2S>("token: '{}'", token)), std::nullopt);
  EXPECT_EQ(Upload("a.txt", "text", token), 200) << "another cannot end it";
  user.Tell(Make<RequestEndUploadToken_C2S>("token: '{}'", token));
  EXPECT_EQ(Upload("b.txt", "text", token), 403);

  const std::string forLater = UploadToken(user);
  Wait(2 * kHour);
  EXPECT_EQ(Upload("c.txt", "text", forLater), 403);

  // Signing out ends the login on the server, and the upload tokens that it asked for, and not another device's.
  const Client secondDevice = SignIn();
  const std::string ofSecondDevice = UploadToken(secondDevice);
  const std::string beforeSignOut = UploadToken(user);
  user.Tell(RequestLogout_C2S());
  EXPECT_EQ(user.ErrorOf(RequestUserInfo_C2S()), ERROR_LOGIN_TOKEN_EXPIRED);
  EXPECT_EQ(Upload("d.txt", "text", beforeSignOut), 403);
  EXPECT_EQ(other.ErrorOf(RequestUserInfo_C2S()), std::nullopt);
  EXPECT_EQ(Upload("e.txt", "text", ofSecondDevice), 200) << "signing out one device ended another's page";

  // A password's reset ends the other logins, and their pages with them.
  Stranger().Tell(Make<RequestResetPswd_C2S>("phoneNum: '13800000001' code: '{}' md5Password: '{}'",
                                             CodeFor("13800000001"), std::string(32, 'a')));
  EXPECT_EQ(secondDevice.ErrorOf(RequestUserInfo_C2S()), ERROR_LOGIN_TOKEN_EXPIRED);
  EXPECT_EQ(Upload("f.txt", "text", ofSecondDevice), 403) << "a revoked login's page still sent books";
}

}  // namespace
}  // namespace server
