#include "reading/books/epub_book.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/io/xml.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "reading/books/chapter_text.h"

namespace {

constexpr size_t kMostUnpackedBytes = 128 << 20;
constexpr const char* kContainer = "META-INF/container.xml";
constexpr const char* kEncryption = "META-INF/encryption.xml";

/// What follows "#" in an address, with the "#"; empty without one.
std::string Fragment(const std::string& address) {
  const size_t hash = address.find('#');
  return hash == address.npos ? "" : address.substr(hash);
}

/// The entry that an address means, seen from `folder`.
std::string Resolve(const std::filesystem::path& folder, const std::string& address) {
  const auto entry = (folder / UrlUnescape(address.substr(0, address.find('#')))).lexically_normal();
  if (entry.empty() || entry.is_absolute() || *entry.begin() == "..")
    throw std::runtime_error(address + " lies outside the book");
  return entry.string();
}

/// A contents entry's label on one line: the source's line breaks and indentation are white space, as in a page.
std::string Label(std::string_view text) {
  std::string label;
  for (const char unit : text) {
    const bool isSpace = unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
    if (!isSpace) {
      label += unit;
    } else if (!label.empty() && label.back() != ' ') {
      label += ' ';
    }
  }
  if (label.ends_with(' ')) label.pop_back();
  return label;
}

bool HasWord(const std::string& words, std::string_view word) {
  return std::ranges::count(Split(words, " "), std::string(word)) > 0;
}

/// A chapter's bytes turned out not to be the UTF-8 that they were taken for.
struct WrongGuess {};

/// Past this size a chapter is unpacked and decoded on a thread of its own.
constexpr size_t kLongChapterBytes = 1 << 20;

/// A chapter unpacked and decoded on a thread of its own, a few pieces ahead of the making of its text.
class DecodedPieces {
 public:
  DecodedPieces(const ZipArchive& archive, const std::string& entry, size_t mostBytes, std::optional<Encoding> encoding)
      : worker([=, this, &archive] { Decode(archive, entry, mostBytes, encoding); }) {}
  ~DecodedPieces() {
    {
      const std::lock_guard lock(mutex);
      isStopped = true;
    }
    changed.notify_all();
    worker.join();
  }

  /// Appends the next piece to `html`; false at the end. Throws what the decoding met.
  bool Next(std::u16string& html) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !ready.empty() || isOver || isWrongGuess || failure; });
    if (failure) std::rethrow_exception(failure);
    if (ready.empty()) {
      if (isWrongGuess) throw WrongGuess{};
      return false;
    }
    html += ready.front().first;
    unpackedSoFar = ready.front().second;
    ready.pop_front();
    changed.notify_all();
    return true;
  }
  /// Once it is over.
  size_t Unpacked() const { return unpacked; }
  /// The bytes unpacked for the pieces taken so far.
  size_t UnpackedSoFar() const { return unpackedSoFar; }

 private:
  /// So many pieces are held at most.
  static constexpr size_t kPiecesAhead = 4;

  void Decode(const ZipArchive& archive, const std::string& entry, size_t mostBytes, std::optional<Encoding> encoding) {
    try {
      // The archive's lock is taken and given back on this thread.
      ZipArchive::Pieces pieces = archive.ReadInPieces(entry, mostBytes);
      PieceDecoder decoder(encoding);
      for (bool isLast = false; !isLast;) {
        const std::string_view piece = pieces.Next();
        isLast = piece.empty();
        std::u16string decoded;
        const bool isRight = decoder.Decode(piece, isLast, decoded);
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return isStopped || ready.size() < kPiecesAhead; });
        if (isStopped) return;
        if (isRight) ready.emplace_back(std::move(decoded), pieces.Unpacked());
        isWrongGuess = !isRight;
        isOver = isLast || isWrongGuess;
        if (isLast) unpacked = pieces.Unpacked();
        changed.notify_all();
        if (isWrongGuess) return;
      }
    } catch (...) {
      const std::lock_guard lock(mutex);
      failure = std::current_exception();
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::u16string, size_t>> ready;
  bool isOver = false, isStopped = false, isWrongGuess = false;
  std::exception_ptr failure;
  size_t unpacked = 0, unpackedSoFar = 0;
  /// Declared last, so that it starts once the rest is made.
  std::thread worker;
};

}  // namespace

EpubBook::EpubBook(std::string bytes) : EpubBook(std::move(bytes), ownBook, nullptr) {}

EpubBook::EpubBook(std::string bytes, BookText& into, TextGrowth* growth)
    : archive(std::move(bytes), "EPUB"), allowance(kMostUnpackedBytes), book(into), growth(growth) {
  const XmlElement container = XmlElement::Parse(ReadEntry(kContainer), kContainer);
  const auto packages = container.Descendants("rootfile");
  if (packages.empty()) throw std::runtime_error("the book names no package");
  ReadSpine(Resolve("", packages.front()->Get("full-path")));
  RefuseEncryptedChapters();
}

std::string EpubBook::ReadEntry(const std::string& name) { return Utf::ToUtf8(ReadEntryText(name)); }

