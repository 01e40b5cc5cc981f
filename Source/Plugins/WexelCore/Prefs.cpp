/*
 * Keeps typed values in insertion order beside an index from key to position, and mirrors them in
 * a line-based text file. Changes go through validation, then set the dirty flag, and save at once
 * if the table was built that way. Loading checks the entries one by one and gives up on the whole
 * file at the first failure, then tries the previous copy. The vector and the index must always
 * change together, since lookups trust the stored positions.
 */
#include "Plugins/WexelCore/Prefs.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Format.h"
#include "Engine/Base/NumberText.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <fmt/format.h>

namespace Axle {

namespace {

// Part of every hash, so files written under one salt fail their checks under another.
const Setting k_salt{"prefs.salt", "Kx7Qm2Vb", "The 8 characters mixed into every check value of the saved tables",
                     Secrecy::Hidden};

constexpr std::uint32_t k_fnvOffsetBasis = 2166136261U;
constexpr std::uint32_t k_fnvPrime = 16777619U;
// Must match the X8 width that ToString writes.
constexpr std::size_t k_checkDigits = 8;
/// How long unforced saves wait after a failed write, so that a full disk is not hammered every frame.
constexpr double k_retryDelaySeconds = 5.0;
/// 1601-01-01 00:00, the moment that stands for "never written".
constexpr std::int64_t k_neverWrittenTicks = 504'911'232'000'000'000;

/// A reason for discarding a file, carried to the one place that reports it.
class ParseFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The lines of a text whose lines end in LF, CR LF or CR.
class LineReader {
public:
    // Holds only a view: the text must outlive the reader and the lines it hands out.
    explicit LineReader(std::string_view text) : m_text(text) {}

