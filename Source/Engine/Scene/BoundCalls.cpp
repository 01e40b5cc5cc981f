/*
 * Turns the calls written in content into pairs of receiver and method name, and makes those calls
 * later. Reading finds each receiver at once, so a wrong name fails the load and not the click.
 * Only the name of the method is kept, and Invoke looks it up again on the receiver. When a
 * template is copied, Remap moves the receivers over to the copy.
 */
#include "Engine/Scene/BoundCalls.h"

#include "Engine/Scene/Private/ContentError.h"
#include "Engine/Scene/Register.h"

#include <algorithm>

namespace Axle {
namespace {

/// Acts on the object itself rather than on one of its components.
constexpr std::string_view k_setActive = "SetActive";

// The first component in the object's order wins when several declare the method; null when none
// does.
Component* DeclaringComponent(const SceneObject& object, std::string_view method) {
    for (Component* component : object.Components()) {
        if (ClassInfo<Component>::FindMethod(*component, method)) {
            return component;
        }
    }
    return nullptr;
}

Ref<Object> FindReceiver(const std::string& method, const Value* target, const ReadContext& context) {
    if (target) {
        SceneObject& object = context.FindObject(target->AsText());
        // Tested before the components, so a component's own method of this name is never bound.
        if (method == k_setActive) {
            return object;
        }
        if (Component* component = DeclaringComponent(object, method)) {
            return *component;
        }
        // A named target is final: its ancestors are not searched.
        throw ContentError(fmt::format("nothing on \"{}\" declares {}", target->AsText(), method));
    }
    if (!context.object) {
        throw ContentError("only a template binds calls");
    }
    if (method == k_setActive) {
        return *context.object;
    }
    // For "Close" on a button inside a panel, the button's components are asked first, then the
    // panel's, and so on up to the root.
    for (const SceneObject* object = context.object; object; object = object->Parent().Get()) {
        if (Component* component = DeclaringComponent(*object, method)) {
            return *component;
        }
    }
    throw ContentError(fmt::format("nothing here or above declares {}", method));
}

} // namespace

// Compares identity, so for a component's method the target must be that component, not the object
// it sits on.
bool BoundCalls::Has(const Object& target, std::string_view method) const {
    return std::ranges::any_of(m_calls,
                               [&](const Call& call) { return call.target.Get() == &target && call.method == method; });
}

void BoundCalls::Invoke(const Value& argument) const {
    // A copy, since a call may replace or destroy the owner of this list.
    const std::vector<Call> calls = m_calls;
    for (const Call& call : calls) {
        Object* target = call.target.Get();
        // A constant from the content wins over what the caller passes.
        const Value& given = call.argument ? *call.argument : argument;
        // A null target fails both casts, so its call is skipped and the rest still run.
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            object->SetActive(given.AsBool());
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            if (const auto* method = ClassInfo<Component>::FindMethod(*component, call.method)) {
                method->call(*component, given);
            }
        }
    }
}

void Codec<BoundCalls>::Read(BoundCalls& field, const Value& value, const ReadContext& context) {
    // An overriding value replaces the inherited calls instead of adding to them.
    field.m_calls.clear();
    const auto readOne = [&](const Value& item) {
        BoundCalls::Call call;
        const Value* target = nullptr;
        if (item.IsText()) {
            call.method = item.AsText();
        } else {
            // Rejects unknown keys, so that a misspelt "arguments" fails the load instead of being
            // ignored.
            for (const auto& [key, part] : item.AsMap()) {
                if (key != "method" && key != "target" && key != "argument") {
                    throw ContentError("no such field", {key});
                }
            }
            call.method = Detail::At("method", [&] { return item["method"].AsText(); });
            target = item.AsMap().Find("target");
            if (const Value* argument = item.AsMap().Find("argument")) {
                call.argument = *argument;
            }
        }
        if (item.IsText()) {
            call.target = FindReceiver(call.method, target, context);
        } else {
            // The error's path names the key to blame: "method" when there was no target to look
            // in.
            call.target =
                Detail::At(target ? "target" : "method", [&] { return FindReceiver(call.method, target, context); });
        }
        field.m_calls.push_back(std::move(call));
    };
    if (value.IsList()) {
        for (std::size_t i = 0; i < value.AsList().size(); ++i) {
            Detail::At(std::to_string(i), [&] { readOne(value.AsList()[i]); });
        }
    } else {
        readOne(value);
    }
}

void Codec<BoundCalls>::Remap(BoundCalls& field, const CopyMap& copies) {
    for (BoundCalls::Call& call : field.m_calls) {
        // Receivers outside the copied objects have no counterpart and stay as they are.
        if (const auto copy = copies.find(call.target.Get()); copy != copies.end()) {
            call.target = copy->second;
        }
    }
}

} // namespace Axle
