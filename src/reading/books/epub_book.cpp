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

/// The entry that an address means, seen from `folder`.
std::string Resolve(const std::filesystem::path& folder, const std::string& address) {
  const auto entry = (folder / UrlUnescape(address.substr(0, address.find('#')))).lexically_normal();
  if (entry.empty() || entry.is_absolute() || *entry.begin() == "..")
    throw std::runtime_error(address + " lies outside the book");
  return entry.string();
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
    if (item == manifest.end() || item->second->Get("media-type").starts_with("image/")) continue;
    readingOrder.push_back(Resolve(std::filesystem::path(packagePath).parent_path(), item->second->Get("href")));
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
    const std::string chapter = ChapterText(ReadEntry(readingOrder[nextChapter++]));
    // The catalogue knows a heading by the blank line before it.
    if (!book.text.empty() && !chapter.empty()) book.text += u'\n';
    book.text += Utf::ToUtf16(chapter);
  }
  return nextChapter < readingOrder.size();
}

BookText EpubBook::TakeText() {
  book.text.shrink_to_fit();
  return std::move(book);
}