    // An empty line comes back as an empty view, and only the end of the text gives nullopt.
    // "a\r\n\r\nb" yields "a", "" and "b"; a final line break adds no extra line.
    std::optional<std::string_view> Next() {
        if (m_at >= m_text.size()) {
            return std::nullopt;
        }
        // With no further break the search answers npos, which min turns into the end of the text.
        const std::size_t end = std::min(m_text.find_first_of("\r\n", m_at), m_text.size());
        const std::string_view line = m_text.substr(m_at, end - m_at);
        m_at = end;
        // CR is tested before LF so that the pair CR LF counts as one break.
        if (m_at < m_text.size() && m_text[m_at] == '\r') {
            ++m_at;
        }
        if (m_at < m_text.size() && m_text[m_at] == '\n') {
            ++m_at;
        }
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// Takes either letter case: "0000001F" gives 1 * 16 + 15 = 31. The caller passes exactly eight
// digits, which fill the 32 bits without losing any.
std::uint32_t ParseCheck(std::string_view digits) {
    std::uint32_t check = 0;
    for (const char digit : digits) {
        int nibble = 0;
        if (digit >= '0' && digit <= '9') {
            nibble = digit - '0';
        } else if (digit >= 'a' && digit <= 'f') {
            nibble = digit - 'a' + 10;
        } else if (digit >= 'A' && digit <= 'F') {
            nibble = digit - 'A' + 10;
        } else {
            throw ParseFailure("Invalid check value");
        }
        check = check << 4U | static_cast<std::uint32_t>(nibble);
    }
    return check;
}

Prefs::Entry ParseValue(char typeCode, std::string_view text) {
    std::optional<Prefs::Entry> value;
    switch (typeCode) {
    case 'b':
        if (const auto parsed = ParseBool(text)) {
            value = *parsed;
        }
        break;
    case 'f':
        if (const auto parsed = ParseFloat(text)) {
            value = *parsed;
        }
        break;
    case 'i':
        if (const auto parsed = ParseInt(text)) {
            value = *parsed;
        }
        break;
    // Text needs no parsing, so an empty string is a valid value here.
    case 's': value = std::string(text); break;
    default: throw ParseFailure("Invalid type code");
    }
    if (!value) {
        throw ParseFailure("Invalid value");
    }
    return *std::move(value);
}

/// One entry line: the key, "=", 8 hex digits, ",", the type letter and the value text.
std::pair<std::string, Prefs::Entry> ParseEntry(std::string_view line) {
    // The first "=" ends the key, because keys cannot contain one; a text value may.
    const std::size_t eq = line.find('=');
    if (eq == 0 || eq == std::string_view::npos) {
        throw ParseFailure("Invalid pair format");
    }
    const std::size_t comma = line.find(',', eq);
    // For "Races=", eight digits and ",i3", eq is 5, the comma must be at 14, the type letter is
    // at 15 and the value starts at 16. A missing comma is npos and fails the same test. The value
    // may be empty, but the type letter may not be missing.
    if (comma != eq + 1 + k_checkDigits || comma + 1 >= line.size()) {
        throw ParseFailure("Invalid pair format");
    }
    const std::string_view key = line.substr(0, eq);
    const std::string_view valueText = line.substr(comma + 2);
    if (ParseCheck(line.substr(eq + 1, k_checkDigits)) != Prefs::ComputeCheckValue(key, valueText)) {
        throw ParseFailure("Check value error");
    }
    return {std::string(key), ParseValue(line[comma + 1], valueText)};
}

// Refuses whatever would break the line format, before the table is touched, so a throw leaves the
// old value in place.
void CheckStorable(const std::string& key, const Prefs::Entry& value) {
    const auto breaksLine = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    const std::string* text = std::get_if<std::string>(&value);
    if (key.empty() || key.find('=') != std::string::npos || breaksLine(key) || (text && breaksLine(*text))) {
        throw std::invalid_argument("Prefs: the key '" + key + "' or its value cannot be stored");
    }
}

} // namespace

Prefs::Prefs(std::string_view sPrefsName, bool bSaveEverySet)
    : m_sFilename(BuildPath(sPrefsName).string()), m_autoSave(bSaveEverySet) {
    Load();
}

void Prefs::Set(const std::string& key, Entry value) {
    CheckStorable(key, value);
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_dict[found->second].second = std::move(value);
    } else {
        // The size before the append is the position the new entry will get.
        m_index.emplace(key, m_dict.size());
        m_dict.emplace_back(key, std::move(value));
    }
    MarkChanged();
}

void Prefs::DeleteKey(const std::string& key) {
    if (const auto found = m_index.find(key); found != m_index.end()) {
        m_dict.erase(m_dict.begin() + static_cast<std::ptrdiff_t>(found->second));
        // Erasing moves every later entry down by one, so the old positions are wrong: after
        // deleting position 1 of 3, the entry at 2 sits at 1. The index is therefore rebuilt.
        m_index.clear();
        for (std::size_t i = 0; i < m_dict.size(); ++i) {
            m_index.emplace(m_dict[i].first, i);
        }
    }
    MarkChanged();
}

void Prefs::Clear() {
    m_dict.clear();
    m_index.clear();
    Save(false);
}

// Only the entries are taken over; this table keeps its own file name and save mode.
void Prefs::Copy(const Prefs& other) {
    m_dict = other.m_dict;
    m_index = other.m_index;
    MarkChanged();
}

void Prefs::MarkChanged() {
    // Set before the save, which clears it again on success. If the save is skipped, the flag
    // still tells that the file is behind.
    m_dirty = true;
    if (m_autoSave) {
        Save(false);
    }
}

void Prefs::Save(bool force) {
    // A forced save passes both the block and the retry delay. A skipped save returns without
    // touching the dirty flag.
    if (!force && (*m_blockAutoSave || Time::RealNow() < m_retryAfter)) {
        return;
    }
    if (const std::error_code error = Files::WriteKeepingPrevious(m_sFilename, ToString())) {
        // A full disk or a read-only folder is the world's failure, not the program's: an error, not an exception.
        Console::Error("Prefs: could not write '" + m_sFilename + "': " + error.message());
        m_retryAfter = Time::RealNow() + k_retryDelaySeconds;
        m_dirty = true;
        return;
    }
    // One success lifts the delay, so later unforced saves run at once.
    m_retryAfter = 0.0;
    m_dirty = false;
}

void Prefs::Load() {
    const std::string name = Path(m_sFilename).filename().string();
    m_dirty = false;
    if (!Files::Exists(m_sFilename)) {
        WexelCore::Log("Prefs: database '" + name + "' does not yet exist so nothing to load.");
        Discard();
        return;
    }
    try {
        const std::size_t count = Read(m_sFilename);
        WexelCore::Log(fmt::format("Prefs: successfully loaded prefs database '{}' with {} entries.", name, count));
        return;
    } catch (const ParseFailure& failure) {
        WexelCore::Log("Prefs: '" + name + "' parse error! " + failure.what());
        // Reading may have stopped halfway, so the entries already added must go.
        Discard();
    }
    // Every save keeps the content it replaces: a damaged file costs at most the last save, not the whole table.
    const Path previous = Files::PreviousCopy(m_sFilename);
    if (!Files::Exists(previous)) {
        return;
    }
    try {
        const std::size_t count = Read(previous);
        WexelCore::LogWarning(fmt::format("Prefs: restored '{}' from its previous copy with {} entries.", name, count));
        // Mended in place, so that the next save keeps the good copy rather than the damaged file; until that
        // succeeds the table stays dirty.
        m_dirty = static_cast<bool>(Files::Write(m_sFilename, ToString()));
    } catch (const ParseFailure& failure) {
        WexelCore::Log("Prefs: the previous copy of '" + name + "' is damaged too! " + failure.what());
        Discard();
    }
}

// Checks the count before emptying the table, then adds entries as they pass. A throw in the loop
// leaves a partial table, which the caller has to discard. Lines after the counted ones are not
// read.
std::size_t Prefs::Read(const Path& file) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        throw ParseFailure("Unreadable file");
    }
    LineReader lines(*text);
    const std::optional<std::int32_t> count = ParseInt(lines.Next().value_or(""));
    if (!count || *count < 0) {
        throw ParseFailure("Invalid count");
    }
    Discard();
    for (std::int32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> line = lines.Next();
        if (!line) {
            throw ParseFailure("Unexpected end of file");
        }
        auto [key, value] = ParseEntry(*line);
        // The index can hold one position per key, so a repeated key fails the file instead of
        // hiding an entry.
        if (m_index.contains(key)) {
            throw ParseFailure("Duplicate key '" + key + "'");
        }
        // The key is copied into the index before the next line moves it away.
        m_index.emplace(key, m_dict.size());
        m_dict.emplace_back(std::move(key), std::move(value));
    }
    return static_cast<std::size_t>(*count);
}

