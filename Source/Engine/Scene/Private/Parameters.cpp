/*
 * Fills parameters into template content. Substitute walks a value through its lists and maps, and
 * Look resolves each name, first among the parameters and then in a constants document. A text
 * that is nothing but "$name" becomes the parameter's value with its type, while other texts with
 * a dollar sign go through Splice and stay text. Combine settles the defaults against the given
 * values beforehand.
 */
#include "Engine/Scene/Private/Parameters.h"

#include "Engine/Base/Json.h"
#include "Engine/Scene/Private/ContentError.h"
#include "Engine/Scene/Resources.h"

#include <cctype>

namespace Axle::Parameters {
namespace {

constexpr std::string_view k_constantsFolder = "Constants/";

bool IsNameStart(char c) {
    // The cast is needed because isalpha is undefined for a negative char, which bytes beyond
    // ASCII can be.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsName(std::string_view text) {
    return !text.empty() && IsNameStart(text[0]) && std::ranges::all_of(text, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

/// A parameter by its name, else "file.key" from the constants, where the key may go down through maps.
const Value& Look(std::string_view name, const ValueMap& parameters) {
    if (const Value* found = parameters.Find(name)) {
        return *found;
    }
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) {
        const Value* value =
            &Resources::LoadDocument(std::string(k_constantsFolder) + std::string(name.substr(0, dot)));
        // For "items.bolt.mass" the document "Constants/items" is loaded, then "bolt" is looked up
        // in it and "mass" in that. A step into something that is no map, or a null at the end,
        // counts as not found.
        for (std::string_view rest = name.substr(dot + 1); value && !value->IsNull();) {
            const std::size_t next = rest.find('.');
            value = value->IsMap() ? value->AsMap().Find(rest.substr(0, next)) : nullptr;
            if (next == std::string_view::npos) {
                break;
            }
            rest = rest.substr(next + 1);
        }
        if (value && !value->IsNull()) {
            return *value;
        }
    }
    throw ContentError(fmt::format("there is no parameter or constant \"{}\"", name));
}

std::string AsSpliced(const Value& value) {
    // Text goes in without quotes, anything else as JSON, so the number 3 becomes "3".
    return value.IsText() ? value.AsText() : Json::Write(value);
}

} // namespace

std::string Splice(std::string_view text, const ValueMap& parameters) {
    std::string spliced;
    spliced.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$' || i + 1 == text.size()) {
            spliced += text[i];
        } else if (text[i + 1] == '$') {
            spliced += '$';
            ++i;
        } else if (text[i + 1] == '{') {
            // In "a${x}b" the dollar is at 1 and the brace at 4, so the name is the one character
            // from 3. Setting i to 4 lets the loop go on at "b". What is spliced in is not
            // searched for dollars again.
            const std::size_t end = text.find('}', i + 2);
            if (end == std::string_view::npos) {
                throw ContentError(fmt::format("\"{}\" has an unclosed \"${{\"", text));
            }
            spliced += AsSpliced(Look(text.substr(i + 2, end - i - 2), parameters));
            i = end;
        } else {
            // A dollar before any other character stands for itself, so "$5" stays "$5".
            spliced += '$';
        }
    }
    return spliced;
}

Value Substitute(const Value& value, const ValueMap& parameters) {
    if (const std::string* text = value.GetIf<std::string>()) {
        // With speed 3, "$speed" gives the number 3, but "${speed}" gives the text "3".
        if (text->size() > 1 && (*text)[0] == '$' && IsName(std::string_view(*text).substr(1))) {
            return Look(std::string_view(*text).substr(1), parameters);
        }
        return text->find('$') == std::string::npos ? value : Value(Splice(*text, parameters));
    }
    if (value.IsList()) {
        ValueList list;
        list.reserve(value.AsList().size());
        for (const Value& item : value.AsList()) {
            // The size of the list so far is the index of this item, which serves as its step in
            // the path of an error.
            list.push_back(Detail::At(std::to_string(list.size()), [&] { return Substitute(item, parameters); }));
        }
        return Value(std::move(list));
    }
    if (value.IsMap()) {
        ValueMap map;
        for (const auto& [key, item] : value.AsMap()) {
            Detail::At(key, [&] { map[Splice(key, parameters)] = Substitute(item, parameters); });
        }
        return Value(std::move(map));
    }
    return value;
}

ValueMap Combine(const ValueMap& defaults, const ValueMap& given) {
    // Defaults are filled in from this overlay, so they see the given values. With the defaults
    // size 2 and width "$size", a given size of 5 makes width 5 too.
    const ValueMap all = Overlay(defaults, given);
    ValueMap combined;
    for (const auto& [key, value] : defaults) {
        combined[key] =
            given.Contains(key) ? *given.Find(key) : Detail::At(key, [&] { return Substitute(value, all); });
    }
    // Adds the given keys that have no default.
    return Overlay(std::move(combined), given);
}

ValueMap Overlay(ValueMap base, const ValueMap& over) {
    for (const auto& [key, value] : over) {
        base[key] = value;
    }
    return base;
}

} // namespace Axle::Parameters
