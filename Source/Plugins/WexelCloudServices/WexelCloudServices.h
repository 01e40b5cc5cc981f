/*
 * Gives each REST service its request plumbing: the address, the authorisation header and the
 * answer callback are put together here, then a RestService routine is started on the service's
 * own component. The virtual getters are read anew for each request, so a subclass changes the
 * target or the credentials by overriding them.
 */
#pragma once

#include "Engine/Base/Base64.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelCloudServices/RestService.h"

#include <fmt/format.h>

#include <iostream>

namespace Axle {

namespace Detail {
/// The default credentials of the maker's REST servers, "user:password": the setting "cloud.credentials".
std::string CloudServiceCredentials();
} // namespace Detail

/// Base of a service on the maker's REST servers. A subclass names its addresses and credentials; the base builds
/// endpoint addresses, adds Basic authorisation and runs JSON requests on its own component.
template <class T>
class WexelCloudServices : public WexelSingleton<T> {
public:
    enum class ServerEnvironments { Dev = 0, Local = 1, Production = 2 };

    static constexpr std::string_view k_urlFormat = "{}/{}";
    static constexpr std::string_view k_localServer = "http://127.0.0.1:1114";

    virtual std::string GetLocalServerBaseAddress() const { return std::string(k_localServer); }
    virtual std::string GetDevServerBaseAddress() const { return {}; }
    virtual std::string GetProductionServerBaseAddress() const { return {}; }
    /// "user:password".
    virtual std::string GetAuthUser() const { return Detail::CloudServiceCredentials(); }

    // The base address comes from the production getter. The format adds the slash itself:
    // endpoint "rates" gives the base followed by "/rates", and a base that already ends in a
    // slash gives two.
    std::string GetEndpointServerUrl(std::string_view endpoint) const {
        return fmt::format(fmt::runtime(k_urlFormat), GetProductionServerBaseAddress(), endpoint);
    }

    // Base64 is an encoding, not encryption, so this header is as secret as the password and must
    // stay out of logs.
    HeaderTable FormatAuthHeader() const {
        return {{"Authorization", " Basic " + Base64::Encode(AsBytes(GetAuthUser()))}};
    }

    void GetRequest(std::optional<QueryTable> parms, std::string_view endpoint,
                    std::function<void(const Value&)> onComplete) {
        // Covers building the address and header and starting the routine. The exception is
        // printed and passed on, so the caller still has to handle it.
        try {
            this->StartRoutine(RestService::GetRequest(GetEndpointServerUrl(endpoint), std::move(parms),
                                                       std::move(onComplete), FormatAuthHeader()));
        } catch (const std::exception& error) {
            std::cout << "Problem doing a get request for Data Rates. Reason: " << error.what() << '\n';
            throw;
        }
    }

    void Post(std::optional<Value> request, std::string_view endpoint,
              std::function<void(bool, const Value&)> onComplete) {
        try {
            this->StartRoutine(RestService::Post(
                GetEndpointServerUrl(endpoint), std::move(request),
                [done = std::move(onComplete)](const RestService::ServerResponse<Value>& response) {
                    // Calling an empty std::function throws, so this check lets a caller post
                    // without listening for the answer.
                    if (done) {
                        done(response.Success, response.ResultObject);
                    }
                },
                FormatAuthHeader()));
        } catch (const std::exception& error) {
            std::cout << "Problem posting for Date Rates. Reason: " << error.what() << '\n';
            throw;
        }
    }

    ServerEnvironments SelectedServer() const { return m_selectedServer; }

private:
    ServerEnvironments m_selectedServer = ServerEnvironments::Production;
};

} // namespace Axle
