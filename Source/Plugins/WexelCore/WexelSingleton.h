#pragma once

#include "Engine/Base/Names.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Component.h"

namespace Axle {

namespace Detail {
/// The service's template for this kind of device and build, tried from the most particular name
/// ("WexelCoreAndroidTV") to the bare one ("WexelCore"); empty when none exists.
Ref<SceneObject> FindServiceTemplate(const std::string& serviceName);
/// Names the service's object after it and keeps that object across scene loads.
void KeepServiceObject(Component& service, const std::string& serviceName);
} // namespace Detail

/// Base of a service that exists once per process and survives scene loads. T is the service itself. The first Get
/// adopts a T found in the scene, or copies the service's template, or makes a bare object for it; only the first
/// attempt creates anything, so an empty answer later means the service is gone.
///
///     class WexelCore : public WexelSingleton<WexelCore> { ... };   // WexelSingleton<WexelCore>::Get()
template <class T>
class WexelSingleton : public Component {
public:
    /// The live instance, created on the first attempt; empty once lazy creation is off and none lives.
    static Ref<T> Get();
    /// True while an instance lives. Never creates one.
    static bool Exists() { return static_cast<bool>(*g_instance); }
    /// Allows a new instance when none lives, then answers Get.
    static Ref<T> Create();
    /// Destroys the instance's object at the end of the frame and stops lazy creation.
    static void Destroy();

    static bool LazyCreate() { return *g_bLazyCreate; }
    static void SetLazyCreate(bool lazyCreate) { *g_bLazyCreate = lazyCreate; }

    /// The type's name, with its namespace and a dot where it has one: the name of its object and its templates.
    static std::string ServiceName() { return TypeName<T>(); }

protected:
    /// Adopts this component as the instance when none lives; a second one is left alone.
    void SetInstance();

private:
    inline static WorldLocal<Ref<T>> g_instance{};
    inline static WorldLocal<bool> g_bLazyCreate{true};
};

template <class T>
Ref<T> WexelSingleton<T>::Get() {
    if (*g_instance) {
        return *g_instance;
    }
    *g_instance = FindByType<T>();
    if (*g_instance) {
        *g_bLazyCreate = false;
    } else if (*g_bLazyCreate) {
        *g_bLazyCreate = false;
        const std::string name = ServiceName();
        if (const Ref<SceneObject> serviceTemplate = Detail::FindServiceTemplate(name)) {
            const Ref<SceneObject> copy = serviceTemplate->Instantiate(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
            // A copy may have adopted itself during its creation; the component on its root is the one wanted.
            if (const Ref<T> found = copy->Find<T>()) {
                *g_instance = found;
            }
        }
        if (!*g_instance) {
            const Ref<T> made = SceneObject::Create(name)->template Add<T>();
            *g_instance = made;
        }
    }
    if (T* instance = g_instance->Get()) {
        Detail::KeepServiceObject(*instance, ServiceName());
    }
    return *g_instance;
}

template <class T>
Ref<T> WexelSingleton<T>::Create() {
    if (!*g_instance) {
        *g_bLazyCreate = true;
    }
    return Get();
}

template <class T>
void WexelSingleton<T>::Destroy() {
    if (T* instance = g_instance->Get()) {
        instance->Owner().Destroy();
    }
    *g_instance = {};
    *g_bLazyCreate = false;
}

template <class T>
void WexelSingleton<T>::SetInstance() {
    if (*g_instance) {
        return;
    }
    *g_instance = Ref<T>(static_cast<T*>(this));
    Detail::KeepServiceObject(*this, ServiceName());
}

} // namespace Axle
