#pragma once

#include "Engine/Base/Value.h"
#include "Engine/Scene/Routine.h"

#include <memory>
#include <string>

namespace Axle {

/// Calls a remote function of the logged-in backend and waits, a frame at a time, for its answer. Answers whether it
/// succeeded. The backend's callbacks hold only shared state, so an answer that comes after the caller has gone
/// harms nothing. The caller checks first that a backend is logged in.
///
///     const auto succeeded = std::make_shared<bool>(false);
///     co_await CallBackend("GiftTime", {{"time", Value(text)}}, succeeded);
Routine CallBackend(std::string function, ValueMap data, std::shared_ptr<bool> succeeded);

} // namespace Axle
