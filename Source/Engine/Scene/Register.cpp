#include "Engine/Scene/Register.h"

#include "Engine/Base/WorldLocal.h"

#include <deque>
#include <typeindex>

namespace Axle {
namespace {

template <class Root>
struct Registry {
    // A deque, so that the entries handed out stay where they are while later classes register.
    std::deque<ClassInfo<Root>> classes;
    std::unordered_map<std::type_index, const ClassInfo<Root>*> byType;
    /// The classes' names, in the order of the classes, made on the first search by name.
    std::vector<std::string> names;
};

// Filled during static initialisation, in whatever order the registrations run, and constant afterwards.
template <class Root>
Registry<Root>& TheRegistry() {
    static Registry<Root> registry;
    return registry;
}

template <class Root>
using MethodLists = std::unordered_map<std::type_index, std::vector<typename ClassInfo<Root>::Method>>;

template <class Root>
MethodLists<Root>& MethodsByType() {
    // Built on first use from a live object, which is what the collectors need to see its type.
    static WorldLocal<MethodLists<Root>> lists;
    return *lists;
}

std::string_view LastPart(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

/// The class and its registered bases, the most derived first.
template <class Root>
std::vector<const ClassInfo<Root>*> Lineage(const Root& object) {
    std::vector<const ClassInfo<Root>*> lineage;
    for (const std::type_info* type = &typeid(object);;) {
        const ClassInfo<Root>* info = ClassInfo<Root>::Find(*type);
        if (!info) {
            throw std::logic_error(TypeName(*type) + " is not registered: give it an AXLE_REGISTER line");
        }
        lineage.push_back(info);
        if (*info->baseType == *info->type) {
            return lineage;
        }
        type = info->baseType;
    }
}

} // namespace

template <class Root>
void ClassInfo<Root>::Add(const ClassInfo& info) {
    Registry<Root>& registry = TheRegistry<Root>();
    if (!registry.byType.contains(*info.type)) {
        registry.byType.emplace(*info.type, &registry.classes.emplace_back(info));
    }
}

template <class Root>
const ClassInfo<Root>* ClassInfo<Root>::Find(std::string_view name) {
    Registry<Root>& registry = TheRegistry<Root>();
    while (registry.names.size() < registry.classes.size()) {
        registry.names.push_back(TypeName(*registry.classes[registry.names.size()].type));
    }
    const ClassInfo* byLastPart = nullptr;
    int lastPartMatches = 0;
    for (std::size_t i = 0; i < registry.classes.size(); ++i) {
        if (registry.names[i] == name) {
            return &registry.classes[i];
        }
        if (LastPart(registry.names[i]) == name) {
            byLastPart = &registry.classes[i];
            ++lastPartMatches;
        }
    }
    return lastPartMatches == 1 ? byLastPart : nullptr;
}

template <class Root>
const ClassInfo<Root>* ClassInfo<Root>::Find(const std::type_info& type) {
    const auto& byType = TheRegistry<Root>().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

template <class Root>
std::vector<Field> ClassInfo<Root>::FieldsOf(Root& object) {
    const std::vector<const ClassInfo*> lineage = Lineage(object);
    std::vector<Field> fields;
    for (auto info = lineage.rbegin(); info != lineage.rend(); ++info) {
        (*info)->collectOwnFields(object, fields);
    }
    return fields;
}

template <class Root>
auto ClassInfo<Root>::FindMethod(Root& object, std::string_view name) -> const Method* {
    auto& lists = MethodsByType<Root>();
    auto list = lists.find(typeid(object));
    if (list == lists.end()) {
        std::vector<Method> methods;
        // The most derived first, so that a class's own method wins over a base's of the same name.
        for (const ClassInfo* info : Lineage(object)) {
            info->collectOwnMethods(object, methods);
        }
        list = lists.emplace(typeid(object), std::move(methods)).first;
    }
    const auto found = std::ranges::find(list->second, name, &Method::name);
    return found == list->second.end() ? nullptr : &*found;
}

template struct ClassInfo<Component>;
template struct ClassInfo<Asset>;

} // namespace Axle
