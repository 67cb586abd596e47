#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The encodings that text files come in. GB18030 includes GBK and GB2312; Big5 is read with the Hong Kong
/// characters that extend it.
enum class Encoding { Utf8, Utf16Little, Utf16Big, Utf32Little, Utf32Big, Gb18030, Big5 };

/// Whether the bytes are well-formed UTF-8, but for a last character that may be cut off.
bool IsUtf8(std::string_view bytes);
/// By the byte-order mark; without one, UTF-8 if the bytes are that, and else GB18030, or Big5 where they plainly read
/// as that.
Encoding DetectEncoding(std::string_view bytes);
/// Of bytes that are neither UTF-8 nor marked: Big5 where they read as that rather than as GB18030, else GB18030.
Encoding DetectChineseEncoding(std::string_view bytes);

/// What a document names as its encoding at its start, in an XML declaration or an HTML meta element, if it is one of
/// the Chinese encodings: a name of GB2312, GBK, GB18030 or Big5.
std::optional<Encoding> DeclaredChineseEncoding(std::string_view bytes);

/// Without the byte-order mark. What is ill-formed reads as U+FFFD.
std::u16string DecodeText(std::string_view bytes, Encoding encoding);
inline std::u16string DecodeText(std::string_view bytes) { return DecodeText(bytes, DetectEncoding(bytes)); }

struct UConverter;

/// Decodes a text that comes a piece at a time as `DecodeText` decodes it whole, holding no more than a character cut
/// between two pieces.
class PieceDecoder {
 public:
  /// Without an encoding, the first piece tells it as `DetectEncoding` does, and the text is taken for UTF-8 for as
  /// long as its bytes are that. Once it is not, a Chinese encoding that the document declares at its start is
  /// believed over what its bytes suggest: a short Big5 text reads as GB18030 as well.
  explicit PieceDecoder(std::optional<Encoding> encoding = std::nullopt);
  ~PieceDecoder();

  /// Appends the piece's whole characters to `text`; one cut at its end is finished by the next. False, with nothing
  /// appended, once a text taken for UTF-8 turns out not to be: it is then decoded again from the start in what
  /// `Actual` tells.
  bool Decode(std::string_view piece, bool isLast, std::u16string& text);
  /// The encoding that the text is in, once it turned out not to be UTF-8: the one it declares, or else what
  /// `DetectChineseEncoding` tells of the piece that showed it, as for a text file.
  Encoding Actual() const { return *encoding; }

 private:
  std::optional<Encoding> encoding, declared;
  bool isGuessed = false;
  /// The bytes of a character cut at the end of the last piece, while the text is taken for UTF-8.
  std::string cut;
  std::unique_ptr<UConverter, void (*)(UConverter*)> converter;
};

/// The same for a whole file, which is read a piece at a time: the text is all that it holds at once.
std::u16string DecodeFile(const std::filesystem::path& file);
/// The same into `text`, which takes its room at once and never moves: after each piece, `onPiece` is told the text
/// so far, which stays as it is, and the share of the file that has been read.
void DecodeFile(const std::filesystem::path& file, std::u16string& text,
                const std::function<void(const std::u16string& text, double share)>& onPiece);
