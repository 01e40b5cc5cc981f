/*
 * Builds both lists in the constructors, so a type registered later is missing from a list already
 * made.
 */
#include "Code/Wexel/Attributes/InspectorAttributes.h"

#include <algorithm>

namespace Axle {

LimitToAttribute::LimitToAttribute(std::type_index attribute) {
    for (const TypeRegistry::Entry& entry : TypeRegistry::All()) {
        for (const std::type_index carried : entry.attributes) {
            if (carried == attribute) {
                m_typeList.push_back(entry.type);
            }
        }
    }
}

LimitToTypeList::LimitToTypeList(LimitToTypeListOptions options, std::vector<std::type_index> types) {
    switch (options) {
    // Taken as given: the registry is not consulted, so order, duplicates and unregistered types
    // stay.
    case LimitToTypeListOptions::SpecifiedOnly: m_typeList = std::move(types); break;
    case LimitToTypeListOptions::SpecifiedAndDerived:
        // One registry pass per listed type, so a type that matches two listed ones is entered
        // twice.
        for (const std::type_index listed : types) {
            for (const TypeRegistry::Entry& entry : TypeRegistry::All()) {
                if (entry.type == listed || std::ranges::find(entry.bases, listed) != entry.bases.end()) {
                    m_typeList.push_back(entry.type);
                }
            }
        }
        break;
    }
}

} // namespace Axle