void Prefs::Discard() {
    m_dict.clear();
    m_index.clear();
}

DateTime Prefs::LastWriteAccessUTC() const {
    std::error_code error;
    // The error_code form reports a missing file through the variable instead of throwing.
    const auto written = std::filesystem::last_write_time(m_sFilename, error);
    if (error) {
        return DateTime::FromTicks(k_neverWrittenTicks);
    }
    // The file clock may count from another epoch than Unix time, so it is converted to the system
    // clock first.
    const auto wall = std::chrono::file_clock::to_sys(written);
    return DateTime::FromUnixSeconds(std::chrono::duration<double>(wall.time_since_epoch()).count());
}

std::string Prefs::ToString() const {
    std::string text = std::to_string(m_dict.size()) + "\n";
    for (const auto& [key, value] : m_dict) {
        // The same text is hashed and written, so loading can repeat the hash from the line alone.
        const std::string valueText = ValueText(value);
        text +=
            Format("{0}={1:X8},{2}{3}", key, ComputeCheckValue(key, valueText), GetTypeCode(value), valueText) + "\n";
    }
    return text;
}

// The order key, value text, device identifier, salt is part of the file format: changing it makes
// existing files fail their checks.
std::uint32_t Prefs::ComputeCheckValue(std::string_view key, std::string_view val) {
    std::string hashed;
    hashed.append(key).append(val).append(WexelCore::DeviceIdentifier()).append(Salt());
    return FNV1aHash32(hashed);
}

std::uint32_t Prefs::FNV1aHash32(std::string_view s) {
    std::uint32_t hash = k_fnvOffsetBasis;
    for (const char byte : s) {
        // The cast prevents sign extension: where char is signed, byte 0xE4 would otherwise enter
        // as 0xFFFFFFE4 and change the hash.
        hash ^= static_cast<unsigned char>(byte);
        // Unsigned multiplication wraps modulo 2^32, as the algorithm expects.
        hash *= k_fnvPrime;
    }
    return hash;
}

Path Prefs::BuildPath(std::string_view sPrefsName) {
    return Application::DataFolder() / (std::string(sPrefsName) + ".dat");
}

char Prefs::GetTypeCode(const Entry& value) {
    // Indexed by the variant's alternative, so the letters must follow the order of Entry's types:
    // a bool has index 2 and gives 'b'. The array takes its size from the variant.
    static constexpr std::array<char, std::variant_size_v<Entry>> k_codes{'i', 'f', 'b', 's'};
    return k_codes.at(value.index());
}

std::string Prefs::ValueText(const Entry& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            // The type is chosen at compile time; the last branch serves the string alternative.
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return std::to_string(held);
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatText(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                return BoolText(held);
            } else {
                return held;
            }
        },
        value);
}

std::string Prefs::Salt() {
    return k_salt();
}

} // namespace Axle
