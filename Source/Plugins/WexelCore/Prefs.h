#pragma once

#include "Engine/Base/DateTime.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/WorldLocal.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Axle {

/// Reading a key with the getter of another type than the one it holds.
class PrefsTypeMismatch : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// One saved table of typed values, kept as a small text file in the data folder. Every line carries a check value
/// over the entry, the install's device id and a salt, so that a file edited by hand, damaged or copied from another
/// device is discarded whole when it is loaded. Main thread only.
///
///     Prefs stats("stats", false);   // loads "<data folder>/stats.dat"
///     stats.SetInt("Races", stats.GetInt("Races", 0) + 1);
///     stats.Save(false);
class Prefs {
public:
    using Entry = std::variant<std::int32_t, float, bool, std::string>;
    using Entries = std::vector<std::pair<std::string, Entry>>;

    /// Loads the table's file; `bSaveEverySet` saves (unforced) after every change.
    Prefs(std::string_view sPrefsName, bool bSaveEverySet);

    // Setters add the key or replace its value, which keeps its place; the new value may be of another type. An
    // empty key, a key with "=" or a line break, or a text with a line break throws std::invalid_argument, since
    // the file could not be read back.
    void SetInt(const std::string& key, std::int32_t val) { Set(key, Entry(val)); }
    void SetFloat(const std::string& key, float val) { Set(key, Entry(val)); }
    void SetBool(const std::string& key, bool val) { Set(key, Entry(val)); }
    void SetString(const std::string& key, std::string val) { Set(key, Entry(std::move(val))); }

    // Getters answer the default for an absent key and throw PrefsTypeMismatch for a value of another type.
    std::int32_t GetInt(const std::string& key, std::int32_t def) const { return Get(key, def); }
    float GetFloat(const std::string& key, float def) const { return Get(key, def); }
    bool GetBool(const std::string& key, bool def) const { return Get(key, def); }
    std::string GetString(const std::string& key, std::string def) const { return Get(key, std::move(def)); }

    bool HasKey(const std::string& key) const { return m_index.contains(key); }
    /// Marks the table dirty even when the key was absent.
    void DeleteKey(const std::string& key);
    /// Empties the table and saves (unforced); does not itself mark the table dirty.
    void Clear();
    /// Replaces the whole table by a copy of the other's entries.
    void Copy(const Prefs& other);

    /// Writes the whole file. Unforced saves are skipped while `m_blockAutoSave` is set, and for a while after a
    /// failed write. A failure is reported to the console and keeps the table dirty, so it is retried.
    void Save(bool force);
    /// Reads the file; a damaged one leaves the table empty and the file untouched, unless the copy that the last
    /// save replaced reads, which then fills the table and marks it dirty.
    void Load();

    bool Dirty() const { return m_dirty; }
    std::size_t Count() const { return m_dict.size(); }
    /// The file's last write; 1601-01-01 00:00 UTC for a missing file.
    DateTime LastWriteAccessUTC() const;
    const std::string& Filename() const { return m_sFilename; }

    Entries::const_iterator begin() const { return m_dict.begin(); }
    Entries::const_iterator end() const { return m_dict.end(); }

    /// The file's text: the count line, then one line per entry.
    std::string ToString() const;

    static std::uint32_t ComputeCheckValue(std::string_view key, std::string_view val);
    /// 32-bit FNV-1a of the text's bytes.
    static std::uint32_t FNV1aHash32(std::string_view s);
    /// The data folder followed by the name and ".dat".
    static Path BuildPath(std::string_view sPrefsName);
    /// "i", "f", "s" or "b".
    static char GetTypeCode(const Entry& value);
    /// The value as the file holds it.
    static std::string ValueText(const Entry& value);
    /// The salt appended to every hashed text: the setting "prefs.salt".
    static std::string Salt();

    /// Process-wide: while true, unforced saves of every table do nothing.
    inline static WorldLocal<bool> m_blockAutoSave{false};

private:
    void Set(const std::string& key, Entry value);
    void MarkChanged();
    void Discard();
    /// Fills the table from the file and answers the number of entries; throws ParseFailure, whatever it read.
    std::size_t Read(const Path& file);

    template <class T>
    T Get(const std::string& key, T def) const {
        const auto found = m_index.find(key);
        if (found == m_index.end()) {
            return def;
        }
        if (const T* value = std::get_if<T>(&m_dict[found->second].second)) {
            return *value;
        }
        throw PrefsTypeMismatch("Prefs: '" + key + "' holds a value of another type");
    }

    std::string m_sFilename;
    Entries m_dict;
    std::unordered_map<std::string, std::size_t> m_index;
    bool m_dirty = false;
    bool m_autoSave = false;
    /// Real seconds before which an unforced save does not try again after a failed one.
    double m_retryAfter = 0.0;
};

} // namespace Axle
