/*
 * Holds the parts of the loader that need no type parameter: the path cache and the copying of
 * objects. The load templates ask Cached first and store through Remember, while Create builds on
 * CopyOf.
 */
#include "Code/System/Utils/ResourceManager.h"

#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

bool ResourceManager::UnloadResourceDLC(std::string_view /*path*/, bool /*unloadAllLoadedObjects*/) {
    return false;
}

void ResourceManager::ClearCache(bool unloadUnusedAssets) {
    // Emptied first, because cached entries hold their assets and would keep them from being
    // unloaded below.
    m_cachedItems->clear();
    if (unloadUnusedAssets) {
        Resources::UnloadUnused();
    }
}

bool ResourceManager::IsCached(std::string_view path) {
    // Also true for a path whose remembered load came back empty.
    return Cached(path) != nullptr;
}

const ResourceManager::Item* ResourceManager::Cached(std::string_view path) {
    const auto found = m_cachedItems->find(path);
    // Map entries do not move on insertion, so the pointer outlasts Remember but not ClearCache.
    return found == m_cachedItems->end() ? nullptr : &found->second;
}

void ResourceManager::Remember(std::string_view path, Item item) {
    // The first result stays: a later load of another kind must not replace it.
    m_cachedItems->try_emplace(std::string(path), std::move(item));
}

Ref<SceneObject> ResourceManager::CopyOf(const Component* original) {
    if (!original) {
        WexelCore::LogError("Cannot create a clone of an instance if the original is null!");
        return {};
    }
    Ref<SceneObject> copy = original->Owner().Instantiate();
    if (!copy) {
        WexelCore::LogError("Instanced object is null so something went wrong!");
    }
    return copy;
}

} // namespace Axle
