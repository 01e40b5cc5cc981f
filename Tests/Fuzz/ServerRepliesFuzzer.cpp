// The bodies that servers answer with: JSON itself, then each reader of a reply's fields.
#include "Code/Game/ReplayDescription.h"
#include "Engine/Base/Json.h"
#include "Plugins/WexelConsent/Region/CMPRestrictionsModel.h"
#include "Plugins/WexelPromo/Promotion.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view points into the fuzzer's buffer without a copy. The two consent readers take it
    // raw, ahead of the parse, so they also meet text that is no JSON.
    const std::string_view text = Fuzz::InputText(data, size);
    (void)CMPRestrictionsDTO::FromJson(text);
    (void)CMPRestrictionsModel::FromJson(text);
    const std::optional<Value> reply = Json::TryParse(text);
    if (!reply) {
        return 0;
    }
    const std::optional<Value> again = Json::TryParse(Json::Write(*reply));
    Fuzz::Expect(again && *again == *reply, "written JSON reads back as the same value");
    // Only a map goes to the promotion reader, while the replay reader below gets a reply of
    // whatever type, such as a list or a number.
    if (reply->IsMap()) {
        (void)GetPromotionResponse::FromValue(*reply);
    }
    ReplayDescription replay;
    for (const ReplayType type : {ReplayType::Social, ReplayType::Best}) {
        (void)replay.ParseFromResponse(*reply, type);
    }
    return 0;
}
