/*
 * Keeps the social layer's records per provider name: users, credentials, strategies,
 * configurations, achievements and leaderboards. The setters share one rule, that the first value
 * stored under a key stays, so replacing a login or credential means removing it first.
 * Achievements and leaderboards are held in two linked tables, one from id to record and one from
 * name to id, and a lookup by name goes through both. Strategies sit in registration order in
 * lists that share ownership, while callers get raw pointers. Which providers count as initialized
 * is tracked in separate sets that are not tied to the registered strategies.
 */
#include "Plugins/WexelSocial/WexelSocial.h"

#include <algorithm>

namespace Axle {

namespace {

// The first value wins: try_emplace leaves an existing entry untouched. For example, storing "t1"
// and then "t2" under the same key keeps "t1" until the key is erased.
template <class Map, class Value>
void AddIfAbsent(Map& map, const std::string& key, const Value& value) {
    map.try_emplace(key, value);
}

// Copies one provider's records in key order. An unknown provider and a provider with an empty
// table both give nullopt, so a returned vector holds at least one element.
template <class T>
std::optional<std::vector<T>> ValuesOf(const std::map<std::string, std::map<std::string, T>>& table,
                                       const std::string& provider) {
    const auto found = table.find(provider);
    if (found == table.end() || found->second.empty()) {
        return std::nullopt;
    }
    std::vector<T> values;
    for (const auto& [key, value] : found->second) {
        values.push_back(value);
    }
    return values;
}

// Points into the table itself, so the caller can change the record in place. Adding other entries
// to a std::map does not move it; the pointer ends with the entry. The lookup uses find rather
// than the index operator so that asking for an unknown provider creates nothing.
template <class T>
T* Record(std::map<std::string, std::map<std::string, T>>& table, const std::string& provider, const std::string& id) {
    const auto found = table.find(provider);
    if (found == table.end()) {
        return nullptr;
    }
    const auto record = found->second.find(id);
    return record == found->second.end() ? nullptr : &record->second;
}

// An empty string means not found, which is why the lookups by name treat an empty id as a miss.
std::string IdForName(const std::map<std::string, std::map<std::string, std::string>>& names,
                      const std::string& provider, const std::string& name) {
    const auto found = names.find(provider);
    if (found == names.end()) {
        return {};
    }
    const auto id = found->second.find(name);
    return id == found->second.end() ? std::string() : id->second;
}

// Keeps a missing entry apart from a stored empty string: the first gives nullopt, the second an
// empty value.
std::optional<std::string> Credential(const std::map<std::string, std::string>& map, const std::string& provider) {
    const auto found = map.find(provider);
    return found == map.end() ? std::nullopt : std::optional<std::string>(found->second);
}

} // namespace

// Walks the list and compares the names exactly. The registry keeps its share of the strategy, so
// the raw pointer must not be deleted by the caller.
template <class T>
T* WexelSocial::Find(const Registry<T>& registry, const std::string& name) {
    const auto found = std::ranges::find(registry, name, &std::pair<std::string, std::shared_ptr<T>>::first);
    return found == registry.end() ? nullptr : found->second.get();
}

// The user goes into two tables, and each keeps its own first entry. If a provider gets user 1 and
// then user 2 without a removal between, GetLoggedInUser still answers user 1, while GetUsers
// lists both.
void WexelSocial::SetLoggedInUser(const std::string& providerName, const WexelUser& user) {
    if (providerName.empty()) {
        return;
    }
    AddIfAbsent(m_loggedInUsers, providerName, user);
    SetUser(providerName, user);
}

// The pointer refers to the stored entry and is dangling once RemoveLoggedInUser erases it; copy
// the user to keep it longer.
const WexelUser* WexelSocial::GetLoggedInUser(const std::string& providerName) const {
    const auto found = m_loggedInUsers.find(providerName);
    return found == m_loggedInUsers.end() ? nullptr : &found->second;
}

std::vector<WexelUser> WexelSocial::GetLoggedInUsers() const {
    std::vector<WexelUser> users;
    for (const auto& [provider, user] : m_loggedInUsers) {
        users.push_back(user);
    }
    return users;
}

// Ends only the logged-in entry. The user stays in m_users, and the auth code and access token
// have their own removal calls. Erasing an unknown name does nothing.
void WexelSocial::RemoveLoggedInUser(const std::string& providerName) {
    m_loggedInUsers.erase(providerName);
}

// The index operator creates the provider's table on first use, so the name is checked before it
// to keep an empty provider out of m_users.
void WexelSocial::SetUser(const std::string& providerName, const WexelUser& user) {
    if (!providerName.empty()) {
        AddIfAbsent(m_users[providerName], user.id, user);
    }
}

const WexelUser* WexelSocial::GetUser(const std::string& providerName, const std::string& userId) const {
    const auto found = m_users.find(providerName);
    if (found == m_users.end()) {
        return nullptr;
    }
    const auto user = found->second.find(userId);
    return user == found->second.end() ? nullptr : &user->second;
}

std::optional<std::vector<WexelUser>> WexelSocial::GetUsers(const std::string& providerName) const {
    return ValuesOf(m_users, providerName);
}

void WexelSocial::SetAuthCode(const std::string& providerName, const std::string& code) {
    if (!providerName.empty()) {
        AddIfAbsent(m_authCodes, providerName, code);
    }
}

std::optional<std::string> WexelSocial::GetAuthCode(const std::string& providerName) const {
    return Credential(m_authCodes, providerName);
}

void WexelSocial::RemoveAuthCode(const std::string& providerName) {
    m_authCodes.erase(providerName);
}

// A refreshed token takes effect only after RemoveAccessToken, because an existing one is kept.
void WexelSocial::SetAccessToken(const std::string& providerName, const std::string& token) {
    if (!providerName.empty()) {
        AddIfAbsent(m_accessTokens, providerName, token);
    }
}

std::optional<std::string> WexelSocial::GetAccessToken(const std::string& providerName) const {
    return Credential(m_accessTokens, providerName);
}

void WexelSocial::RemoveAccessToken(const std::string& providerName) {
    m_accessTokens.erase(providerName);
}

// A null strategy, an empty name and a name already taken are ignored without notice. Keeping null
// out matters because Find reports a missing entry as null and InOrder passes the stored pointers
// on unchecked.
void WexelSocial::SetStrategy(const std::string& providerName, std::shared_ptr<ISocialStrategy> strategy) {
    if (strategy && !providerName.empty() && !Find(m_strategies, providerName)) {
        m_strategies.emplace_back(providerName, std::move(strategy));
    }
}

void WexelSocial::SetAchievementStrategy(const std::string& providerName,
                                         std::shared_ptr<IAchievementStrategy> strategy) {
    if (strategy && !providerName.empty() && !Find(m_achievementStrategies, providerName)) {
        m_achievementStrategies.emplace_back(providerName, std::move(strategy));
    }
}

void WexelSocial::SetLeaderboardStrategy(const std::string& providerName,
                                         std::shared_ptr<ILeaderboardStrategy> strategy) {
    if (strategy && !providerName.empty() && !Find(m_leaderboardStrategies, providerName)) {
        m_leaderboardStrategies.emplace_back(providerName, std::move(strategy));
    }
}

namespace {

// The vector is a snapshot in registration order: strategies registered later do not appear in it,
// and its pointers own nothing.
template <class T>
std::vector<T*> InOrder(const std::vector<std::pair<std::string, std::shared_ptr<T>>>& registry) {
    std::vector<T*> strategies;
    for (const auto& [name, strategy] : registry) {
        strategies.push_back(strategy.get());
    }
    return strategies;
}

} // namespace

std::vector<ISocialStrategy*> WexelSocial::GetStrategies() const {
    return InOrder(m_strategies);
}

std::vector<IAchievementStrategy*> WexelSocial::GetAchievementStrategies() const {
    return InOrder(m_achievementStrategies);
}

std::vector<ILeaderboardStrategy*> WexelSocial::GetLeaderboardStrategies() const {
    return InOrder(m_leaderboardStrategies);
}

ISocialStrategy* WexelSocial::GetStrategy(const std::string& providerName) const {
    return Find(m_strategies, providerName);
}

IAchievementStrategy* WexelSocial::GetAchievementStrategy(const std::string& providerName) const {
    return Find(m_achievementStrategies, providerName);
}

ILeaderboardStrategy* WexelSocial::GetLeaderboardStrategy(const std::string& providerName) const {
    return Find(m_leaderboardStrategies, providerName);
}

// The configuration is shared with the caller, not copied, so later changes to the object are seen
// here too; a second object for the same provider is ignored.
void WexelSocial::SetProviderConfiguration(const std::string& providerName,
                                           std::shared_ptr<SocialProviderConfiguration> configuration) {
    if (configuration && !providerName.empty()) {
        AddIfAbsent(m_providerConfigurations, providerName, configuration);
    }
}

// Adds to the set already held: repeated names collapse, earlier ones stay, and a name need not
// belong to a registered strategy.
void WexelSocial::SetInitializedSocialStrategies(const std::vector<std::string>& providers) {
    m_initializedSocialStrategies.insert(providers.begin(), providers.end());
}

void WexelSocial::SetInitializedAchievementStrategies(const std::vector<std::string>& providers) {
    m_initializedAchievementStrategies.insert(providers.begin(), providers.end());
}

void WexelSocial::SetInitializedLeaderboardStrategies(const std::vector<std::string>& providers) {
    m_initializedLeaderboardStrategies.insert(providers.begin(), providers.end());
}

bool WexelSocial::IsProviderInitialized(const std::string& providerName) const {
    return m_initializedSocialStrategies.contains(providerName);
}

bool WexelSocial::IsAchievementInitialized(const std::string& providerName) const {
    return m_initializedAchievementStrategies.contains(providerName);
}

bool WexelSocial::IsLeaderboardInitialized(const std::string& providerName) const {
    return m_initializedLeaderboardStrategies.contains(providerName);
}

// Fills both tables, each keeping its first entry. Given id "1" named "A" and then id "2" also
// named "A", both are found by id, but the name "A" still leads to "1".
void WexelSocial::SetAchievement(const std::string& providerName, const WexelAchievement& achievement) {
    if (providerName.empty()) {
        return;
    }
    AddIfAbsent(m_achievements[providerName], achievement.id, achievement);
    AddIfAbsent(m_achievementsMap[providerName], achievement.name, achievement.id);
}

// Changes made through the pointer go into the stored record, but the name table is not updated: a
// record renamed this way is still found under its old name.
WexelAchievement* WexelSocial::GetAchievementByID(const std::string& providerName, const std::string& id) {
    return Record(m_achievements, providerName, id);
}

// Resolves the name to an id and then the id to the record. A record stored with an empty id can
// be reached by id but not by name.
WexelAchievement* WexelSocial::GetAchievementByName(const std::string& providerName, const std::string& name) {
    const std::string id = IdForName(m_achievementsMap, providerName, name);
    return id.empty() ? nullptr : GetAchievementByID(providerName, id);
}

std::optional<std::vector<WexelAchievement>> WexelSocial::GetAchievements(const std::string& providerName) const {
    return ValuesOf(m_achievements, providerName);
}

// Follows the same two-table scheme as SetAchievement, so a name shared by two leaderboards leads
// to the one stored first.
void WexelSocial::SetLeaderboard(const std::string& providerName, const WexelLeaderboard& leaderboard) {
    if (providerName.empty()) {
        return;
    }
    AddIfAbsent(m_leaderboards[providerName], leaderboard.id, leaderboard);
    AddIfAbsent(m_leaderboardsMap[providerName], leaderboard.name, leaderboard.id);
}

WexelLeaderboard* WexelSocial::GetLeaderboardByID(const std::string& providerName, const std::string& id) {
    return Record(m_leaderboards, providerName, id);
}

WexelLeaderboard* WexelSocial::GetLeaderboardByName(const std::string& providerName, const std::string& name) {
    const std::string id = IdForName(m_leaderboardsMap, providerName, name);
    return id.empty() ? nullptr : GetLeaderboardByID(providerName, id);
}

std::optional<std::vector<WexelLeaderboard>> WexelSocial::GetLeaderboards(const std::string& providerName) const {
    return ValuesOf(m_leaderboards, providerName);
}

} // namespace Axle
