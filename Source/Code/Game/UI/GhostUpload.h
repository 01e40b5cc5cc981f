#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Scene/Routine.h"

#include <string>
#include <string_view>

namespace Axle::GhostUpload {

/// Only http and https addresses are posted to: an address comes from a server's reply and must not reach
/// anything else.
bool IsUploadAddress(std::string_view url);

/// POSTs the ghost as the multipart field "file" ("file.dat", application/octet-stream) and waits for the answer.
/// A failure, or an address that is not http(s), is logged after the prefix and the routine goes on.
Routine Post(std::string url, Bytes ghost, std::string errorPrefix);

} // namespace Axle::GhostUpload
