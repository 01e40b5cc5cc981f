/*
 * Resolves the references that content makes to objects, components and assets, and reads the
 * field types that need more than a plain conversion. FindComponent splits off an ordinal and
 * leaves the rest to FindObject, which searches the templates around the value. Records go through
 * ReadFields, which hands each item to its field's own reader. Failures are thrown as
 * ContentError, and Detail::At marks the step in the content where they arose.
 */
#include "Engine/Scene/Codec.h"

#include "Engine/Scene/Private/AssetFiles.h"
#include "Engine/Scene/Private/ContentError.h"

#include <cctype>
#include <charconv>

namespace Axle {
namespace {

// "Panel/Button" gives "Panel" and "Button"; an empty path gives one empty step. The steps are
// views into the path, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> steps;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        steps.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return steps;
}

/// True when the object and its ancestors carry the names of the path's steps, the last step naming the object.
bool EndsAt(const SceneObject& object, std::span<const std::string_view> steps) {
    const SceneObject* node = &object;
    // Goes from the last step upwards: for "Panel/Button" the object must be named Button and its
    // parent Panel. What lies above Panel does not matter.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (!node || node->Name() != *step) {
            return false;
        }
        node = node->Parent().Get();
    }
    return true;
}

// Visits the whole subtree, the root included, and does not stop at the first match, since
// FindObject must know whether a reference is ambiguous.
void CollectMatches(SceneObject& node, std::span<const std::string_view> steps, std::vector<SceneObject*>& found) {
    if (EndsAt(node, steps)) {
        found.push_back(&node);
    }
    for (SceneObject* child : node.ChildSpan()) {
        CollectMatches(*child, steps, found);
    }
}

SceneObject& Require(SceneObject* object, std::string_view reference) {
    if (!object) {
        throw ContentError(fmt::format("there is no object \"{}\"", reference));
    }
    return *object;
}

/// "Name#2" as the name and 2; a name without a number is the first.
std::pair<std::string_view, int> SplitOrdinal(std::string_view reference) {
    // The last '#' counts, so "A#1#2" is the second of "A#1".
    const std::size_t hash = reference.rfind('#');
    int ordinal = 1;
    if (hash != std::string_view::npos) {
        const std::string_view digits = reference.substr(hash + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
        // The number must reach the end of the text and be at least 1; otherwise the '#' belongs
        // to the name, as in "Slot#x".
        if (error == std::errc() && end == digits.data() + digits.size() && ordinal >= 1) {
            return {reference.substr(0, hash), ordinal};
        }
        // Parsing may have stored a number before it was turned down: "Slot#2x" leaves 2 here.
        ordinal = 1;
    }
    return {reference, ordinal};
}

} // namespace

SceneObject& ReadContext::FindObject(std::string_view reference) const {
    // Comes before the check for an object, so an asset file can refer to another template too.
    if (reference.starts_with('@')) {
        const Ref<SceneObject> other = Resources::LoadTemplate(reference.substr(1));
        return Require(other.Get(), reference);
    }
    if (!object || scopes.empty()) {
        throw ContentError(fmt::format("\"{}\": only a template refers to objects", reference));
    }
    if (reference == "/") {
        // Scopes run from the outermost to the innermost, so the last is the nearest template's
        // root.
        return *scopes.back();
    }
    if (reference.starts_with('/')) {
        return Require(scopes.back()->FindChild(reference.substr(1)).Get(), reference);
    }
    if (reference == "." || reference == ".." || reference.starts_with("./") || reference.starts_with("../")) {
        SceneObject* node = object;
        std::string_view rest = reference;
        // Takes one leading "." or ".." at a time: "../../Door" climbs two parents and leaves
        // "Door" for FindChild. Climbing past the root makes the node null, which ends the loop
        // and fails in Require.
        while (node && (rest == "." || rest == ".." || rest.starts_with("./") || rest.starts_with("../"))) {
            const std::size_t slash = rest.find('/');
            if (rest.starts_with("..")) {
                node = node->Parent().Get();
            }
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        // With nothing left, as after "..", the node reached is itself the answer.
        return Require(node && !rest.empty() ? node->FindChild(rest).Get() : node, reference);
    }
    const std::vector<std::string_view> steps = SplitPath(reference);
    // The nearest template with a match decides. Several matches there are an error, even if a
    // template further out has just one; none moves the search outwards.
    for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
        std::vector<SceneObject*> found;
        CollectMatches(**scope, steps, found);
        if (found.size() > 1) {
            throw ContentError(
                fmt::format("{} objects are named \"{}\": give a path that only one has", found.size(), reference));
        }
        if (found.size() == 1) {
            return *found.front();
        }
    }
    throw ContentError(fmt::format("there is no object \"{}\"", reference));
}

Component& ReadContext::FindComponent(std::string_view reference, const std::type_info& type,
                                      bool (*isWanted)(Component*)) const {
    const auto [name, ordinal] = SplitOrdinal(reference);
    SceneObject& target = FindObject(name);
    int seen = 0;
    for (Component* component : target.Components()) {
        // The type is tested first, so other components do not count towards the ordinal. "Gun#2"
        // skips the first match on Gun and returns the second.
        if (isWanted(component) && ++seen == ordinal) {
            return *component;
        }
    }
    throw ContentError(fmt::format("\"{}\" has no {}", reference, TypeName(type)));
}

