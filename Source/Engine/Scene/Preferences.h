#pragma once

#include <string>
#include <string_view>

/// The engine's own small key-value store, "preferences.json" in the data folder. Changes are written by Save and
/// when the application pauses. A key read as another kind than it was set as gives the default.
namespace Axle::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
/// Logs a failure and keeps the changes for the next attempt.
void Save();

} // namespace Axle::Preferences
