/*
 * Keeps typed key-value settings in memory and stores them as one JSON file. The first getter,
 * setter or key query loads the file through Loaded, which also arranges a save on pause. Setters
 * and deletions only alter the map and mark it changed; Save writes the whole map and clears the
 * mark. The store is held per World, and each key has one value of one kind at a time.
 */
#include "Engine/Scene/Preferences.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Application.h"

namespace Axle::Preferences {
namespace {

constexpr std::string_view k_fileName = "preferences.json";

/// The file keeps each kind in its own map, so that a float that happens to be whole reads back as a float.
enum class Kind { Int, Float, Text };
// In the order of Kind: Parse turns a position here into a Kind and Write turns a Kind into a
// position, so both must change together.
constexpr std::array<std::string_view, 3> k_sections{"ints", "floats", "strings"};

struct Entry {
    Kind kind;
    Value value;
};

struct Store {
    bool loaded = false;
    bool changed = false;
    std::map<std::string, Entry, std::less<>> entries;
};

WorldLocal<Store> g_store;

Path FilePath() {
    return Application::DataFolder() / k_fileName;
}

// JSON has no infinity, so a float that is not finite is written as its name.
constexpr std::array<std::pair<std::string_view, float>, 2> k_infinities{
    {{"Infinity", std::numeric_limits<float>::infinity()}, {"-Infinity", -std::numeric_limits<float>::infinity()}}};

std::optional<Value> ReadInt(const Value& value) {
    return value.GetKind() == Value::Kind::Int ? std::optional(value) : std::nullopt;
}

std::optional<Value> ReadFloat(const Value& value) {
    // The section decides the kind, so a plain 2 under "floats" becomes the float 2.
    if (value.IsNumber()) {
        return Value(value.AsFloat());
    }
    for (const auto& [name, infinity] : k_infinities) {
        if (value == name) {
            return Value(infinity);
        }
    }
    return std::nullopt;
}

std::optional<Value> ReadText(const Value& value) {
    return value.IsText() ? std::optional(value) : std::nullopt;
}

Value Written(const Entry& entry) {
    if (entry.kind == Kind::Float) {
        for (const auto& [name, infinity] : k_infinities) {
            // Not a number equals neither infinity, but SetFloat never stores it, so the two names
            // are enough.
            if (entry.value.AsFloat() == infinity) {
                return Value(name);
            }
        }
    }
    return entry.value;
}

/// The entries of a well-formed file; nothing at all for a damaged one.
std::optional<std::map<std::string, Entry, std::less<>>> Parse(std::string_view text) {
    const std::optional<Value> document = Json::TryParse(text);
    if (!document || !document->IsMap()) {
        return std::nullopt;
    }
    std::map<std::string, Entry, std::less<>> entries;
    for (const auto& [section, values] : document->AsMap()) {
        const auto kind = std::ranges::find(k_sections, section);
        // One unknown section or one value of the wrong kind rejects the whole file, so a
        // half-read store never replaces the entries.
        if (kind == k_sections.end() || !values.IsMap()) {
            return std::nullopt;
        }
        const auto parsedKind = static_cast<Kind>(kind - k_sections.begin());
        for (const auto& [key, value] : values.AsMap()) {
            std::optional<Value> read = parsedKind == Kind::Int     ? ReadInt(value)
                                        : parsedKind == Kind::Float ? ReadFloat(value)
                                                                    : ReadText(value);
            if (!read) {
                return std::nullopt;
            }
            // A key that stands in two sections ends up with the kind and value read last.
            entries[key] = {parsedKind, std::move(*read)};
        }
    }
    return entries;
}

void Load(Store& store) {
    // Set before the handler is added, so that a later call cannot add a second one, even if
    // reading the file throws.
    store.loaded = true;
    Application::PauseChanged().Add([](bool paused) {
        if (paused) {
            Save();
        }
    });
    const std::optional<std::string> text = Files::ReadText(FilePath());
    // Without a file the store starts empty and unchanged, so Save writes nothing until something
    // is set or changed.
    if (!text) {
        return;
    }
    if (auto entries = Parse(*text)) {
        store.entries = std::move(*entries);
        return;
    }
    // Every save keeps the content it replaced, which costs a damaged file no more than its last save. The file is
    // mended in place, so that the next save keeps the good copy rather than the damaged one.
    const std::optional<std::string> previous = Files::ReadText(Files::PreviousCopy(FilePath()));
    if (auto entries = previous ? Parse(*previous) : std::nullopt) {
        store.entries = std::move(*entries);
        store.changed = static_cast<bool>(Files::Write(FilePath(), *previous));
        Console::Warning(fmt::format("Preferences: {} is damaged; its previous copy was restored", k_fileName));
    } else {
        // Marks the empty store as changed, so the next Save replaces the damaged file even if no
        // key is set before then.
        store.changed = true;
        Console::Warning(fmt::format("Preferences: {} is damaged and was discarded", k_fileName));
    }
}

Store& Loaded() {
    Store& store = *g_store;
    if (!store.loaded) {
        Load(store);
    }
    return store;
}

const Value* Get(std::string_view key, Kind kind) {
    const Store& store = Loaded();
    const auto found = store.entries.find(key);
    // A key of another kind looks the same as a missing one. The pointer leads into the map and is
    // good only until the entry is replaced or erased, so the getters copy the value out at once.
    return found != store.entries.end() && found->second.kind == kind ? &found->second.value : nullptr;
}

void Set(std::string_view key, Kind kind, Value value) {
    Store& store = Loaded();
    // Replaces the kind along with the value: after SetInt and then SetString on one key, GetInt
    // gives its fallback.
    store.entries.insert_or_assign(std::string(key), Entry{kind, std::move(value)});
    store.changed = true;
}

std::string Write(const Store& store) {
    std::array<ValueMap, k_sections.size()> sections;
    for (const auto& [key, entry] : store.entries) {
        // The kind is the index of the section. The map is sorted, so keys are appended in the
        // same order at every save, and a section without entries is still written as an empty
        // map.
        sections[static_cast<std::size_t>(entry.kind)].Append(key, Written(entry));
    }
    ValueMap document;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        document.Append(std::string(k_sections[i]), Value(std::move(sections[i])));
    }
    return Json::Write(Value(std::move(document)));
}

} // namespace