std::shared_ptr<Asset> ReadContext::ReadAsset(const Value& value, const std::type_info& type) const {
    // A map holds the asset's fields in place; other values must be text that names it.
    if (value.IsMap()) {
        return AssetFiles::ReadInPlace(value.AsMap(), type, *this);
    }
    std::shared_ptr<Asset> asset = Detail::LoadAsset(type, value.AsText());
    if (!asset) {
        throw ContentError(fmt::format("there is no {} \"{}\"", TypeName(type), value.AsText()));
    }
    return asset;
}

void Codec<Quat>::Read(Quat& field, const Value& value, const ReadContext&) {
    // One number turns about z: 90 is read as the angles 0, 0, 90.
    if (value.IsNumber()) {
        field = FromEuler({0.0f, 0.0f, value.AsFloat()});
        return;
    }
    Vec3 degrees{};
    Detail::ReadFloats({&degrees.x, 3}, 3, value);
    field = FromEuler(degrees);
}

void Codec<Colour>::Read(Colour& field, const Value& value, const ReadContext&) {
    if (value.IsText()) {
        const std::optional<Colour> parsed = Colour::Parse(value.AsText());
        if (!parsed) {
            throw ContentError(fmt::format("\"{}\" is no colour", value.AsText()));
        }
        field = *parsed;
        return;
    }
    // Alpha starts at 1, so [1, 0, 0] is opaque whatever the field held before. A single number
    // fills all four channels, alpha included.
    std::array<float, 4> channels{field.r, field.g, field.b, 1.0f};
    Detail::ReadFloats(channels, 3, value);
    field = {channels[0], channels[1], channels[2], channels[3]};
}

void Codec<Rect>::Read(Rect& field, const Value& value, const ReadContext&) {
    std::array<float, 4> parts{};
    Detail::ReadFloats(parts, 4, value);
    field = {parts[0], parts[1], parts[2], parts[3]};
}

void Codec<LayerMask>::Read(LayerMask& field, const Value& value, const ReadContext&) {
    const auto bitsOf = [](const Value& names) {
        std::uint32_t bits = 0;
        for (const Value& name : names.AsList()) {
            const std::optional<int> layer = Layers::Find(name.AsText());
            if (!layer) {
                throw ContentError(fmt::format("there is no layer \"{}\"", name.AsText()));
            }
            // Layer 3 sets bit 3, which is 8. Naming a layer twice changes nothing.
            bits |= 1u << *layer;
        }
        return bits;
    };
    if (value == "Everything") {
        field = LayerMask::Everything();
    } else if (value.IsMap()) {
        if (value.AsMap().size() != 1 || !value.AsMap().Contains("except")) {
            throw ContentError("a mask is a list of layers, \"Everything\" or {\"except\": [layers]}");
        }
        // The listed bits are inverted: excepting layers 0 and 2 clears those two and sets the
        // other 30.
        field = {~Detail::At("except", [&] { return bitsOf(value["except"]); })};
    } else {
        field = {bitsOf(value)};
    }
}

namespace Detail {

// Cuts the first name off the list and leaves the rest for the next call: "m_speed, m_target"
// returns "speed" and leaves " m_target". FieldCollector calls this once per member, in order,
// which keeps names and members paired.
std::string_view TakeFieldName(std::string_view& names) {
    const std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    // The cast is needed because std::isspace is undefined for negative char values.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!name.empty() && isBlank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && isBlank(name.back())) {
        name.remove_suffix(1);
    }
    if (name.starts_with("m_")) {
        name.remove_prefix(2);
    }
    return name;
}

// Fields that the content does not mention keep their values, which is how inherited ones survive
// an override.
void ReadFields(std::span<const Field> fields, const Value& value, const ReadContext& context) {
    if (value.IsMap()) {
        for (const auto& [key, item] : value.AsMap()) {
            const auto field = std::ranges::find(fields, key, &Field::name);
            if (field == fields.end()) {
                throw ContentError("no such field", {key});
            }
            At(key, [&] { field->read(field->address, item, context); });
        }
    } else if (value.IsList()) {
        const ValueList& items = value.AsList();
        // A shorter list is fine and sets just the leading fields.
        if (items.size() > fields.size()) {
            throw ContentError(fmt::format("{} values for {} fields", items.size(), fields.size()));
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            At(fields[i].name, [&] { fields[i].read(fields[i].address, items[i], context); });
        }
    } else {
        throw ContentError("expected a map of fields or a list of their values");
    }
}

// One number fills the whole span. A list may stop short at the least count, and the floats after
// it stay untouched: [1, 2] for a Vec3 leaves z as it was.
void ReadFloats(std::span<float> floats, std::size_t least, const Value& value) {
    if (value.IsNumber()) {
        std::ranges::fill(floats, value.AsFloat());
        return;
    }
    const ValueList& items = value.AsList();
    if (items.size() < least || items.size() > floats.size()) {
        throw ContentError(least == floats.size() ? fmt::format("expected {} numbers", least)
                                                  : fmt::format("expected {} to {} numbers", least, floats.size()));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        floats[i] = At(std::to_string(i), [&] { return items[i].AsFloat(); });
    }
}

} // namespace Detail
} // namespace Axle
