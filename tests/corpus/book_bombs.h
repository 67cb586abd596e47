#pragma once

// Books, documents and archives made to cost their reader far more than their size: each is small, and claims,
// nests, repeats or packs what would take the reader's memory or time if it believed them.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bombs {

/// An entry's bytes deflated, and what they unpack to.
struct Packed {
  std::string bytes;
  uint32_t crc = 0;
  uint64_t size = 0;
};

/// `start`, `times` times `unit`, and `end`, deflated a piece at a time: a gigabyte is never held.
inline Packed Deflated(const std::string& start, const std::string& unit, size_t times, const std::string& end) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  Packed packed;
  uLong crc = crc32(0, nullptr, 0);
  std::string out(1 << 16, '\0');
  const auto feed = [&](const std::string& bytes, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    packed.size += bytes.size();
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      packed.bytes.append(out.data(), out.size() - stream.avail_out);
    } while (stream.avail_out == 0 || stream.avail_in > 0);
  };
  feed(start, Z_NO_FLUSH);
  // A megabyte or so of units at a time.
  const size_t perPiece = std::max<size_t>(1, (1 << 20) / std::max<size_t>(1, unit.size()));
  std::string piece;
  for (size_t i = 0; i < perPiece; ++i) piece += unit;
  for (size_t left = times; left > 0;) {
    const size_t now = std::min(left, perPiece);
    feed(now == perPiece ? piece : piece.substr(0, now * unit.size()), Z_NO_FLUSH);
    left -= now;
  }
  feed(end, Z_FINISH);
  deflateEnd(&stream);
  packed.crc = static_cast<uint32_t>(crc);
  return packed;
}

inline Packed Deflated(const std::string& bytes) { return Deflated(bytes, "", 0, ""); }

/// One entry of an archive written as it is told, claims and all.
struct RawEntry {
  std::string name, bytes;
  bool isDeflated = true;
  /// What the entry says it unpacks to, if not its true size.
  int64_t claimedSize = -1;
  /// The entry whose local header and data it shares, if not its own.
  int sharesWith = -1;
  /// Its data made already, in place of `bytes`.
  std::optional<Packed> packed = std::nullopt;
};

/// A zip of the entries, each with the sizes and the place that it is told to claim.
inline std::string RawZip(const std::vector<RawEntry>& entries) {
  std::string zip, directory;
  const auto put = [](std::string& into, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) into += static_cast<char>(value >> (8 * i));
  };
  struct Written {
    uint32_t offset, crc, packedSize, claimedSize;
  };
  std::vector<Written> written;
  for (const RawEntry& entry : entries) {
    Written place{};
    if (entry.sharesWith >= 0) {
      place = written[entry.sharesWith];
    } else {
      Packed data = entry.packed ? *entry.packed : entry.isDeflated ? Deflated(entry.bytes) : Packed{entry.bytes};
      if (!entry.packed && !entry.isDeflated) {
        data.size = entry.bytes.size();
        data.crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size())));
      }
      const std::string& packed = data.bytes;
      place = {static_cast<uint32_t>(zip.size()), data.crc, static_cast<uint32_t>(packed.size()),
               static_cast<uint32_t>(entry.claimedSize >= 0 ? uint64_t(entry.claimedSize) : data.size)};
      zip += "PK\3\4";
      put(zip, 20, 2);
      put(zip, 0, 2);
      put(zip, entry.isDeflated || entry.packed ? 8 : 0, 2);
      put(zip, 0, 4);
      put(zip, place.crc, 4);
      put(zip, place.packedSize, 4);
      put(zip, place.claimedSize, 4);
      put(zip, entry.name.size(), 2);
      put(zip, 0, 2);
      zip += entry.name + packed;
    }
    written.push_back(place);
    directory += "PK\1\2";
    put(directory, 20, 2);
    put(directory, 20, 2);
    put(directory, 0, 2);
    put(directory, entry.isDeflated || entry.packed ? 8 : 0, 2);
    put(directory, 0, 4);
    put(directory, place.crc, 4);
    put(directory, place.packedSize, 4);
    put(directory, place.claimedSize, 4);
    put(directory, entry.name.size(), 2);
    put(directory, 0, 2 + 2 + 2 + 2);
    put(directory, 0, 4);
    put(directory, place.offset, 4);
    directory += entry.name;
  }
  const size_t directoryStart = zip.size();
  zip += directory;
  zip += "PK\5\6";
  put(zip, 0, 4);
  put(zip, entries.size(), 2);
  put(zip, entries.size(), 2);
  put(zip, directory.size(), 4);
  put(zip, directoryStart, 4);
  put(zip, 0, 2);
  return zip;
}

inline std::string Repeated(const std::string& what, size_t times) {
  std::string all;
  all.reserve(what.size() * times);
  for (size_t i = 0; i < times; ++i) all += what;
  return all;
}

constexpr const char* kContainer = "<container><rootfiles><rootfile full-path='a.opf'/></rootfiles></container>";

inline std::string Package(const std::string& metadata = "<dc:title>书</dc:title>", const std::string& moreItems = "") {
  return "<package><metadata>" + metadata + "</metadata><manifest><item id='c' href='c.xhtml'/>" + moreItems +
         "</manifest><spine><itemref idref='c'/></spine></package>";
}

constexpr const char* kChapter = "<html><body><p>山高水长。</p></body></html>";

