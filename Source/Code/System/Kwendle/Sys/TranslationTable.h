#pragma once

#include "Engine/Scene/Resources.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Axle {

/// One language's texts by key, as an asset. Call Initialise once its list is read.
class TranslationTable : public Asset {
public:
    struct Translation {
        AXLE_FIELDS(key, translation)
        std::string key;
        std::string translation;
    };

    static constexpr std::string_view k_untranslated = "UNTRANSLATED";

    AXLE_FIELDS(m_language, m_translations)
    std::string m_language;
    std::vector<Translation> m_translations;

    /// Builds the look-up from the list; a later duplicate key wins.
    void Initialise();
    void OnLoaded() override { Initialise(); }
    bool HasKey(const std::string& key) const { return m_lookupTable.contains(key); }
    /// "UNTRANSLATED" for a key it lacks.
    std::string Get(const std::string& key) const;
    /// Updates the first record of the key, or appends one.
    void Set(const std::string& key, const std::string& text);
    std::vector<std::string> Keys() const;
    std::vector<std::string> Translations() const;

private:
    std::unordered_map<std::string, std::string> m_lookupTable;
};

} // namespace Axle
