#include "reading/books/epub_book.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <thread>

#include "engine/io/xml.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "reading/books/chapter_text.h"

namespace {

constexpr size_t kMostUnpackedBytes = 128 << 20;
/// Each chapter being made holds its file and its text: so many at once use the cores of a phone.
constexpr size_t kMostChaptersSideBySide = 4;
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

}  // namespace

EpubBook::EpubBook(std::string bytes) : archive(std::move(bytes), "EPUB"), allowance(kMostUnpackedBytes) {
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
  const XmlElement package = XmlElement::Parse(ReadEntry(packagePath), packagePath);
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
  ReadContents(packagePath, package);
  ReadMetadata(packagePath, package);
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
void EpubBook::ReadContents(const std::string& packagePath, const XmlElement& package) {
  const std::filesystem::path folder = std::filesystem::path(packagePath).parent_path();
  const XmlElement* nav = nullptr;
  const XmlElement* ncx = nullptr;
  for (const XmlElement* item : package.Descendants("item")) {
    if (HasWord(item->Get("properties"), "nav")) nav = item;
    if (item->Get("media-type") == "application/x-dtbncx+xml") ncx = item;
  }
  try {
    if (nav) {
      const std::string path = Resolve(folder, nav->Get("href"));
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
    if (navigation.empty() && ncx) {
      const std::string path = Resolve(folder, ncx->Get("href"));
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
    if (std::ranges::count(readingOrder, UrlUnescape(cipher->Get("URI"))))
      throw std::runtime_error("the book is encrypted");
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
  // The archive is read in order, and the chapters are made from it side by side, a few at a time.
  const size_t sideBySide = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostChaptersSideBySide);
  std::vector<ChapterText> chapters;
  for (size_t first = 0; first < entries.size(); first += sideBySide) {
    std::vector<std::future<ChapterText>> making;
    for (size_t i = first; i < std::min(entries.size(), first + sideBySide); ++i) {
      std::string bytes = archive.Read(entries[i], allowance);
      allowance -= bytes.size();
      making.push_back(std::async(std::launch::async, [bytes = std::move(bytes)]() mutable {
        const std::u16string html = BookText::FromPlainText(std::exchange(bytes, {})).text;
        return ChapterText::Of(html);
      }));
    }
    for (std::future<ChapterText>& chapter : making) chapters.push_back(chapter.get());
  }

  // The text takes the room that it needs at once, and each chapter's goes as soon as it is in.
  size_t size = book.text.size();
  for (const ChapterText& chapter : chapters) size += chapter.text.size() + 1;
  if (size > book.text.capacity()) book.text.reserve(std::max(size, book.text.capacity() * 2));
  for (size_t i = 0; i < chapters.size(); ++i) {
    ChapterText& chapter = chapters[i];
    // A blank line parts two chapters, as it does in a plain text.
    if (!book.text.empty() && !chapter.text.empty()) book.text += u'\n';
    const int start = static_cast<int>(book.text.size());
    chapterStarts.try_emplace(entries[i], start);
    for (const auto& [id, offset] : chapter.anchors) anchors.try_emplace(entries[i] + '#' + id, start + offset);
    book.text += chapter.text;
    chapter = {};
  }
  return nextChapter < readingOrder.size();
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

BookText EpubBook::TakeText() {
  for (const NavEntry& entry : navigation) {
    if (const auto offset = OffsetOf(entry.target); offset && !entry.title.empty())
      book.contents.push_back({Utf::ToUtf16(entry.title), *offset});
  }
  // Only a book read a few chapters at a time has much room to spare.
  if (book.text.capacity() > book.text.size() + book.text.size() / 8) book.text.shrink_to_fit();
  return std::move(book);
}
