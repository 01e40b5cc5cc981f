#pragma once

#include "Engine/Scene/Routine.h"
#include "Plugins/WexelConsent/Region/CMPRestrictionsModel.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Axle {

/// What one request for the region's rules came to: the record, or a response code and a message that say why not.
struct RegionRestrictedRequestResult {
    struct Error {
        std::int64_t code = 0;
        std::string message;
    };

    std::optional<CMPRestrictionsDTO> DTO;
    Error ErrorInfo;

    bool IsSuccess() const { return ErrorInfo.code == 0 && ErrorInfo.message.empty(); }
};

/// Asks the backend for the region's rules.
class IRegionRestrictedStrategyNetworkHandler {
public:
    virtual ~IRegionRestrictedStrategyNetworkHandler() = default;
    /// The last request's result; nothing before one has ended.
    virtual const std::optional<RegionRestrictedRequestResult>& RequestResult() const = 0;
    /// Runs one request to its end, or to its time-out on real time.
    virtual Routine FetchCMPRestrictions() = 0;
};

/// One GET of the rules' address; its own error lines say what went wrong.
class RegionRestrictedStrategyNetworkHandler final : public IRegionRestrictedStrategyNetworkHandler {
public:
    static constexpr std::chrono::milliseconds k_defaultTimeout{20'000};

    explicit RegionRestrictedStrategyNetworkHandler(std::string endpointUrl,
                                                    std::chrono::milliseconds timeout = k_defaultTimeout)
        : m_endpointUrl(std::move(endpointUrl)), m_timeout(timeout) {}

    const std::optional<RegionRestrictedRequestResult>& RequestResult() const override { return m_requestResult; }
    Routine FetchCMPRestrictions() override;

private:
    std::string m_endpointUrl;
    std::chrono::milliseconds m_timeout;
    std::optional<RegionRestrictedRequestResult> m_requestResult;
};

} // namespace Axle
