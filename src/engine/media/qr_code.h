#pragma once

#include "engine/media/picture.h"

/// The text as a QR code, black on white, centred and with its quiet border. Throws if it is empty or does not fit.
Picture DrawQrCode(const std::string& text, int width, int height);
