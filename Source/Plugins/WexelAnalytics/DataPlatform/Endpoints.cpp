/*
 * Builds the data platform's endpoint table once per World and keeps it. The host is copied in at
 * first use, so a RequestProcessor must have set the default host by then; a later processor with
 * another host leaves the table unchanged.
 */
#include "Plugins/WexelAnalytics/DataPlatform/Endpoints.h"

#include "Engine/Base/WorldLocal.h"
#include "Plugins/WexelAnalytics/DataPlatform/RequestProcessor.h"

#include <optional>

namespace Axle {

template <class Kind>
Endpoint<Kind>::Endpoint(std::string url) : m_url(std::move(url)), m_host(*RequestProcessor::kDefaultHost) {}

// The one-argument constructor is defined only in this file, so both kinds are instantiated here
// for other files to link.
template struct Endpoint<GetKind>;
template struct Endpoint<PostKind>;

namespace {
WorldLocal<std::optional<SelvrumDataPlatformEndPoints>> g_table;
} // namespace

const SelvrumDataPlatformEndPoints& SelvrumDataPlatformEndPoints::Get() {
    std::optional<SelvrumDataPlatformEndPoints>& table = *g_table;
    if (!table) {
        table = SelvrumDataPlatformEndPoints{PostEndpoint("/keepAlive"), PostEndpoint("/api_v2/validate"),
                                             PostEndpoint("/api_v2/postEvents"), GetEndpoint("/api_v2/schema")};
    }
    return *table;
}

} // namespace Axle
