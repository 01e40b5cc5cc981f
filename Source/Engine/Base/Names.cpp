/*
 * Gets readable names for types and enumerators out of the compiler's own spellings. A type's name
 * is demangled, stripped of the project's scope and given dots. Enumerators come from a function
 * signature that lists a run of consecutive values: it is split into items, and each item's place
 * in the list tells its value. The resulting entries are sorted by value, and the lookups in both
 * directions search them from the front.
 */
#include "Engine/Base/Names.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>

namespace Axle {
namespace {

constexpr std::string_view k_projectScope = "Axle::";

void EraseAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
        // Only a whole scope name: "MyAxle::" stays.
        const bool whole = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        // After an erasure the search resumes at the same place, since the text behind has moved
        // up: both scopes go from "Axle::Axle::X".
        if (whole) {
            text.erase(at, what.size());
        } else {
            at += what.size();
        }
    }
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                               &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// The list of "[with auto ...Values = {A::E::X, (A::E)1, ...}]", split at its own commas. clang spells it
// "[Values = <A::E::X, (A::E)1, ...>]".
std::vector<std::string_view> SpelledItems(std::string_view signature) {
    std::vector<std::string_view> items;
    const std::size_t equals = signature.find(" = ");
    // Without " = " this stays npos, which the size test below turns into an empty result.
    const std::size_t open = equals == std::string_view::npos ? equals : equals + 3;
    if (open >= signature.size() || (signature[open] != '{' && signature[open] != '<')) {
        return items;
    }
    // Searches from the end, so that brackets inside the items do not end the list early.
    const std::size_t close = signature.rfind(signature[open] == '{' ? '}' : '>');
    if (close == std::string_view::npos || close < open) {
        return items;
    }
    const std::string_view list = signature.substr(open + 1, close - open - 1);
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        // Commas inside brackets belong to an item and do not split it.
        depth += (c == '(' || c == '<' || c == '[') ? 1 : (c == ')' || c == '>' || c == ']') ? -1 : 0;
        if (c == ',' && depth == 0) {
            items.push_back(list.substr(start, i - start));
            start = i + 1;
        }
    }
    // No comma follows the last item. An empty list yields one empty item, which
    // AppendSpelledEntries skips.
    items.push_back(list.substr(start));
    for (std::string_view& item : items) {
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
    }
    return items;
}

} // namespace

std::string TypeName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    // Must come before the dots, as the scope is looked for with its colons.
    EraseAll(name, k_projectScope);
    ReplaceAll(name, "::", ".");
    return name;
}

namespace Detail {

void AppendSpelledEntries(std::vector<EnumEntry>& entries, std::string_view signature, int first) {
    const std::vector<std::string_view> items = SpelledItems(signature);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        // A value without a name is spelled as a cast: "(Axle::E)5".
        if (item.empty() || item.front() == '(') {
            continue;
        }
        const std::size_t scope = item.rfind("::");
        const std::string_view name = scope == std::string_view::npos ? item : item.substr(scope + 2);
        // Skipped items still count: with first at -1, the item at index 3 has the value 2.
        const int value = first + static_cast<int>(i);
        // Keeps a value that lies in two overlapping windows from being entered twice.
        if (std::ranges::none_of(entries, [value](const EnumEntry& entry) { return entry.value == value; })) {
            entries.push_back({value, std::string(name)});
        }
    }
    std::ranges::sort(entries, {}, &EnumEntry::value);
}

} // namespace Detail

std::string EnumName(std::span<const EnumEntry> entries, int value) {
    const auto found = std::ranges::find(entries, value, &EnumEntry::value);
    return found != entries.end() ? found->name : std::to_string(value);
}

// Matches the exact spelling. The number that EnumName gives for a nameless value is not read
// back.
std::optional<int> ParseEnum(std::span<const EnumEntry> entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &EnumEntry::name);
    return found != entries.end() ? std::optional(found->value) : std::nullopt;
}

} // namespace Axle
