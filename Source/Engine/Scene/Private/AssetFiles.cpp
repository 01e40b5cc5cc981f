/*
 * Finds, reads and caches assets, which come either as records, authored as fields with a class
 * name, or as files of a registered format. LoadAsset tries a record first and then the formats in
 * the order of their registration. Both ways end in Remember, so later requests for the same file
 * and item share one object from g_loaded until UnloadUnused drops it. ReadInPlace builds an asset
 * from fields already at hand and does not touch the cache.
 */
#include "Engine/Scene/Private/AssetFiles.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/ContentError.h"
#include "Engine/Scene/Private/ContentFiles.h"
#include "Engine/Scene/Private/Parameters.h"
#include "Engine/Scene/Register.h"

#include <map>

namespace Axle {

AXLE_REGISTER(Asset, Asset);
AXLE_REGISTER(RawAsset, Asset);

namespace {

struct Format {
    const std::type_info* type;
    // Tried in this order; the first extension for which a file exists is used.
    std::vector<std::string> extensions;
    Detail::AssetReader read;
};

// Filled during static initialisation by the AssetFormat lines of every module.
std::vector<Format>& Formats() {
    // A local static is built on first call, so the list exists whichever source file registers
    // its format first.
    static std::vector<Format> formats;
    return formats;
}

/// Loaded assets by file and item, for as long as the World lasts or UnloadUnused leaves them.
WorldLocal<std::map<std::string, std::shared_ptr<Asset>, std::less<>>> g_loaded;
/// The records being read, innermost last: a record whose fields lead back to itself would never finish.
WorldLocal<std::vector<std::string>> g_reading;

const AssetFormat<RawAsset> k_rawFormat{{".bytes", ".txt", ".tsv", ".csv"}, [](AssetSource& source) {
                                            auto raw = std::make_shared<RawAsset>();
                                            raw->bytes = std::move(source.bytes);
                                            return raw;
                                        }};

// These keys steer the reading of the record itself and are kept from the fields of the asset.
constexpr std::array<std::string_view, 3> k_recordKeys{"type", "extends", "params"};

struct RecordLayer {
    ValueMap fields;
    std::string file;
};

/// The record's layers, those it extends first, each with its parameters filled in.
void CollectLayers(const ContentFiles::File& file, const ValueMap& given, std::vector<std::string>& chain,
                   std::vector<RecordLayer>& layers) {
    // Holds the names on the path from the requested record to this one. If a read throws, the
    // name is not popped, but the chain belongs to a single ReadRecord call and goes with it.
    chain.push_back(file.name);
    Detail::InFile(file.label, [&] {
        ValueMap body = ContentFiles::ReadAuthored(file).AsMap();
        ValueMap parameters = given;
        if (const Value* defaults = body.Find("params")) {
            parameters = Detail::At("params", [&] { return Parameters::Combine(defaults->AsMap(), given); });
            // Removed before the substitution, so the defaults are not themselves treated as part
            // of the record.
            body.Remove("params");
        }
        // Done before "extends" is looked up, so the name of the base record goes through the
        // substitution too.
        ValueMap fields = Parameters::Substitute(Value(std::move(body)), parameters).AsMap();
        if (const Value* base = fields.Find("extends")) {
            Detail::At("extends", [&] {
                const std::optional<ContentFiles::File> extended =
                    ContentFiles::Find(base->AsText(), ContentFiles::k_assetKind);
                if (!extended) {
                    throw ContentError(fmt::format("there is no asset \"{}\"", base->AsText()));
                }
                // If A extends B and B extends A, the chain is A, B when A turns up again, and the
                // error stops an endless recursion.
                if (std::ranges::find(chain, extended->name) != chain.end()) {
                    throw ContentError(fmt::format("\"{}\" extends itself", base->AsText()));
                }
                CollectLayers(*extended, parameters, chain, layers);
            });
        }
        // Added after the recursion, so a record follows what it extends: A extending B extending
        // C gives C, B, A.
        layers.push_back({std::move(fields), file.label});
    });
    chain.pop_back();
}

bool IsA(const ClassInfo<Asset>& info, const std::type_info& type) {
    // Climbs from the class to its bases. The walk ends at a class registered as its own base, or
    // at a base that is not registered.
    for (const ClassInfo<Asset>* at = &info; at; at = ClassInfo<Asset>::Find(*at->baseType)) {
        if (*at->type == type) {
            return true;
        }
        if (*at->baseType == *at->type) {
            break;
        }
    }
    return false;
}

std::unique_ptr<Asset> Create(std::string_view className, const std::type_info& wanted) {
    const ClassInfo<Asset>* info = ClassInfo<Asset>::Find(className);
    if (!info) {
        throw ContentError(fmt::format("there is no asset class \"{}\"", className), {"type"});
    }
    if (!IsA(*info, wanted)) {
        throw ContentError(fmt::format("{} is no {}", className, TypeName(wanted)), {"type"});
    }
    // A class without a create function is registered but cannot be made.
    if (!info->create) {
        throw ContentError(fmt::format("{} is abstract", className), {"type"});
    }
    return info->create();
}

void ReadRecordFields(Asset& asset, const ValueMap& fields, const ReadContext& context) {
    ValueMap declared;
    for (const auto& [key, value] : fields) {
        if (std::ranges::find(k_recordKeys, key) == k_recordKeys.end()) {
            declared.Append(key, value);
        }
    }
    Detail::ReadFields(ClassInfo<Asset>::FieldsOf(asset), Value(std::move(declared)), context);
}

/// Null when the record is of a class that is no `wanted`: a file of another kind may then have the name.
std::shared_ptr<Asset> ReadRecord(const ContentFiles::File& file, const std::type_info& wanted) {
    std::vector<RecordLayer> layers;
    std::vector<std::string> chain;
    CollectLayers(file, {}, chain, layers);
    // Searched from the back, so the record nearest to the request decides the class, and a record
    // without "type" takes it from the one it extends.
    const auto typed = std::ranges::find_if(layers.rbegin(), layers.rend(),
                                            [](const RecordLayer& layer) { return layer.fields.Contains("type"); });
    if (typed == layers.rend()) {
        throw ContentError("an asset names its class under \"type\"");
    }
    const std::string className = typed->fields.Find("type")->AsText();
    // An unknown class passes this test on purpose of the error: Create below then reports the
    // name instead of the record being silently passed over.
    if (const ClassInfo<Asset>* info = ClassInfo<Asset>::Find(className); info && !IsA(*info, wanted)) {
        return nullptr;
    }
    // Unlike the chain, which covers "extends", this catches loops through field values: reading A
    // needs B, whose fields need A again before A is in the cache.
    if (std::ranges::find(*g_reading, file.label) != g_reading->end()) {
        throw ContentError(fmt::format("\"{}\" needs itself to be read", file.ShortName()));
    }
    g_reading->push_back(file.label);
    struct Done {
        // Runs on an exception as well; a label left behind would make every later read of this
        // record fail as a loop.
        ~Done() { g_reading->pop_back(); }
    } done;
    // The wanted type was tested above, so any Asset will do here. The call runs under the file
    // that named the class, which may be one that the record extends.
    std::shared_ptr<Asset> asset =
        Detail::InFile(typed->file, [&] { return std::shared_ptr<Asset>(Create(className, typeid(Asset))); });
    // Extended layers come first, so a field set again by a later layer is read over the earlier
    // value.
    for (const RecordLayer& layer : layers) {
        Detail::InFile(layer.file, [&] { ReadRecordFields(*asset, layer.fields, {}); });
    }
    asset->SetName(std::string(file.ShortName()));
    // Called last, when the fields of every layer and the name are in place.
    Detail::InFile(file.label, [&] { asset->OnLoaded(); });
    return asset;
}

std::shared_ptr<Asset> Remember(const std::string& key, std::shared_ptr<Asset> asset) {
    // A null result is not stored, so the same file can still be loaded for another type.
    if (asset) {
        g_loaded->insert_or_assign(key, asset);
    }
    return asset;
}

std::shared_ptr<Asset> LoadFormatted(const Format& format, std::string_view name, std::string_view item) {
    for (const std::string& extension : format.extensions) {
        const std::optional<ContentFiles::File> file = ContentFiles::Find(name, extension);
        if (!file) {
            continue;
        }
        // An item has its own entry beside the whole file: the label alone, or the label, a colon
        // and the item.
        const std::string key = item.empty() ? file->label : file->label + ":" + std::string(item);
        if (const auto loaded = g_loaded->find(key); loaded != g_loaded->end()) {
            return loaded->second;
        }
        return Detail::InFile(file->label, [&] {
            const std::optional<std::string> text = ContentFiles::ReadText(*file);
            if (!text) {
                throw ContentError("the file cannot be read");
            }
            const ByteView bytes = AsBytes(*text);
            // The reader gets its own copy of the bytes and may move them away, as the raw format
            // does.
            AssetSource source{file->path, Bytes(bytes.begin(), bytes.end()), std::string(item)};
            std::shared_ptr<Asset> asset = format.read(source);
            if (asset) {
                asset->SetName(std::string(item.empty() ? file->ShortName() : item));
            }
            // Returns even when the reader gave null, so the format's remaining extensions are not
            // tried once a file was found.
            return Remember(key, std::move(asset));
        });
    }
    return nullptr;
}

} // namespace

namespace Detail {

void AddAssetFormat(const std::type_info& type, std::vector<std::string> extensions, AssetReader read) {
    Formats().push_back({&type, std::move(extensions), std::move(read)});
}

std::shared_ptr<Asset> LoadAsset(const std::type_info& type, std::string_view name) {
    // "a/b:c" asks for item "c" of file "a/b". Only the first colon splits, and without one the
    // whole name is the file.
    const std::size_t colon = name.find(':');
    const std::string_view file = name.substr(0, colon);
    const std::string_view item = colon == std::string_view::npos ? std::string_view() : name.substr(colon + 1);
    // Records have no items, so a name with an item goes straight to the formats.
    if (item.empty()) {
        if (std::shared_ptr<Asset> record = AssetFiles::LoadRecord(file, type)) {
            return record;
        }
    }
    // The formats made for the type itself; any format when any asset will do.
    for (const Format& format : Formats()) {
        // The match is exact: a request for a base class other than Asset does not reach the
        // formats of its derived classes.
        if (*format.type == type || type == typeid(Asset)) {
            if (std::shared_ptr<Asset> asset = LoadFormatted(format, file, item)) {
                return asset;
            }
        }
    }
    return nullptr;
}

} // namespace Detail

namespace AssetFiles {

std::shared_ptr<Asset> ReadInPlace(const ValueMap& fields, const std::type_info& type, const ReadContext& context) {
    const Value* className = fields.Find("type");
    // Without "type" the class asked for is itself created, so it must not be abstract then.
    const std::string name = className ? className->AsText() : TypeName(type);
    std::shared_ptr<Asset> asset = Create(name, type);
    ReadRecordFields(*asset, fields, context);
    asset->OnLoaded();
    return asset;
}

std::shared_ptr<Asset> LoadRecord(std::string_view name, const std::type_info& wanted) {
    const std::optional<ContentFiles::File> file = ContentFiles::Find(name, ContentFiles::k_assetKind);
    if (!file) {
        return nullptr;
    }
    if (const auto loaded = g_loaded->find(file->label); loaded != g_loaded->end()) {
        // The cached object may have been loaded for another type, so its actual class is tested
        // again. A mismatch gives null, as it does in ReadRecord.
        const Asset& asset = *loaded->second;
        const ClassInfo<Asset>* info = ClassInfo<Asset>::Find(typeid(asset));
        return !info || IsA(*info, wanted) ? loaded->second : nullptr;
    }
    return Remember(file->label, ReadRecord(*file, wanted));
}

} // namespace AssetFiles

std::vector<std::shared_ptr<Asset>> Resources::LoadedAssets() {
    std::vector<std::shared_ptr<Asset>> all;
    for (const auto& [key, asset] : *g_loaded) {
        // Each copy counts as a user, so UnloadUnused keeps these assets while the returned list
        // lives.
        all.push_back(asset);
    }
    return all;
}

void Resources::UnloadUnused() {
    // A count of 1 means that only the cache still holds the asset. One held by another unused
    // asset may stay until a later call.
    std::erase_if(*g_loaded, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace Axle
