/*
 * Holds one request, its handler and its reply; the flags are atomic because threads share it.
 */
#pragma once

#include "Engine/Net/Http.h"

#include <atomic>

namespace Axle::Net {

struct Transfer::State {
    Request request;
    ReplyHandler onReply;
    Reply reply;
    std::atomic<bool> aborted = false;
    std::atomic<bool> done = false;
};

} // namespace Axle::Net
