#pragma once

#include "Engine/Scene/Codec.h"

namespace Axle {

/// Declared methods that a template binds to something that happens, such as a click. In content, one call or a
/// list of calls, each either "Method" or {"method": "Method", "target": "Object", "argument": 3}. Without a target
/// the nearest component that declares the method is bound, from this object up. "SetActive" acts on the target
/// object itself. A method that nothing declares fails the load.
class BoundCalls {
public:
    /// Makes the calls in order. One without a constant argument is given this one.
    void Invoke(const Value& argument = {}) const;
    bool IsEmpty() const { return m_calls.empty(); }
    /// Whether one of the calls goes to exactly this target and method.
    bool Has(const Object& target, std::string_view method) const;

private:
    friend struct Codec<BoundCalls>;

    struct Call {
        Ref<Object> target;
        std::string method;
        std::optional<Value> argument;
    };

    std::vector<Call> m_calls;
};

template <>
struct Codec<BoundCalls> {
    static void Read(BoundCalls& field, const Value& value, const ReadContext& context);
    static void Remap(BoundCalls& field, const CopyMap& copies);
};

} // namespace Axle