int GetInt(std::string_view key, int fallback) {
    const Value* value = Get(key, Kind::Int);
    return value ? value->AsInt() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Value* value = Get(key, Kind::Float);
    return value ? value->AsFloat() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Value* value = Get(key, Kind::Text);
    return value ? value->AsText() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Set(key, Kind::Int, Value(value));
}

void SetFloat(std::string_view key, float value) {
    // Not a number cannot be written, and reads back as the default.
    if (std::isnan(value)) {
        // Deleting also removes an earlier value, which would otherwise be read back in place of
        // the default.
        DeleteKey(key);
        return;
    }
    Set(key, Kind::Float, Value(value));
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, Kind::Text, Value(std::string(value)));
}

bool HasKey(std::string_view key) {
    // True for a key of any kind, so a getter of another kind can still return its fallback.
    return Loaded().entries.contains(key);
}

void DeleteKey(std::string_view key) {
    Store& store = Loaded();
    // Deleting a missing key leaves the store unchanged and causes no write.
    if (const auto found = store.entries.find(key); found != store.entries.end()) {
        store.entries.erase(found);
        store.changed = true;
    }
}

void DeleteAll() {
    Store& store = Loaded();
    // Tested before the clear, which would hide that there was anything to delete. The |= keeps a
    // change that is still waiting to be saved.
    store.changed |= !store.entries.empty();
    store.entries.clear();
}

void Save() {
    // Goes to the store directly rather than through Loaded: if nothing has been read yet there is
    // nothing to save, and the file need not be loaded for it.
    Store& store = *g_store;
    if (!store.loaded || !store.changed) {
        return;
    }
    if (const std::error_code error = Files::WriteKeepingPrevious(FilePath(), Write(store))) {
        Console::Error(fmt::format("Preferences: cannot write {}: {}", k_fileName, error.message()));
        return;
    }
    store.changed = false;
}

} // namespace Axle::Preferences
