/*
 * Reads remote A/B values as typed attributes and applies them when they arrive. Every typed
 * getter goes through the string getter: it passes its default as text, parses the answer and
 * falls back to the default if the text does not parse. The item getters only build a joined key
 * and call the plain ones. ProcessABTestData, the callback Init gives the remote client, updates
 * the sampling rate first and then raises the three events.
 */
#include "Plugins/WexelAnalytics/WexelAnalytics.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>

namespace Axle {

namespace {

// Item "Sword" and attribute "Damage" give "Sword.Damage". A dot inside either part makes keys
// ambiguous: "a.b" with "c" equals "a" with "b.c".
std::string ItemKey(const std::string& sItem, const std::string& sAttribute) {
    return sItem + "." + sAttribute;
}

/// The whole text as a number of this kind; nothing for anything else.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T number{};
    const char* end = text.data() + text.size();
    // Leading spaces, a plus sign, trailing characters, empty text and out-of-range numbers all
    // give nothing. As an int, "12" gives 12, while "12x" and "1.5" stop early and are refused.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

// Takes its own copy to lower-case. "TRUE" and "True" are accepted; "1" and "yes" give nothing, so
// the getter's default applies.
std::optional<bool> ParseBool(std::string text) {
    for (char& c : text) {
        // The cast is needed because tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

} // namespace

void WexelAnalytics::ProcessABTestData() {
    WexelCore::Log("[WexelAnalytics] ProcessABTestData");
    // The current rate is the default, so a missing or malformed value changes nothing.
    const int rate = GetABTestAttributeInt("EventSamplingRate", m_eventSamplingRate);
    if (rate != m_eventSamplingRate) {
        m_eventSamplingRate = rate;
        // Done before the events are raised, so listeners that log already follow the new sampling
        // decision.
        DetermineEventSampling();
    }
    const std::pair<Event<>*, std::string_view> events[] = {{&ABTestDataPrepare, "ABTestDataPrepare"},
                                                            {&ABTestDataReceived, "ABTestDataReceived"},
                                                            {&ABTestDataFinished, "ABTestDataFinished"}};
    for (const auto& [event, name] : events) {
        if (event->HasListeners()) {
            WexelCore::Log("[WexelAnalytics] ProcessABTestData : " + std::string(name));
            (*event)();
        }
    }
}

std::string WexelAnalytics::GetABTestAttributeString(const std::string& sAttribute, const std::string& sDefault) const {
    return RemoteConfig().GetABTestAttributeString(sAttribute, sDefault);
}

// With a default of 5, a remote "12" gives 12, a missing value comes back as "5" and gives 5, and
// "12x" fails to parse and gives 5 too.
int WexelAnalytics::GetABTestAttributeInt(const std::string& sAttribute, int nDefault) const {
    return ParseNumber<int>(GetABTestAttributeString(sAttribute, std::to_string(nDefault))).value_or(nDefault);
}

bool WexelAnalytics::GetABTestAttributeBool(const std::string& sAttribute, bool bDefault) const {
    return ParseBool(GetABTestAttributeString(sAttribute, bDefault ? "True" : "False")).value_or(bDefault);
}

// Parsing ignores the locale and expects a decimal point, so "0,5" gives the default.
float WexelAnalytics::GetABTestAttributeFloat(const std::string& sAttribute, float fDefault) const {
    // The shortest text that reads back as the same float, so that a missing value gives the default exactly.
    return ParseNumber<float>(GetABTestAttributeString(sAttribute, fmt::format("{}", fDefault))).value_or(fDefault);
}

std::string WexelAnalytics::GetABTestItemAttributeString(const std::string& sItem, const std::string& sAttribute,
                                                         const std::string& sDefault) const {
    return GetABTestAttributeString(ItemKey(sItem, sAttribute), sDefault);
}

int WexelAnalytics::GetABTestItemAttributeInt(const std::string& sItem, const std::string& sAttribute,
                                              int nDefault) const {
    return GetABTestAttributeInt(ItemKey(sItem, sAttribute), nDefault);
}

bool WexelAnalytics::GetABTestItemAttributeBool(const std::string& sItem, const std::string& sAttribute,
                                                bool bDefault) const {
    return GetABTestAttributeBool(ItemKey(sItem, sAttribute), bDefault);
}

float WexelAnalytics::GetABTestItemAttributeFloat(const std::string& sItem, const std::string& sAttribute,
                                                  float fDefault) const {
    return GetABTestAttributeFloat(ItemKey(sItem, sAttribute), fDefault);
}

} // namespace Axle
