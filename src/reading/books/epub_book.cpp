#include "reading/books/epub_book.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/io/too_large.h"
#include "engine/io/xml.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "reading/books/chapter_text.h"

namespace {

/// What reading a book may cost, each figure chosen between the largest honest books and the bombs; the architecture's
/// notes give the books nearest to each. Reading markup is what takes the time: 24 MB of bare tags take a second.
///
/// The chapters may unpack so much whatever they make of it, and so many times the book's file besides: a bomb packs a
/// thousand times over, and makes nothing.
constexpr uint64_t kFreeUnpacking = 4 << 20, kUnpackingPerFileByte = 20;
/// Each character that the chapters make pays for so many bytes more of their unpacking: markup that makes text is
/// what a book is made of. A textbook's MathML or a workbook's blanks unpack to nearly 30 times their packing and
/// hold a character in every 20 bytes; a chapter of one text written out 400 times, to a hundred times, and holds one
/// in every 3.
constexpr uint64_t kUnpackingPerUnit = 32;
/// Never more than this in all: a book of 200 MB unpacked takes a fifth of it.
constexpr uint64_t kMostUnpacking = uint64_t{1} << 30;
/// The text that a book may keep, 256 MB: 200 MB of Chinese keeps 67 million characters.
constexpr size_t kMostUnits = 128 << 20;
/// Each of the container, the package, the encryption list and the contents may unpack so much of its own, beside
/// the chapters: the package of 100,000 chapters unpacks to 7.5 MB, their contents to 5 MB.
constexpr size_t kMostDocumentBytes = 16 << 20;
/// A cover's file: far more than a picture that fits the decoder's budget needs.
constexpr size_t kLargestCover = 16 << 20;
constexpr const char* kContainer = "META-INF/container.xml";
constexpr const char* kEncryption = "META-INF/encryption.xml";

/// What follows "#" in an address, with the "#"; empty without one.
std::string Fragment(const std::string& address) {
  const size_t hash = address.find('#');
  return hash == address.npos ? "" : address.substr(hash);
}

/// The entry that an address means, seen from `folder`; nothing for one that lies outside the book.
std::optional<std::string> Inside(const std::filesystem::path& folder, const std::string& address) {
  const auto entry = (folder / UrlUnescape(address.substr(0, address.find('#')))).lexically_normal();
  if (entry.empty() || entry.is_absolute() || *entry.begin() == "..") return std::nullopt;
  return entry.string();
}

std::string Resolve(const std::filesystem::path& folder, const std::string& address) {
  std::optional<std::string> entry = Inside(folder, address);
  if (!entry) throw std::runtime_error(address + " lies outside the book");
  return *std::move(entry);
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

/// A title, an author or a contents entry's label, gathered from the runs of its text: what runs past any title's
/// length is no title, and is not kept.
void Gather(std::string& into, std::string_view text) {
  constexpr size_t kLongest = 4096;
  size_t kept = std::min(text.size(), kLongest - std::min(kLongest, into.size()));
  // Never inside a character.
  while (kept < text.size() && kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
  into += text.substr(0, kept);
}

bool HasWord(const std::string& words, std::string_view word) {
  return std::ranges::count(Split(words, " "), std::string(word)) > 0;
}

/// A chapter's bytes turned out not to be the UTF-8 that they were taken for, but this.
struct WrongGuess {
  Encoding encoding;
};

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
      if (isWrongGuess) throw WrongGuess{actual};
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
        if (isWrongGuess) actual = decoder.Actual();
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
  /// What the chapter turned out to be in, once it is a wrong guess.
  Encoding actual = Encoding::Utf8;
  std::exception_ptr failure;
  size_t unpacked = 0, unpackedSoFar = 0;
  /// Declared last, so that it starts once the rest is made.
  std::thread worker;
};

}  // namespace

EpubBook::EpubBook(std::string bytes) : EpubBook(std::move(bytes), ownBook, nullptr) {}

EpubBook::EpubBook(std::string bytes, BookText& into, TextGrowth* growth)
    : archive(std::move(bytes), "EPUB"), book(into), growth(growth) {
  Open();
}

EpubBook::EpubBook(std::unique_ptr<const MappedFile> file) : EpubBook(std::move(file), ownBook, nullptr) {}

EpubBook::EpubBook(std::unique_ptr<const MappedFile> file, BookText& into, TextGrowth* growth)
    : archive(std::move(file), "EPUB"), book(into), growth(growth) {
  Open();
}

void EpubBook::Open() {
  freeUnpacking = std::min(kMostUnpacking, kFreeUnpacking + archive.Size() * kUnpackingPerFileByte);
  bounds.mostUnits = kMostUnits;
  // The first package that the container names is the book's.
  std::optional<std::string> package;
  StreamXml(kContainer, [&] {
    package.reset();
    return XmlStream::Handlers{.start = [&](const XmlTag& tag) {
      if (!package && tag.LocalName() == "rootfile") package = tag.Get("full-path");
    }};
  });
  if (!package) throw std::runtime_error("the book names no package");
  ReadPackage(Resolve("", *package));
  RefuseEncryptedChapters();
}

void EpubBook::StreamXml(const std::string& entry, const std::function<XmlStream::Handlers()>& begin) const {
  for (std::optional<Encoding> encoding;;) {
    ZipArchive::Pieces pieces = archive.ReadInPieces(entry, kMostDocumentBytes);
    PieceDecoder decoder(encoding);
    XmlStream stream(entry, begin());
    std::u16string decoded;
    for (;;) {
      const std::string_view piece = pieces.Next();
      const bool isLast = piece.empty();
      decoded.clear();
      if (!decoder.Decode(piece, isLast, decoded)) break;
      stream.Read(Utf::ToUtf8(decoded), isLast);
      if (isLast) return;
    }
    encoding = decoder.Actual();
  }
}

// The package is read as it comes, keeping only what the book needs of it: a book of many chapters has it long.
void EpubBook::ReadPackage(const std::string& packagePath) {
  const std::filesystem::path folder = std::filesystem::path(packagePath).parent_path();
  struct Item {
    std::string href;
    /// Its place among the manifest's items.
    uint32_t index;
    bool isImage, isSvg;
  };
  std::unordered_map<std::string, Item> manifest;
  // A chapter's item is needed no more once it is in the reading order, which names it once; a picture may still be
  // the cover.
  const auto follow = [&](const std::string& reference) {
    const auto item = manifest.find(reference);
    // A page drawn in SVG is a content document: its words are read like a chapter's. Other pictures are left out.
    if (item == manifest.end() || (item->second.isImage && !item->second.isSvg)) return;
    readingOrder.push_back(Resolve(folder, item->second.href));
    if (!item->second.isImage) manifest.erase(item);
  };
  // The items that the reading order names before the manifest is whole, which a package rarely does.
  std::vector<std::string> references;
  bool isManifestRead = false;
  std::string coverId, coverImageId;
  std::vector<std::string> authors;
  // The depth of the element being read, and of the first metadata element while it is read.
  int depth = 0, metadataDepth = 0;
  bool isMetadataRead = false, hasTitle = false;
  // The element whose text is gathered, and its depth.
  std::string* gathered = nullptr;
  int gatheredDepth = 0;
  const auto start = [&](const XmlTag& tag) {
    ++depth;
    const std::string_view name = tag.LocalName();
    if (name == "item") {
      const std::string_view type = tag.Get("media-type");
      Item item{std::string(tag.Get("href")), uint32_t(manifest.size()), type.starts_with("image/"),
                type == "image/svg+xml"};
      const std::string id(tag.Get("id"));
      const std::string properties(tag.Get("properties"));
      if (HasWord(properties, "nav")) nav = item.href;
      if (type == "application/x-dtbncx+xml") ncx = item.href;
      if (coverImageId.empty() && item.isImage && HasWord(properties, "cover-image")) coverImageId = id;
      manifest.insert_or_assign(id, std::move(item));
    } else if (name == "itemref") {
      std::string reference(tag.Get("idref"));
      isManifestRead ? follow(reference) : references.push_back(std::move(reference));
    } else if (name == "metadata" && !isMetadataRead) {
      metadataDepth = depth;
    } else if (metadataDepth && !gathered) {
      if (name == "title" && !hasTitle) {
        hasTitle = true;
        gathered = &about.title;
      } else if (name == "creator") {
        gathered = &authors.emplace_back();
      } else if (name == "meta" && tag.Get("name") == "cover") {
        coverId = tag.Get("content");
      }
      if (gathered) gatheredDepth = depth;
    }
  };
  const auto end = [&](std::string_view name) {
    isManifestRead = isManifestRead || XmlLocalName(name) == "manifest";
    if (depth == gatheredDepth) gathered = nullptr;
    if (depth == metadataDepth) {
      metadataDepth = 0;
      isMetadataRead = true;
    }
    --depth;
  };
  StreamXml(packagePath, [&] {
    manifest.clear();
    readingOrder.clear();
    references.clear();
    isManifestRead = false;
    coverId.clear();
    coverImageId.clear();
    authors.clear();
    about = {};
    nav.clear();
    ncx.clear();
    depth = metadataDepth = gatheredDepth = 0;
    isMetadataRead = hasTitle = false;
    gathered = nullptr;
    return XmlStream::Handlers{.start = start, .end = end, .text = [&](std::string_view text) {
                                 if (gathered) Gather(*gathered, text);
                               }};
  });

  about.title = Trim(about.title);
  for (std::string& author : authors) author = Trim(author);
  std::erase(authors, "");
  about.author = Join(authors, "、");
  // EPUB 3 marks the cover's manifest item; EPUB 2 names it in a meta element. The first of the two in the manifest is
  // the cover.
  const auto picture = [&](const std::string& id) {
    const auto item = manifest.find(id);
    return item == manifest.end() || !item->second.isImage ? nullptr : &item->second;
  };
  const Item* cover = picture(coverImageId);
  if (const Item* named = picture(coverId); named && (!cover || named->index < cover->index)) cover = named;
  if (cover) about.coverEntry = Resolve(folder, cover->href);

  std::vector<std::string> later = std::exchange(readingOrder, {});
  for (const std::string& reference : references) follow(reference);
  std::ranges::move(later, std::back_inserter(readingOrder));
  packageFolder = folder;
}

std::string EpubBook::ReadCover() {
  if (about.coverEntry.empty() || !archive.Contains(about.coverEntry)) return "";
  return archive.Read(about.coverEntry, kLargestCover);
}

// Many books list only their fonts here, and can be read.
void EpubBook::RefuseEncryptedChapters() {
  if (!archive.Contains(kEncryption)) return;
  const std::unordered_set<std::string> chapters(readingOrder.begin(), readingOrder.end());
  StreamXml(kEncryption, [&] {
    return XmlStream::Handlers{.start = [&](const XmlTag& tag) {
      if (tag.LocalName() == "CipherReference" && chapters.contains(UrlUnescape(std::string(tag.Get("URI")))))
        throw EncryptedBook();
    }};
  });
}

bool EpubBook::LacksChapters() const {
  return std::ranges::any_of(readingOrder, [this](const std::string& entry) { return !archive.Contains(entry); });
}

bool EpubBook::ReadChapters(int count) {
  // A book read while it grows places its contents as their chapters come, so that they part its pages from the
  // first: their room is taken at once, so that what has been placed never moves.
  if (growth && !isContentsRead) {
    ReadContents();
    book.contents.reserve(book.contents.size() + listed.size());
  }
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
  // A chapter's text is never longer than its file but for what its entities write, so the room that it may need is
  // taken at once, as far as the archive's claim is likely: a claim far past what the chapter's packed bytes make of
  // markup is grown to only as its text comes. What the text does not fill is never written, and takes no memory;
  // shrinking the text to its size would copy it. A text that is read while it grows never moves: it takes all the
  // room that it could ever need, which is what the archive claims, or what a book may keep.
  constexpr size_t kLikeliestPacking = 10;
  size_t size = book.text.size(), claimed = book.text.size() + bounds.entityUnits;
  for (const std::string& entry : entries) {
    size += std::min(archive.ClaimedSize(entry), archive.PackedSize(entry) * kLikeliestPacking) + 1;
    claimed = std::min(claimed + archive.ClaimedSize(entry) + 1, kMostUnits);
    bytesClaimed += archive.ClaimedSize(entry) + 1;
  }
  // Likelier still, no more than the chapters may unpack before their text pays for more.
  const size_t most = claimed, free = freeUnpacking - std::min(freeUnpacking, unpacked);
  size = growth ? most : std::min({size, most, book.text.size() + free + entries.size()});
  if (size > book.text.capacity()) book.text.reserve(std::max(size, book.text.capacity() * 2));
  for (const std::string& entry : entries) {
    AppendChapter(entry);
    if (growth) PlaceReadEntries();
  }
  return nextChapter < readingOrder.size();
}

void EpubBook::AppendChapter(const std::string& entry) {
  // A blank line parts two chapters, as it does in a plain text.
  const size_t end = book.text.size();
  if (end >= kMostUnits) throw TooLarge(fmt::format("its text is longer than {} million characters", kMostUnits >> 20));
  if (!book.text.empty()) book.text += u'\n';
  const size_t start = book.text.size();
  ChapterText::Anchors found;
  // The chapter is unpacked, decoded and made a piece at a time, straight into the book's text.
  for (std::optional<Encoding> encoding;;) {
    TextCheck check;
    // A long one is unpacked and decoded beside its making.
    std::optional<DecodedPieces> ahead;
    const size_t mostBytes = kMostUnpacking - unpacked;
    if (archive.ClaimedSize(entry) >= kLongChapterBytes) ahead.emplace(archive, entry, mostBytes, encoding);
    std::optional<ZipArchive::Pieces> pieces;
    if (!ahead) pieces.emplace(archive.ReadInPieces(entry, mostBytes));
    PieceDecoder decoder(encoding);
    bool isOver = false;
    const auto more = [&](std::u16string& html) {
      const size_t chapterBytes = ahead ? ahead->UnpackedSoFar() : pieces->Unpacked();
      RefuseCost(chapterBytes);
      if (growth) TellMade(chapterBytes);
      const size_t from = html.size();
      if (ahead) {
        if (!ahead->Next(html)) return false;
      } else {
        if (isOver) return false;
        const std::string_view piece = pieces->Next();
        isOver = piece.empty();
        if (!decoder.Decode(piece, isOver, html)) throw WrongGuess{decoder.Actual()};
      }
      check.Take(std::u16string_view(html).substr(from));
      return true;
    };
    try {
      found = ChapterText::Append(more, book.text, bounds);
    } catch (const WrongGuess& wrong) {
      CutBack(start);
      encoding = wrong.encoding;
      continue;
    }
    check.Finish();
    unpacked += ahead ? ahead->Unpacked() : pieces->Unpacked();
    RefuseCost(0);
    break;
  }
  bytesRead += archive.ClaimedSize(entry) + 1;
  if (book.text.size() == start) CutBack(end);
  const int offset = static_cast<int>(book.text.size() == end ? end : start);
  chapterStarts.try_emplace(entry, offset);
  for (const auto& [id, at] : found) anchors.try_emplace(entry + '#' + id, offset + at);
}

void EpubBook::RefuseCost(size_t chapterBytes) const {
  const uint64_t allowed = std::min(kMostUnpacking, freeUnpacking + kUnpackingPerUnit * book.text.size());
  if (unpacked + chapterBytes > allowed)
    throw TooLarge(
        fmt::format("its chapters unpack to {} MB, far more than their text", (unpacked + chapterBytes) >> 20));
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

// The contents come from the book's navigation document (EPUB 3) or else its navigation control file (EPUB 2), read
// as they come. A book without either, or with one that cannot be read, falls back on the headings found in its text.
void EpubBook::ReadContents() {
  isContentsRead = true;
  listed.clear();
  const size_t before = 0;
  // An entry that points outside the book, or to no chapter of its reading order, is left out; the others wait for
  // their chapters.
  const std::unordered_set<std::string> chapters(readingOrder.begin(), readingOrder.end());
  const auto place = [&](const std::filesystem::path& from, std::string_view label, std::string_view address) {
    std::optional<std::string> entry = Inside(from, std::string(address));
    if (!entry || !chapters.contains(*entry)) return;
    std::string title = Label(label);
    if (!title.empty())
      listed.push_back({Utf::ToUtf16(title), *std::move(entry), UrlUnescape(Fragment(std::string(address)))});
  };
  try {
    if (!nav.empty()) {
      const std::string path = Resolve(packageFolder, nav);
      const std::filesystem::path from = std::filesystem::path(path).parent_path();
      // The first list of contents; within it, every link, whose label is all the text within it.
      int depth = 0, listDepth = 0, linkDepth = 0;
      bool isListRead = false;
      std::string href, label;
      StreamXml(path, [&] {
        listed.resize(before);
        depth = listDepth = linkDepth = 0;
        isListRead = false;
        return XmlStream::Handlers{
            .start =
                [&](const XmlTag& tag) {
                  ++depth;
                  if (isListRead) return;
                  if (!listDepth && tag.LocalName() == "nav") {
                    const std::string kind(tag.Get("epub:type"));
                    if (kind.empty() || HasWord(kind, "toc")) listDepth = depth;
                  } else if (listDepth && !linkDepth && tag.LocalName() == "a" && !tag.Get("href").empty()) {
                    linkDepth = depth;
                    href = tag.Get("href");
                    label.clear();
                  }
                },
            .end =
                [&](std::string_view) {
                  if (depth == linkDepth) {
                    place(from, label, href);
                    linkDepth = 0;
                  }
                  if (depth == listDepth) {
                    listDepth = 0;
                    isListRead = true;
                  }
                  --depth;
                },
            .text =
                [&](std::string_view text) {
                  if (linkDepth) Gather(label, text);
                }};
      });
    }
    if (listed.size() == before && !ncx.empty()) {
      const std::string path = Resolve(packageFolder, ncx);
      const std::filesystem::path from = std::filesystem::path(path).parent_path();
      // A point's label is the first text within it, and its target the first content, which may be a point's within.
      struct Point {
        std::optional<std::string> label, target;
        bool awaitsLabel = false, isPlaced = false;
      };
      std::vector<Point> open;
      int depth = 0, labelDepth = 0;
      std::string label;
      // A point is placed once what it holds of its own has been read: at its first point within, or at its end.
      const auto settle = [&](Point& point) {
        if (point.isPlaced || !point.label || !point.target) return;
        point.isPlaced = true;
        place(from, *point.label, *point.target);
      };
      StreamXml(path, [&] {
        listed.resize(before);
        open.clear();
        depth = labelDepth = 0;
        return XmlStream::Handlers{.start =
                                       [&](const XmlTag& tag) {
                                         ++depth;
                                         const std::string_view name = tag.LocalName();
                                         if (name == "navPoint") {
                                           if (!open.empty()) settle(open.back());
                                           open.emplace_back();
                                         } else if (name == "text" && !labelDepth) {
                                           for (Point& point : open)
                                             point.awaitsLabel = point.awaitsLabel || !point.label;
                                           labelDepth = depth;
                                           label.clear();
                                         } else if (name == "content") {
                                           for (Point& point : open) {
                                             if (!point.target) point.target = tag.Get("src");
                                           }
                                         }
                                       },
                                   .end =
                                       [&](std::string_view name) {
                                         if (depth == labelDepth) {
                                           for (Point& point : open) {
                                             if (std::exchange(point.awaitsLabel, false)) point.label = label;
                                           }
                                           labelDepth = 0;
                                         }
                                         if (XmlLocalName(name) == "navPoint") {
                                           settle(open.back());
                                           open.pop_back();
                                         }
                                         --depth;
                                       },
                                   .text =
                                       [&](std::string_view text) {
                                         if (labelDepth) Gather(label, text);
                                       }};
      });
    }
  } catch (const std::runtime_error&) {
    listed.resize(before);
  }
}

void EpubBook::PlaceReadEntries() {
  while (placed < listed.size()) {
    const Listed& entry = listed[placed];
    const auto start = chapterStarts.find(entry.chapter);
    // The entries are placed in the list's order, each once its chapter is read.
    if (start == chapterStarts.end() && archive.Contains(entry.chapter)) break;
    ++placed;
    if (start == chapterStarts.end()) continue;
    // An entry that points into its chapter lands at its element; one whose id the chapter lacks, at the chapter.
    const auto anchor = entry.fragment.size() > 1 ? anchors.find(entry.chapter + entry.fragment) : anchors.end();
    book.contents.push_back({entry.title, anchor == anchors.end() ? start->second : anchor->second});
  }
  if (growth) growth->Placed(book.contents.size());
}

void EpubBook::PlaceContents() {
  if (!isContentsRead) ReadContents();
  // Entries whose chapters were never read, as when the reading stopped, are left out.
  for (PlaceReadEntries(); placed < listed.size(); PlaceReadEntries()) ++placed;
  listed = {};
}

BookText EpubBook::TakeText() {
  PlaceContents();
  return std::move(book);
}