/// An EPUB of one short chapter, with some of its entries replaced.
inline std::vector<RawEntry> Book(std::vector<RawEntry> replaced = {}) {
  std::vector<RawEntry> entries = {{"META-INF/container.xml", kContainer}, {"a.opf", Package()}, {"c.xhtml", kChapter}};
  for (RawEntry& entry : replaced) {
    bool isReplaced = false;
    for (RawEntry& own : entries) {
      if (own.name == entry.name) own = entry, isReplaced = true;
    }
    if (!isReplaced) entries.push_back(std::move(entry));
  }
  return entries;
}

/// Elements nested to nearly the deepest that is read, each with its own text, again and again.
inline std::string NestedWithText(const std::string& root, size_t times, const std::string& end = "") {
  constexpr int kDepth = 190;
  return "<" + root + ">" + Repeated(Repeated("<a>字", kDepth) + Repeated("</a>", kDepth), times) + end + "</" + root +
         ">";
}

/// Entities that each hold ten of the one before, in an XML DTD.
inline std::string Laughs(int levels) {
  std::string declarations = "<!ENTITY l0 \"哈哈哈哈哈哈哈哈哈哈\">";
  for (int level = 1; level <= levels; ++level)
    declarations +=
        "<!ENTITY l" + std::to_string(level) + " \"" + Repeated("&l" + std::to_string(level - 1) + ";", 10) + "\">";
  return declarations;
}

struct Bomb {
  std::string name, bytes;
  /// An EPUB, else an XML document.
  bool isBook = true;
};

inline std::vector<Bomb> All() {
  constexpr size_t kMega = 1 << 20;
  const auto packed = [](const std::string& name, const std::string& start, const std::string& unit, size_t times,
                         const std::string& end) {
    return RawEntry{.name = name, .packed = Deflated(start, unit, times, end)};
  };
  std::vector<RawEntry> overlapping = Book({packed("c.xhtml", "<html>", "<p></p>", 4 * kMega, "</html>")});
  std::string spine;
  for (int i = 0; i < 200; ++i) {
    overlapping.push_back({.name = "o" + std::to_string(i) + ".xhtml", .sharesWith = 2});
    spine += "<item id='o" + std::to_string(i) + "' href='o" + std::to_string(i) + ".xhtml'/>";
  }
  std::string refs;
  for (int i = 0; i < 200; ++i) refs += "<itemref idref='o" + std::to_string(i) + "'/>";
  overlapping[1].bytes = "<package><manifest><item id='c' href='c.xhtml'/>" + spine +
                         "</manifest><spine><itemref idref='c'/>" + refs + "</spine></package>";
  return {
      {"a container of text nested deep",
       RawZip(Book({{"META-INF/container.xml", NestedWithText("container", 2000, "<rootfile full-path='a.opf'/>")}}))},
      {"an encryption list of text nested deep",
       RawZip(Book({{"META-INF/encryption.xml", NestedWithText("encryption", 2000)}}))},
      {"a container that claims 4 GB",
       RawZip(Book({{.name = "META-INF/container.xml", .bytes = kContainer, .claimedSize = 0xFFFFFFF0}}))},
      {"a cover that claims 4 GB",
       RawZip(Book({{"a.opf",
                     Package("<meta name='cover' content='i'/>", "<item id='i' href='i.png' media-type='image/png'/>")},
                    {.name = "i.png", .bytes = std::string(1000, 'p'), .claimedSize = 0xFFFFFFF0}}))},
      {"a chapter that claims 4 GB", RawZip(Book({{.name = "c.xhtml", .bytes = kChapter, .claimedSize = 0xFFFFFFF0}}))},
      {"a cover of a gigabyte of zeros",
       RawZip(Book({{"a.opf",
                     Package("<meta name='cover' content='i'/>", "<item id='i' href='i.png' media-type='image/png'/>")},
                    packed("i.png", "", std::string(1 << 10, '\0'), kMega, "")}))},
      {"a chapter of a gigabyte of markup", RawZip(Book({packed("c.xhtml", "", "<b></b>", 150 * kMega, "")}))},
      {"two hundred chapters over one entry's data", RawZip(overlapping)},
      {"a package with one href of 100 MB",
       RawZip(Book({packed("a.opf", "<package><manifest><item id='c' href='c.xhtml'/><item id='h' href='", "h",
                           100 * kMega, ".xhtml'/></manifest><spine><itemref idref='c'/></spine></package>")}))},
      {"a package whose title is 100 MB",
       RawZip(Book({packed("a.opf", "<package><metadata><dc:title>", "t", 100 * kMega,
                           "</dc:title></metadata><manifest><item id='c' href='c.xhtml'/></manifest><spine>"
                           "<itemref idref='c'/></spine></package>")}))},
      {"a package of a billion laughs",
       RawZip(Book({{"a.opf", "<!DOCTYPE package [" + Laughs(9) + "]>" + Package("<dc:title>&l9;</dc:title>")}}))},
      {"a chapter of a billion laughs",
       RawZip(Book({{"c.xhtml", "<!DOCTYPE html [" + Laughs(9) + "]><html><body><p>" + Repeated("&l9;", 100'000) +
                                    "</p></body></html>"}}))},
      {"a container of text nested deep", NestedWithText("container", 2000), false},
      {"a billion laughs", "<!DOCTYPE a [" + Laughs(9) + "]><a>&l9;</a>", false},
      {"an attribute of 100 MB", "<a b='" + std::string(100 * kMega, 'b') + "'/>", false},
      {"a million empty elements", "<a>" + Repeated("<b/>", kMega) + "</a>", false},
  };
}

}  // namespace bombs