std::u16string EpubBook::ReadEntryText(const std::string& name) {
  const std::string bytes = archive.Read(name, allowance);
  allowance -= bytes.size();
  return BookText::FromPlainText(bytes).text;
}

void EpubBook::ReadSpine(const std::string& packagePath) {
  std::string nav, ncx;
  // The package's document goes before the contents' is read: a book of many chapters has both long.
  {
    const XmlElement package = XmlElement::Parse(ReadEntry(packagePath), packagePath);
    for (const XmlElement* item : package.Descendants("item")) {
      if (HasWord(item->Get("properties"), "nav")) nav = item->Get("href");
      if (item->Get("media-type") == "application/x-dtbncx+xml") ncx = item->Get("href");
    }
    ReadReadingOrder(packagePath, package);
    ReadMetadata(packagePath, package);
  }
  ReadContents(std::filesystem::path(packagePath).parent_path(), nav, ncx);
}

void EpubBook::ReadReadingOrder(const std::string& packagePath, const XmlElement& package) {
  std::map<std::string, const XmlElement*> manifest;
  for (const XmlElement* item : package.Descendants("item")) manifest[item->Get("id")] = item;
  for (const XmlElement* reference : package.Descendants("itemref")) {
    const auto item = manifest.find(reference->Get("idref"));
    if (item == manifest.end()) continue;
    // A page drawn in SVG is a content document: its words are read like a chapter's. Other pictures are left out.
    const std::string type = item->second->Get("media-type");
    if (type.starts_with("image/") && type != "image/svg+xml") continue;
    readingOrder.push_back(Resolve(std::filesystem::path(packagePath).parent_path(), item->second->Get("href")));
  }
}

// EPUB 3 marks the cover's manifest item; EPUB 2 names it in a meta element.
void EpubBook::ReadMetadata(const std::string& packagePath, const XmlElement& package) {
  const auto metadata = package.Descendants("metadata");
  if (metadata.empty()) return;
  if (const auto titles = metadata.front()->Descendants("title"); !titles.empty())
    about.title = Trim(titles.front()->innerText);
  std::vector<std::string> authors;
  for (const XmlElement* creator : metadata.front()->Descendants("creator")) {
    if (const std::string name = Trim(creator->innerText); !name.empty()) authors.push_back(name);
  }
  about.author = Join(authors, "、");
  std::string coverId;
  for (const XmlElement* meta : metadata.front()->Descendants("meta")) {
    if (meta->Get("name") == "cover") coverId = meta->Get("content");
  }
  for (const XmlElement* item : package.Descendants("item")) {
    const bool isCover =
        HasWord(item->Get("properties"), "cover-image") || (!coverId.empty() && item->Get("id") == coverId);
    if (isCover && item->Get("media-type").starts_with("image/")) {
      about.coverEntry = Resolve(std::filesystem::path(packagePath).parent_path(), item->Get("href"));
      break;
    }
  }
}

std::string EpubBook::ReadCover() {
  if (about.coverEntry.empty() || !archive.Contains(about.coverEntry)) return "";
  std::string bytes = archive.Read(about.coverEntry, allowance);
  allowance -= bytes.size();
  return bytes;
}

// The contents come from the book's navigation document (EPUB 3) or else its navigation control file (EPUB 2).
// A book without either, or with one that cannot be read, falls back on the headings found in its text.
void EpubBook::ReadContents(const std::filesystem::path& folder, const std::string& nav, const std::string& ncx) {
  try {
    if (!nav.empty()) {
      const std::string path = Resolve(folder, nav);
      const XmlElement document = XmlElement::Parse(ReadEntry(path), path);
      for (const XmlElement* list : document.Descendants("nav")) {
        const std::string kind = list->Get("epub:type");
        if (!kind.empty() && !HasWord(kind, "toc")) continue;
        for (const XmlElement* link : list->Descendants("a")) {
          if (link->Get("href").empty()) continue;
          const std::filesystem::path from = std::filesystem::path(path).parent_path();
          navigation.push_back(
              {Label(link->innerText), Resolve(from, link->Get("href")) + Fragment(link->Get("href"))});
        }
        break;
      }
    }
    if (navigation.empty() && !ncx.empty()) {
      const std::string path = Resolve(folder, ncx);
      const XmlElement document = XmlElement::Parse(ReadEntry(path), path);
      const std::filesystem::path from = std::filesystem::path(path).parent_path();
      for (const XmlElement* point : document.Descendants("navPoint")) {
        const auto labels = point->Descendants("text");
        const auto targets = point->Descendants("content");
        if (labels.empty() || targets.empty()) continue;
        const std::string source = targets.front()->Get("src");
        navigation.push_back({Label(labels.front()->innerText), Resolve(from, source) + Fragment(source)});
      }
    }
  } catch (const std::runtime_error&) {
    navigation.clear();
  }
}

// Many books list only their fonts here, and can be read.
void EpubBook::RefuseEncryptedChapters() {
  if (!archive.Contains(kEncryption)) return;
  const XmlElement encryption = XmlElement::Parse(ReadEntry(kEncryption), kEncryption);
  for (const XmlElement* cipher : encryption.Descendants("CipherReference")) {
    if (std::ranges::count(readingOrder, UrlUnescape(cipher->Get("URI")))) throw EncryptedBook();
  }
}

