#pragma once

#include "Engine/Scene/Codec.h"

/// Makes a component or an asset class known to content, copying and messages. One line in its source file, inside
/// the namespace. Base is the nearest registered base class: Component or Asset at the least.
#define AXLE_REGISTER(Class, Base) AXLE_REGISTER_AT(Class, Base, __LINE__)
#define AXLE_REGISTER_AT(Class, Base, line) AXLE_REGISTER_NAMED(Class, Base, line)
#define AXLE_REGISTER_NAMED(Class, Base, line) static const ::Axle::Registration<Class, Base> s_registration##line

namespace Axle {

/// What content knows of a class. Root is Component or Asset.
template <class Root>
struct ClassInfo {
    struct Method {
        std::string_view name;
        bool takesArgument;
        std::function<void(Root&, const Value&)> call;
    };

    const std::type_info* type;
    const std::type_info* baseType;
    /// Null for an abstract class.
    std::unique_ptr<Root> (*create)();
    void (*collectOwnFields)(Root&, std::vector<Field>&);
    void (*collectOwnMethods)(Root&, std::vector<Method>&);

    static void Add(const ClassInfo& info);
    /// By TypeName; a name's last part will do where only one class has it.
    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo* Find(const std::type_info& type);

    /// The object's declared fields, those of its bases first. Throws when its class is not registered.
    static std::vector<Field> FieldsOf(Root& object);
    static const Method* FindMethod(Root& object, std::string_view name);
};

extern template struct ClassInfo<Component>;
extern template struct ClassInfo<Asset>;

namespace Detail {

template <class Root>
struct MethodCollector {
    std::vector<typename ClassInfo<Root>::Method>& methods;

    template <class Class, class Result, class... Args>
    void operator()(std::string_view name, Result (Class::*method)(Args...)) {
        Add<Class, std::remove_cvref_t<Args>...>(name, method);
    }
    template <class Class, class Result, class... Args>
    void operator()(std::string_view name, Result (Class::*method)(Args...) const) {
        Add<Class, std::remove_cvref_t<Args>...>(name, method);
    }
    template <class Result, class... Args>
    void operator()(std::string_view name, Result (*function)(Args...)) {
        Add<Root, std::remove_cvref_t<Args>...>(name, [function](Root&, Args... args) { function(args...); });
    }

private:
    template <class Class, class... Args>
    void Add(std::string_view name, auto method) {
        static_assert(sizeof...(Args) <= 1, "A declared method takes one argument at most");
        methods.push_back({name, sizeof...(Args) == 1, [method](Root& object, [[maybe_unused]] const Value& argument) {
                               std::invoke(method, dynamic_cast<Class&>(object), Decode<Args>(argument)...);
                           }});
    }

    template <class T>
    static T Decode(const Value& argument) {
        T decoded{};
        Codec<T>::Read(decoded, argument, {});
        return decoded;
    }
};

} // namespace Detail

template <class Class, class Base>
class Registration {
    using Root = std::conditional_t<std::derived_from<Class, Component>, Component, Asset>;
    using Info = ClassInfo<Root>;
    using Fields = Detail::FieldCollector;
    using Methods = Detail::MethodCollector<Root>;
    static_assert(std::derived_from<Class, Base> && std::derived_from<Base, Root>);

public:
    Registration() { Info::Add({&typeid(Class), &typeid(Base), Factory(), &CollectFields, &CollectMethods}); }

private:
    // A list that the class merely inherits belongs to Base, which shows in the type of the pointer to it.
    template <class T>
    using FieldList = decltype(&T::template VisitFields<Fields>);
    template <class T>
    using MethodList = decltype(&T::template VisitMethods<Methods>);

    static auto Factory() -> std::unique_ptr<Root> (*)() {
        if constexpr (std::default_initializable<Class>) {
            return []() -> std::unique_ptr<Root> { return std::make_unique<Class>(); };
        } else {
            return nullptr;
        }
    }

    static void CollectFields(Root& object, std::vector<Field>& fields) {
        if constexpr (std::same_as<Class, Root> || !std::same_as<FieldList<Class>, FieldList<Base>>) {
            Fields collector{fields};
            static_cast<Class&>(object).VisitFields(collector);
        }
    }

    static void CollectMethods(Root& object, std::vector<typename Info::Method>& methods) {
        if constexpr (std::same_as<Class, Root> || !std::same_as<MethodList<Class>, MethodList<Base>>) {
            Methods collector{methods};
            static_cast<Class&>(object).VisitMethods(collector);
        }
    }
};

} // namespace Axle
