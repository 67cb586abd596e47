#pragma once

#include "server/core/call.h"

namespace server {

/// A certificate as the app shows it, from a row of `vsrtCerts`.
VsrtExamCert CertificateOf(Call& call, const Row& row);

}  // namespace server
