#pragma once

#include <string>

/// The group data platform's service: four endpoints that take event records, POST "/keepAlive",
/// "/api_v2/validate" and "/api_v2/postEvents", and GET "/api_v2/schema". By default it answers in-process at
/// "local://dataplatform"; the setting "dataPlatform.url" points the client at a real server instead. Event requests
/// need "Authorization: Bearer <dataPlatform.token>" and a JSON array of exactly one event object with a known
/// "event_name". Accepted events are appended to "Services/dataplatform.jsonl" and counted in
/// "Services/dataplatform.json".
namespace Axle::DataPlatformService {

/// The base address that requests go to: the setting, else the in-process service.
std::string Address();
/// The bearer token that event requests carry.
std::string Token();
/// The cluster that every event names.
std::string ClusterId();

} // namespace Axle::DataPlatformService
