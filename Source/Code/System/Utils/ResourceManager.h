#pragma once

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Axle {

/// Loads assets, templates and template components by their path in the app's resources, at once or in the
/// background, with an optional process-wide cache keyed by path alone. Main thread only.
///
/// T is an Asset class, SceneObject (a template) or a Component class (the one at a template's root); a result is
/// the Resources::Loaded<T> of it, empty when the path has nothing of that kind behind it.
class ResourceManager {
public:
    template <class T>
    using Result = Resources::Loaded<T>;
    template <class T>
    using Completion = std::function<void(Result<T>)>;

    /// From the cache when the path is cached, even as another kind (which gives empty). With `cache`, a path not yet
    /// cached is remembered with its result, an empty one too, until ClearCache.
    template <class T>
    static Result<T> LoadResource(std::string_view path, bool cache);
    template <class T>
    static Result<T> LoadResourceDLC(std::string_view path, bool cache) {
        return LoadResource<T>(path, cache);
    }

    /// A routine for the caller to start: it hands the asset to `onComplete` once loaded and ends one frame later.
    /// An empty path calls nothing. Without a callback nothing is cached.
    template <class T>
    static Routine LoadResourceAsync(std::string path, bool cache, Completion<T> onComplete);
    /// As LoadResourceAsync, but always reports: an empty path hands over an empty result.
    template <class T>
    static Routine LoadResourceDLCAsync(std::string path, bool cache, Completion<T> onComplete);
    /// There is no separate download content here: nothing is unloaded and the answer is false.
    static bool UnloadResourceDLC(std::string_view path, bool unloadAllLoadedObjects);

    /// Forgets every cached path; with `unloadUnusedAssets`, also drops loaded assets that nothing holds.
    static void ClearCache(bool unloadUnusedAssets);

    /// A new scene object of this name carrying a new T.
    template <std::derived_from<Component> T>
    static Ref<T> Create(std::string name);
    /// A copy of the object that `original` sits on, renamed unless `name` is empty; its T. Empty, with the failure
    /// logged, when the original is gone or the copy fails.
    template <std::derived_from<Component> T>
    static Ref<T> Create(const Ref<T>& original, std::string name);

    static bool IsCached(std::string_view path);

private:
    /// What a load gave, whatever its kind; monostate for an empty result.
    using Item = std::variant<std::monostate, std::shared_ptr<Asset>, Ref<SceneObject>, Ref<Component>>;

    template <class T>
    static Item ToItem(const Result<T>& loaded);
    template <class T>
    static Result<T> FromItem(const Item& item);
    static const Item* Cached(std::string_view path);
    static void Remember(std::string_view path, Item item);
    static Ref<SceneObject> CopyOf(const Component* original);

    inline static WorldLocal<std::map<std::string, Item, std::less<>>> m_cachedItems{};
};

template <class T>
ResourceManager::Item ResourceManager::ToItem(const Result<T>& loaded) {
    if (!loaded) {
        return {};
    }
    if constexpr (std::same_as<T, SceneObject>) {
        return loaded;
    } else if constexpr (std::derived_from<T, Component>) {
        return Ref<Component>(loaded.Get());
    } else {
        return std::static_pointer_cast<Asset>(loaded);
    }
}

template <class T>
ResourceManager::Result<T> ResourceManager::FromItem(const Item& item) {
    if constexpr (std::same_as<T, SceneObject>) {
        const auto* object = std::get_if<Ref<SceneObject>>(&item);
        return object ? *object : Ref<SceneObject>();
    } else if constexpr (std::derived_from<T, Component>) {
        const auto* component = std::get_if<Ref<Component>>(&item);
        return component && *component ? Ref<T>(dynamic_cast<T*>(component->Get())) : Ref<T>();
    } else {
        const auto* asset = std::get_if<std::shared_ptr<Asset>>(&item);
        return asset ? std::dynamic_pointer_cast<T>(*asset) : std::shared_ptr<T>();
    }
}

template <class T>
ResourceManager::Result<T> ResourceManager::LoadResource(std::string_view path, bool cache) {
    if (path.empty()) {
        return {};
    }
    if (const Item* cached = Cached(path)) {
        return FromItem<T>(*cached);
    }
    Result<T> loaded = Resources::Load<T>(path);
    if (cache) {
        Remember(path, ToItem<T>(loaded));
    }
    return loaded;
}

template <class T>
Routine ResourceManager::LoadResourceAsync(std::string path, bool cache, Completion<T> onComplete) {
    if (path.empty()) {
        co_await NextFrame();
        co_return;
    }
    if (const Item* cached = Cached(path)) {
        if (onComplete) {
            onComplete(FromItem<T>(*cached));
        }
        co_await NextFrame();
        co_return;
    }
    Result<T> loaded{};
    co_await Resources::LoadInBackground<T>(path, loaded);
    if (onComplete) {
        if (cache) {
            Remember(path, ToItem<T>(loaded));
        }
        onComplete(loaded);
    }
    co_await NextFrame();
}

template <class T>
Routine ResourceManager::LoadResourceDLCAsync(std::string path, bool cache, Completion<T> onComplete) {
    if (path.empty() || Cached(path)) {
        if (onComplete) {
            onComplete(path.empty() ? Result<T>() : FromItem<T>(*Cached(path)));
        }
        co_await NextFrame();
        co_return;
    }
    Result<T> kept{};
    Routine load = LoadResourceAsync<T>(path, cache, [&kept](Result<T> loaded) { kept = std::move(loaded); });
    co_await load;
    if (onComplete) {
        onComplete(kept);
    }
    co_await NextFrame();
}

template <std::derived_from<Component> T>
Ref<T> ResourceManager::Create(std::string name) {
    return SceneObject::Create(std::move(name))->template Add<T>();
}

template <std::derived_from<Component> T>
Ref<T> ResourceManager::Create(const Ref<T>& original, std::string name) {
    const Ref<SceneObject> copy = CopyOf(original.Get());
    if (!copy) {
        return {};
    }
    if (!name.empty()) {
        copy->SetName(std::move(name));
    }
    return copy->template Find<T>();
}

} // namespace Axle
