/*
 * Turns the backend's two callbacks into a routine that ends on the first frame after either has
 * fired.
 */
#include "Code/Game/Utilities/BackendCall.h"

#include "Plugins/WexelBackend/WexelBackend.h"

namespace Axle {

// A failure leaves `succeeded` untouched, so the caller must pass it in as false.
Routine CallBackend(std::string function, ValueMap data, std::shared_ptr<bool> succeeded) {
    const auto waiting = std::make_shared<bool>(true);
    WexelBackend::Get()->Execute(
        function, data,
        [waiting, succeeded](const std::optional<ValueMap>&) {
            *succeeded = true;
            *waiting = false;
        },
        [waiting](std::int32_t, const std::string&) { *waiting = false; }, 0.0f);
    while (*waiting) {
        co_await NextFrame();
    }
}

} // namespace Axle
