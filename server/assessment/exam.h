#pragma once

#include "server/core/call.h"

namespace server {

/// A certificate as the app shows it, from a row of `vsrtCerts`.
VsrtExamCert CertificateOf(Call& call, const Row& row);

/// The level of the user's latest certificate that is still valid, if any.
std::optional<std::string> CertifiedLevel(Call& call);

}  // namespace server
