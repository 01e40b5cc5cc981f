#pragma once

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Engine/Scene/Component.h"

#include <functional>

namespace Axle {

/// Shared, immutable-by-convention data loaded from content: a mesh, a clip, a settings record. Held by shared_ptr.
///
/// A class with declared fields and an AXLE_REGISTER line loads from "Name.asset.json", or from an object written in
/// place of the name. Other formats register an AssetFormat.
class Asset {
public:
    AXLE_FIELDS()
    AXLE_METHODS()

    virtual ~Asset() = default;

    /// The file's name without folders or extension.
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Bytes held, for memory reports.
    virtual std::size_t MemorySize() const { return 0; }
    /// Called once the declared fields are read. Throw to refuse them.
    virtual void OnLoaded() {}

private:
    std::string m_name;
};

/// The bytes of a ".bytes", ".txt", ".tsv" or ".csv" file.
class RawAsset : public Asset {
public:
    Bytes bytes;

    std::string_view Text() const { return AsText(bytes); }
    std::size_t MemorySize() const override { return bytes.size(); }
};

/// What an AssetFormat is given.
struct AssetSource {
    Path file;
    Bytes bytes;
    /// What followed a ":" in the resource's name, such as the node in "Micro:Wheel"; else empty.
    std::string item;
};

namespace Detail {
using AssetReader = std::function<std::shared_ptr<Asset>(AssetSource&)>;
void AddAssetFormat(const std::type_info& type, std::vector<std::string> extensions, AssetReader read);
std::shared_ptr<Asset> LoadAsset(const std::type_info& type, std::string_view name);
} // namespace Detail

/// Teaches Resources to load a T from files with these extensions. Declare one at namespace scope. The reader throws
/// for a damaged file.
template <class T>
struct AssetFormat {
    AssetFormat(std::vector<std::string> extensions, Detail::AssetReader read) {
        Detail::AddAssetFormat(typeid(T), std::move(extensions), std::move(read));
    }
};

/// Adds checks to Resources::CheckAll from a module that knows more of the content than the loader does, such as the
/// fonts that a text needs. Declare one at namespace scope. The check answers one line for each problem, naming the
/// file; it runs after the loader's own, so it may skip files that fail to load.
struct ContentCheck {
    explicit ContentCheck(std::function<std::vector<std::string>()> check);
};

/// Content by name. A name is a file's path without its extension, or any tail of that path which only one file of
/// the kind has: "HudScreen" finds "UI/Screens/HudScreen.object.json". Everything loaded is cached.
///
/// A missing resource gives an empty result. A damaged one throws SetupError, naming the file and the field.
namespace Resources {

/// A template, from "Name.object.json" or a "*.set.json".
Ref<SceneObject> LoadTemplate(std::string_view name);

/// For an Asset type, a shared_ptr. For SceneObject, the template. For a component, the one at the template's root.
template <class T>
auto Load(std::string_view name) {
    if constexpr (std::same_as<T, SceneObject>) {
        return LoadTemplate(name);
    } else if constexpr (std::derived_from<T, Component>) {
        const Ref<SceneObject> root = LoadTemplate(name);
        return root ? root->Find<T>() : Ref<T>();
    } else {
        return std::dynamic_pointer_cast<T>(Detail::LoadAsset(typeid(T), name));
    }
}

template <class T>
using Loaded = decltype(Load<T>({}));

/// Waits for a turn to load. Turns are handed out from the next frame on, a few each frame.
Routine WaitForTurn();

/// Loads without stalling this frame: `co_await Resources::LoadInBackground<T>(name, result)`.
template <class T>
Routine LoadInBackground(std::string name, Loaded<T>& result) {
    co_await WaitForTurn();
    result = Load<T>(name);
}

/// The full names of the files with this extension (".object.json") in a folder of this name, or anywhere; sorted.
std::vector<std::string> List(std::string_view extension, std::string_view folder = {});

/// Every "*.asset.json" in a folder of this name that is a T.
template <std::derived_from<Asset> T>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> all;
    for (const std::string& name : List(".asset.json", folder)) {
        if (auto asset = Load<T>(name)) {
            all.push_back(std::move(asset));
        }
    }
    return all;
}

/// The content of any file, found by name and extension.
std::optional<std::string> ReadText(std::string_view name, std::string_view extension);
/// A plain "Name.json" document; null when missing.
const Value& LoadDocument(std::string_view name);

/// Adds a file from memory, such as "Door.object.json", ahead of the content folders.
void Provide(std::string_view fileName, std::string content);
/// Hides a file such as "Door.object.json" from the content folders for the rest of the World, as if it were
/// missing; for checking how callers cope without it.
void Withhold(std::string_view fileName);

std::vector<std::shared_ptr<Asset>> LoadedAssets();
/// Drops the cached assets that nothing else holds.
void UnloadUnused();

/// Loads every template, scene and asset file and answers one line for each that fails, then the lines of every
/// ContentCheck. Files whose name begins with "_" are only ever extended, and are checked through those that extend
/// them.
std::vector<std::string> CheckAll();

} // namespace Resources
} // namespace Axle
