/*
 * Answers look-ups from a hash map built out of the stored list, while Set writes to both. Keys
 * and Translations read the list instead, so they follow its order and repeat a duplicate key.
 */
#include "Code/System/Kwendle/Sys/TranslationTable.h"

#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {

AXLE_REGISTER(TranslationTable, Asset);

void TranslationTable::Initialise() {
    // Without this, a second call would keep keys that have since left the list.
    m_lookupTable.clear();
    for (const Translation& entry : m_translations) {
        m_lookupTable[entry.key] = entry.translation;
    }
}

// The marker is returned as ordinary text, so a caller that must tell a missing key from a real
// text asks HasKey.
std::string TranslationTable::Get(const std::string& key) const {
    const auto found = m_lookupTable.find(key);
    return found == m_lookupTable.end() ? std::string(k_untranslated) : found->second;
}

void TranslationTable::Set(const std::string& key, const std::string& text) {
    const auto record = std::ranges::find(m_translations, key, &Translation::key);
    if (record == m_translations.end()) {
        m_translations.push_back({key, text});
    } else {
        record->translation = text;
    }
    m_lookupTable[key] = text;
}

std::vector<std::string> TranslationTable::Keys() const {
    std::vector<std::string> keys;
    for (const Translation& entry : m_translations) {
        keys.push_back(entry.key);
    }
    return keys;
}

std::vector<std::string> TranslationTable::Translations() const {
    std::vector<std::string> texts;
    for (const Translation& entry : m_translations) {
        texts.push_back(entry.translation);
    }
    return texts;
}

} // namespace Axle