bool EpubBook::LacksChapters() const {
  return std::ranges::any_of(readingOrder, [this](const std::string& entry) { return !archive.Contains(entry); });
}

bool EpubBook::ReadChapters(int count) {
  std::vector<std::string> entries;
  for (; count > 0 && nextChapter < readingOrder.size(); --count) {
    const std::string& entry = readingOrder[nextChapter++];
    // A chapter lost from the archive is skipped: the rest of the book can still be read.
    if (archive.Contains(entry)) {
      entries.push_back(entry);
    } else {
      book.lacksChapters = true;
    }
  }
  // A chapter's text is never longer than its file, so the room that it may need is taken at once. What the text
  // does not fill is never written, and takes no memory; shrinking the text to its size would copy it.
  // A text that is read while it grows never moves: it takes all the room that it could ever need, which is what may
  // still be unpacked.
  size_t size = book.text.size();
  for (const std::string& entry : entries) size += archive.ClaimedSize(entry) + 1;
  bytesClaimed += size - book.text.size();
  const size_t most = book.text.size() + allowance + entries.size();
  size = growth ? most : std::min(size, most);
  if (size > book.text.capacity()) book.text.reserve(std::max(size, book.text.capacity() * 2));
  for (const std::string& entry : entries) AppendChapter(entry);
  return nextChapter < readingOrder.size();
}

void EpubBook::AppendChapter(const std::string& entry) {
  // A blank line parts two chapters, as it does in a plain text.
  const size_t end = book.text.size();
  if (!book.text.empty()) book.text += u'\n';
  const size_t start = book.text.size();
  ChapterText::Anchors found;
  // The chapter is unpacked, decoded and made a piece at a time, straight into the book's text.
  for (std::optional<Encoding> encoding;;) {
    TextCheck check;
    // A long one is unpacked and decoded beside its making.
    std::optional<DecodedPieces> ahead;
    if (archive.ClaimedSize(entry) >= kLongChapterBytes) ahead.emplace(archive, entry, allowance, encoding);
    std::optional<ZipArchive::Pieces> pieces;
    if (!ahead) pieces.emplace(archive.ReadInPieces(entry, allowance));
    PieceDecoder decoder(encoding);
    bool isOver = false;
    const auto more = [&](std::u16string& html) {
      if (growth) TellMade(ahead ? ahead->UnpackedSoFar() : pieces->Unpacked());
      const size_t from = html.size();
      if (ahead) {
        if (!ahead->Next(html)) return false;
      } else {
        if (isOver) return false;
        const std::string_view piece = pieces->Next();
        isOver = piece.empty();
        if (!decoder.Decode(piece, isOver, html)) throw WrongGuess{};
      }
      check.Take(std::u16string_view(html).substr(from));
      return true;
    };
    try {
      found = ChapterText::Append(more, book.text);
    } catch (const WrongGuess&) {
      CutBack(start);
      encoding = Encoding::Gb18030;
      continue;
    }
    check.Finish();
    allowance -= ahead ? ahead->Unpacked() : pieces->Unpacked();
    break;
  }
  bytesRead += archive.ClaimedSize(entry) + 1;
  if (book.text.size() == start) CutBack(end);
  const int offset = static_cast<int>(book.text.size() == end ? end : start);
  chapterStarts.try_emplace(entry, offset);
  for (const auto& [id, at] : found) anchors.try_emplace(entry + '#' + id, offset + at);
}

std::optional<int> EpubBook::OffsetOf(const std::string& target) const {
  const size_t hash = target.find('#');
  const auto start = chapterStarts.find(target.substr(0, hash));
  if (start == chapterStarts.end()) return std::nullopt;
  if (hash == target.npos) return start->second;
  // An entry that points into its chapter lands at its element; one whose id the chapter lacks, at the chapter.
  const auto anchor = anchors.find(target.substr(0, hash) + '#' + UrlUnescape(target.substr(hash + 1)));
  return anchor == anchors.end() ? start->second : anchor->second;
}

/// What lies before the text's last line end is final: the line after it may still lose its trailing spaces.
void EpubBook::TellMade(size_t chapterBytes) {
  const size_t lineEnd = std::u16string_view(book.text).substr(made).rfind(u'\n');
  if (lineEnd != std::u16string_view::npos) made += lineEnd;
  growth->Made(book.text, made, std::min(1.0, (bytesRead + chapterBytes) / std::max(1.0, double(bytesClaimed))));
}

void EpubBook::CutBack(size_t units) {
  if (!growth) return book.text.resize(units);
  growth->CutBack(book.text, units);
  made = std::min(made, units);
}

void EpubBook::PlaceContents() {
  for (const NavEntry& entry : navigation) {
    if (const auto offset = OffsetOf(entry.target); offset && !entry.title.empty())
      book.contents.push_back({Utf::ToUtf16(entry.title), *offset});
  }
}

BookText EpubBook::TakeText() {
  PlaceContents();
  return std::move(book);
}
