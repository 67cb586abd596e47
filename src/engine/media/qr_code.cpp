/*
 * Encodes the text with libqrencode and pastes one dark square for each dark module onto a white
 * picture.
 */
#include "engine/media/qr_code.h"

#include <qrencode.h>

#include <memory>
#include <stdexcept>

Picture DrawQrCode(const std::string& text, int width, int height) {
  constexpr int kQuietModules = 2;
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                        QRcode_free);
  // A code of 21 modules in 100 by 100 pixels gets 100 / 25 = 4 pixels a module and starts at (100
  // - 84) / 2 = 8. A failed encoding gives 0 and is refused below.
  const int moduleSize = code ? std::min(width, height) / (code->width + 2 * kQuietModules) : 0;
  if (moduleSize < 1) throw std::invalid_argument("the text does not fit a QR code of that size");

  Picture picture(width, height, Pixel::From(Color::White()));
  const Picture dark(moduleSize, moduleSize, Pixel::From(Color::Black()));
  const glm::ivec2 corner = (picture.Size() - code->width * moduleSize) / 2;
  for (int i = 0; i < code->width * code->width; ++i) {
    if (code->data[i] & 1)
      picture.Paste(dark, corner.x + i % code->width * moduleSize, corner.y + i / code->width * moduleSize);
  }
  return picture;
}
