#include "Engine/Net/HttpClient.h"
#include "Engine/Scene/World.h"

namespace Axle::Net {
namespace {

/// The World's client: replies reach their handlers in the Input stage.
class HttpSystem : public System {
public:
    void Run(FrameStage stage) override {
        if (stage == FrameStage::Input) {
            client.Poll();
        }
    }
    bool IsWaitingForOutside() const override { return client.IsWaitingForNetwork(); }

    HttpClient client;
};

} // namespace

Transfer Send(Request request, ReplyHandler onReply) {
    return World::Use<HttpSystem>().client.Send(std::move(request), std::move(onReply));
}

} // namespace Axle::Net
