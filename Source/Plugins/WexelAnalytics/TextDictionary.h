#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Axle {

/// Text parameters of an analytics event, in the order they were added; a key appears once.
class TextDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    TextDictionary() = default;
    TextDictionary(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            (*this)[entry.first] = entry.second;
        }
    }

    /// The key's value, added empty at the end when the key is new.
    std::string& operator[](std::string_view key) {
        if (std::string* found = Find(key)) {
            return *found;
        }
        return m_entries.emplace_back(std::string(key), std::string()).second;
    }
    const std::string* Find(std::string_view key) const {
        for (const Entry& entry : m_entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    std::string* Find(std::string_view key) {
        return const_cast<std::string*>(static_cast<const TextDictionary&>(*this).Find(key));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const TextDictionary&) const = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace Axle
