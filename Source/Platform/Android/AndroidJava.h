#pragma once

#include "Engine/Base/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// The calls an app makes into the Android system through the platform's Java bridge, by the class, field and method
/// names of the Android SDK and of the store's services. Each answer comes from the device profile (AndroidDevice).
/// Calling a class or member that the bridge does not know is a programming error and throws, as a missing Java
/// member would. Main thread only.
namespace Axle::AndroidJava {

class Object;

/// A Java interface implemented on this side, as a callback proxy is: the bridge calls it with the object that the
/// Java side hands to the interface's method (a null Object for null). It may be called on any thread.
using Proxy = std::function<void(const Object& argument)>;

/// A Java object as the bridge hands it out: its class and, for a plain record, its fields. A null reference has no
/// class. Copies share the object, so a record filled through one is filled for all.
class Object {
public:
    Object() = default;
    explicit Object(std::string className, ValueMap fields = {});

    bool IsNull() const { return !m_state; }
    const std::string& ClassName() const;

    /// An instance method that answers a plain value (a number, a flag, a text).
    Value Call(std::string_view method, const ValueList& arguments = {}) const;
    /// An instance method that answers an object; a null answer is a null Object.
    Object CallObject(std::string_view method, const ValueList& arguments = {}) const;
    /// An instance method whose last argument is a callback proxy: it answers later, through the proxy.
    void CallWithProxy(std::string_view method, const ValueList& arguments, Proxy proxy) const;
    /// An instance method that fills the record it is given, as "getMemoryInfo" does.
    void CallFilling(std::string_view method, const Object& record) const;
    /// A field of a record; null for one that is not set.
    Value Get(std::string_view field) const;
    void Set(std::string_view field, Value value) const;

private:
    struct State {
        std::string className;
        ValueMap fields;
    };
    std::shared_ptr<State> m_state;
};

/// The engine's Android activity: the static "currentActivity" of its activity class.
Object CurrentActivity();
Value GetStatic(std::string_view className, std::string_view field);
Value CallStatic(std::string_view className, std::string_view method, const ValueList& arguments = {});
Object CallStaticObject(std::string_view className, std::string_view method, const ValueList& arguments = {});
/// A static method that fills the record it is given, as "getMyMemoryState" does.
void CallStaticFilling(std::string_view className, std::string_view method, const Object& record);
/// A new object of the class, as its constructor with these arguments makes it.
Object New(std::string_view className, const ValueList& arguments = {});

} // namespace Axle::AndroidJava
