#pragma once

#include "Engine/Base/Value.h"

#include <string>

/// The product analytics service's client. Its calls are appended to "Services/productanalytics.jsonl"; the user id
/// and the number of sessions are kept in "Services/productanalytics.json" across launches. The setting
/// "productAnalytics.instance" can take its instance away, as on a device where the service failed to load. Main
/// thread only.
namespace Axle::ProductAnalytics {

/// Whether the service gave the app an instance; nothing below does anything without one.
bool HasInstance();
void SetLogging(bool verbose);
void Init(const std::string& apiKey);
void StartSession();
void EndSession();
void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const ValueMap& properties);
/// The price is in the reference currency.
void LogRevenue(const std::string& productId, int quantity, double price, const std::string& receipt,
                const std::string& receiptSignature);
void SetUserProperties(const ValueMap& properties);
void SetUserId(const std::string& userId);

} // namespace Axle::ProductAnalytics
