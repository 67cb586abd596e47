#pragma once

#include "server/core/call.h"

namespace server {

/// Whether the calling user has bought this boutique title with reading coins.
bool OwnsBoutiqueBook(Call& call, int64_t bookId);

}  // namespace server
