#include "reading/books/epub_book.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/io/xml.h"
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

std::string EpubBook::ReadEntry(const std::string& name) {
  const std::string bytes = archive.Read(name, allowance);
  allowance -= bytes.size();
  return Utf::ToUtf8(BookText::FromPlainText(bytes).text);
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
          navigation.push_back({Trim(link->innerText), Resolve(from, link->Get("href")) + Fragment(link->Get("href"))});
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
        navigation.push_back({Trim(labels.front()->innerText), Resolve(from, source) + Fragment(source)});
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

bool EpubBook::ReadChapters(int count) {
  for (; count > 0 && nextChapter < readingOrder.size(); --count) {
    const std::string& entry = readingOrder[nextChapter++];
    // A chapter lost from the archive is skipped: the rest of the book can still be read.
    if (!archive.Contains(entry)) {
      book.lacksChapters = true;
      continue;
    }
    const std::string chapter = ChapterText(ReadEntry(entry));
    // The catalogue knows a heading by the blank line before it.
    if (!book.text.empty() && !chapter.empty()) book.text += u'\n';
    chapterStarts.try_emplace(entry, static_cast<int>(book.text.size()));
    book.text += Utf::ToUtf16(chapter);
  }
  return nextChapter < readingOrder.size();
}

std::optional<int> EpubBook::OffsetOf(const std::string& target, const std::string& title) const {
  const size_t hash = target.find('#');
  const auto start = chapterStarts.find(target.substr(0, hash));
  if (start == chapterStarts.end()) return std::nullopt;
  if (hash == target.npos || title.empty()) return start->second;
  // An entry that points into its chapter begins at the line that reads as it does, when there is one.
  const auto next =
      std::ranges::find_if(chapterStarts, [&](const auto& other) { return other.second > start->second; });
  const size_t end = next == chapterStarts.end() ? book.text.size() : next->second;
  for (size_t line = start->second; line < end;) {
    const size_t lineEnd = std::min(book.text.find(u'\n', line), end);
    if (Trim(Utf::ToUtf8(std::u16string_view(book.text).substr(line, lineEnd - line))) == title)
      return static_cast<int>(line);
    line = lineEnd + 1;
  }
  return start->second;
}

BookText EpubBook::TakeText() {
  for (const NavEntry& entry : navigation) {
    if (const auto offset = OffsetOf(entry.target, entry.title); offset && !entry.title.empty())
      book.contents.push_back({Utf::ToUtf16(entry.title), *offset});
  }
  book.text.shrink_to_fit();
  return std::move(book);
}
