#pragma once

#include <string>

namespace Axle {

/// The addresses of one app's region rules on the backend's development, test and production hosts.
struct WexelCmpEndpointCollection {
    /// The rules path with the app identifier on each environment's host.
    explicit WexelCmpEndpointCollection(const std::string& appIdentifier);
    WexelCmpEndpointCollection(std::string dev, std::string test, std::string prod)
        : DevEnvironmentEndpoint(std::move(dev)),
          TestEnvironmentEndpoint(std::move(test)),
          ProdEnvironmentEndpoint(std::move(prod)) {}

    std::string DevEnvironmentEndpoint;
    std::string TestEnvironmentEndpoint;
    std::string ProdEnvironmentEndpoint;
};

} // namespace Axle
