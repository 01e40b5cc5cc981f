/*
 * Builds a template tree in two stages. Builder::Apply shapes it layer by layer: parameters are
 * filled in, an extended template is applied before the entry's own keys, and children and
 * components are made, changed or dropped. The fields of components are only queued meanwhile, and
 * ReadFields reads them once the whole tree stands, so they can refer to any node in it. Build
 * runs both stages, with onShaped in between, and discards the tree if either throws.
 */
#include "Engine/Scene/Private/TemplateReader.h"

#include "Engine/Scene/Private/ContentError.h"
#include "Engine/Scene/Private/Parameters.h"
#include "Engine/Scene/Private/TemplateAccess.h"
#include "Engine/Scene/Register.h"

#include <cctype>
#include <charconv>

namespace Axle::TemplateReader {
namespace {

using Scopes = std::vector<Ref<SceneObject>>;

/// "Bolt#2" as "Bolt" and 2; a name without a number is the first.
std::pair<std::string_view, int> SplitOrdinal(std::string_view key) {
    // Only a whole number from 1 up after the last "#" counts as an ordinal. "Bolt#0", "Bolt#x"
    // and "Bolt#" are plain names, each taken as the first of its kind.
    const std::size_t hash = key.rfind('#');
    if (hash != std::string_view::npos) {
        int ordinal = 0;
        const std::string_view digits = key.substr(hash + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
        if (error == std::errc() && end == digits.data() + digits.size() && ordinal >= 1) {
            return {key.substr(0, hash), ordinal};
        }
    }
    return {key, 1};
}

// Counts from 1 among the children with that name. The count is written only when the search
// fails, and tells the caller which ordinal would come next.
SceneObject* NthChild(const SceneObject& parent, std::string_view name, int ordinal, int* count = nullptr) {
    int seen = 0;
    for (SceneObject* child : parent.ChildSpan()) {
        if (child->Name() == name && ++seen == ordinal) {
            return child;
        }
    }
    if (count) {
        *count = seen;
    }
    return nullptr;
}

Component* NthComponent(const SceneObject& node, const std::type_info& type, int ordinal, int* count) {
    int seen = 0;
    for (Component* component : node.Components()) {
        // Compares the exact class, so a component of a derived class does not count as one of its
        // base.
        if (typeid(*component) == type && ++seen == ordinal) {
            return component;
        }
    }
    *count = seen;
    return nullptr;
}

std::string Ordinal(std::string_view name, int ordinal) {
    return ordinal == 1 ? std::string(name) : fmt::format("{}#{}", name, ordinal);
}

/// Lays the layers of one template and those it extends or nests over a tree, then reads the fields.
class Builder {
public:
    void Apply(SceneObject& node, const TemplateSource& source, const ValueMap& given, const Scopes& scopes) {
        // The chain holds the templates being applied right now, not all those seen, so one
        // template may be used for two children side by side. If A extends B and B extends A, the
        // message ends in "A -> B -> A".
        if (std::ranges::find(m_chain, source.name) != m_chain.end()) {
            std::string cycle;
            for (const std::string& name : m_chain) {
                cycle += name + " -> ";
            }
            throw ContentError(fmt::format("the templates extend each other: {}{}", cycle, source.name));
        }
        m_chain.push_back(source.name);
        // The nested template has paths of its own, so the outer path is set aside and put back by
        // restore, also when something throws.
        std::vector<std::string> outerPath = std::exchange(m_path, {});
        Scopes inner = scopes;
        // Each node that a template is applied to becomes a scope, innermost last. A template
        // extended on the same node shares the scope that is already there.
        if (inner.empty() || inner.back().Get() != &node) {
            inner.emplace_back(node);
        }
        const auto restore = [&] {
            m_path = std::move(outerPath);
            m_chain.pop_back();
        };
        try {
            for (const TemplateLayer& layer : source.layers) {
                ApplyLayer(node, layer, given, inner);
            }
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }

    /// Reads every component's fields, the extended layers first.
    void ReadFields() {
        for (const PendingRead& read : m_reads) {
            Component* component = read.component.Get();
            if (!component) {
                continue; // a later layer dropped it
            }
            std::vector<SceneObject*> scopes;
            // Nodes that a later layer dropped no longer resolve and are left out.
            for (const Ref<SceneObject>& scope : read.scopes) {
                if (SceneObject* object = scope.Get()) {
                    scopes.push_back(object);
                }
            }
            const ReadContext context{&component->Owner(), scopes};
            Detail::InFile(read.file, [&] {
                try {
                    Detail::ReadFields(ClassInfo<Component>::FieldsOf(*component), read.fields, context);
                } catch (ContentError& error) {
                    // The path was copied when the read was queued, since m_path has moved on by
                    // now. Other exceptions are turned into a ContentError below, so that they
                    // carry the path as well.
                    error.PrependAll(read.path);
                    throw;
                } catch (const std::exception& error) {
                    throw ContentError(ContentError::Continuing(error.what()), read.path);
                }
            });
        }
    }

private:
    // What is needed to read a component's fields later and to say where they stood. The component
    // and the scopes are held as Ref because a later layer may drop them.
    struct PendingRead {
        Ref<Component> component;
        Value fields;
        std::string file;
        std::vector<std::string> path;
        Scopes scopes;
    };

    /// Keeps the path of keys from the file's top for the fields read later, and adds it to what is thrown.
    template <class Action>
    void Step(std::string_view key, Action&& action) {
        m_path.emplace_back(key);
        try {
            action();
        } catch (const std::exception&) {
            // The key comes off on both ways out, so m_path is right again for whoever catches the
            // error.
            m_path.pop_back();
            Detail::RethrowAt(key);
        }
        m_path.pop_back();
    }

    void ApplyLayer(SceneObject& node, const TemplateLayer& layer, const ValueMap& given, const Scopes& scopes) {
        // Starts at the place of the layer's body within its file. Step adds only the keys below
        // that to an error, so the catch puts this part in front.
        m_path = layer.at;
        Detail::InFile(layer.file, [&] {
            try {
                ApplyBody(node, layer, given, scopes);
            } catch (ContentError& error) {
                error.PrependAll(layer.at);
                throw;
            }
        });
    }

    /// Fills in the parameters, the file's own defaults under those given, and lays the body over the node.
    void ApplyBody(SceneObject& node, const TemplateLayer& layer, const ValueMap& given, const Scopes& scopes) {
        ValueMap body = layer.body->AsMap();
        // Values given from outside win over the layer's own, and both win over the file's
        // defaults. With speed 2 as default, 5 in the layer and 8 given, the result is 8, or 5 if
        // none is given.
        ValueMap parameters = Parameters::Overlay(layer.parameters, given);
        if (const Value* defaults = body.Find("params"); defaults && layer.holdsDefaults) {
            Step("params", [&] { parameters = Parameters::Combine(defaults->AsMap(), parameters); });
            // ApplyEntry takes "params" as values for an extended template and throws if there is
            // none, so the defaults have to be gone before it runs.
            body.Remove("params");
        }
        const Value filled = Parameters::Substitute(Value(std::move(body)), parameters);
        ApplyEntry(node, filled.AsMap(), layer.file, parameters, scopes);
    }

    void ApplyEntry(SceneObject& node, const ValueMap& entry, const std::string& file, const ValueMap& parameters,
                    const Scopes& scopes) {
        const Value* given = entry.Find("params");
        // Handled ahead of the other keys wherever it stands in the entry, so that these change
        // what the extended template has set up.
        if (const Value* base = entry.Find("extends")) {
            Step("extends", [&] {
                // The extended template gets all the parameters known here, with those of the
                // entry on top.
                const ValueMap passed = given ? Parameters::Overlay(parameters, given->AsMap()) : parameters;
                const std::optional<TemplateSource> source = FindSource(base->AsText());
                if (!source) {
                    throw ContentError(fmt::format("there is no template \"{}\"", base->AsText()));
                }
                Apply(node, *source, passed, scopes);
            });
        } else if (given) {
            throw ContentError("only a template that extends another is given parameters", {"params"});
        }
        for (const auto& [key, value] : entry) {
            if (key != "extends" && key != "params") {
                Step(key, [&] { ApplyKey(node, key, value, file, parameters, scopes); });
            }
        }
    }

    void ApplyKey(SceneObject& node, const std::string& key, const Value& value, const std::string& file,
                  const ValueMap& parameters, const Scopes& scopes) {
        const ReadContext plain{};
        if (key == "children") {
            for (const auto& [path, child] : value.AsMap()) {
                Step(path, [&] { ApplyChild(node, path, child, file, parameters, scopes); });
            }
        } else if (key == "active") {
            TemplateAccess::SetActiveSelf(node, value.AsBool());
        } else if (key == "tag") {
            node.SetTag(value.AsText());
        } else if (key == "layer") {
            node.SetLayer(LayerOf(value));
        } else if (key == "position") {
            // Read is handed the present value and not a zero one, so any part it does not touch
            // keeps what an earlier layer set.
            Vec3 position = node.GetTransform().LocalPosition();
            Codec<Vec3>::Read(position, value, plain);
            node.GetTransform().SetLocalPosition(position);
        } else if (key == "rotation") {
            Quat rotation = node.GetTransform().LocalRotation();
            Codec<Quat>::Read(rotation, value, plain);
            node.GetTransform().SetLocalRotation(rotation);
        } else if (key == "scale") {
            Vec3 scale = node.GetTransform().LocalScale();
            Codec<Vec3>::Read(scale, value, plain);
            node.GetTransform().SetLocalScale(scale);
        } else if (!key.empty() && std::isupper(static_cast<unsigned char>(key[0]))) {
            // A capital first letter is what tells a component class from a field, so a mistyped
            // field in lower case ends in the error below.
            ApplyComponent(node, key, value, file, scopes);
        } else {
            throw ContentError("no such field");
        }
    }

    static int LayerOf(const Value& value) {
        // An integer from 0 to k_count - 1 is the layer itself. Anything else is looked up as a
        // layer name.
        if (value.IsInteger() && value.AsInt() >= 0 && value.AsInt() < Layers::k_count) {
            return value.AsInt();
        }
        const std::optional<int> layer = Layers::Find(value.AsText());
        if (!layer) {
            throw ContentError(fmt::format("there is no layer \"{}\"", value.AsText()));
        }
        return *layer;
    }

    void ApplyChild(SceneObject& node, std::string_view path, const Value& value, const std::string& file,
                    const ValueMap& parameters, const Scopes& scopes) {
        SceneObject* parent = &node;
        std::string_view rest = path;
        // In "Arm/Hand#2/Finger" the parts before the last slash must exist already. Only the last
        // one, "Finger", may be made or dropped.
        for (std::size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
            const auto [name, ordinal] = SplitOrdinal(rest.substr(0, slash));
            parent = NthChild(*parent, name, ordinal);
            if (!parent) {
                throw ContentError(fmt::format("there is no child \"{}\"", Ordinal(name, ordinal)));
            }
            rest = rest.substr(slash + 1);
        }
        const auto [name, ordinal] = SplitOrdinal(rest);
        int count = 0;
        SceneObject* child = NthChild(*parent, name, ordinal, &count);
        if (value.IsNull()) {
            if (!child) {
                throw ContentError(fmt::format("there is no child \"{}\" to drop", Ordinal(name, ordinal)));
            }
            // Reads already queued for components in this subtree stay in m_reads, and ReadFields
            // skips them because their Ref no longer resolves.
            TemplateAccess::DestroyNode(*child);
            return;
        }
        if (!child) {
            // A new child must be the next of its name. With two "Bolt" there, "Bolt#3" makes the
            // third, while "Bolt#4" is refused because there is no "Bolt#3" before it.
            if (ordinal != count + 1) {
                throw ContentError(fmt::format("there is no \"{}\" before it", Ordinal(name, count + 1)));
            }
            // Named without the ordinal, since NthChild counts children that share the plain name.
            child = TemplateAccess::CreateNode(std::string(name), parent).Get();
        }
        // Found and newly made children go the same way, which is how a later layer changes a
        // child of an earlier one.
        ApplyEntry(*child, value.AsMap(), file, parameters, scopes);
    }

    void ApplyComponent(SceneObject& node, std::string_view key, const Value& value, const std::string& file,
                        const Scopes& scopes) {
        const auto [className, ordinal] = SplitOrdinal(key);
        const ClassInfo<Component>* info = ClassInfo<Component>::Find(className);
        if (!info) {
            throw ContentError(fmt::format("there is no component class \"{}\"", className));
        }
        int count = 0;
        Component* component = NthComponent(node, *info->type, ordinal, &count);
        if (value.IsNull()) {
            if (!component) {
                throw ContentError(fmt::format("there is no {} to drop", Ordinal(className, ordinal)));
            }
            TemplateAccess::Detach(node, *component);
            return;
        }
        if (!component) {
            if (ordinal != count + 1) {
                throw ContentError(fmt::format("there is no \"{}\" before it", Ordinal(className, count + 1)));
            }
            if (!info->create) {
                throw ContentError(fmt::format("{} is abstract", className));
            }
            std::unique_ptr<Component> made = info->create();
            // The plain pointer is taken before the move, as Attach receives the ownership.
            component = made.get();
            TemplateAccess::Attach(node, std::move(made));
        }
        // Each layer that names the component queues a read of its own, so the values of a later
        // layer are read over those of an earlier one.
        m_reads.push_back({component, value, file, m_path, scopes});
    }

    // Names of the templates being applied, the outermost first.
    std::vector<std::string> m_chain;
    // Keys that lead from the top of the current file to the entry being applied.
    std::vector<std::string> m_path;
    std::vector<PendingRead> m_reads;
};

void Discard(const Ref<SceneObject>& root) {
    if (root) {
        TemplateAccess::DestroyNode(*root);
    }
}

} // namespace

std::optional<TemplateSource> FindSource(std::string_view name) {
    if (const std::optional<ContentFiles::File> file = ContentFiles::Find(name, ContentFiles::k_templateKind)) {
        // A template file wins over a set of the same name. The layer points at the document
        // instead of copying it, so the document has to outlive the source.
        return TemplateSource{file->name, {{&ContentFiles::ReadAuthored(*file), file->label, {}, true}}};
    }
    return TemplateSets::Find(name);
}

Ref<SceneObject> Build(const TemplateSource& source, const std::function<void(Ref<SceneObject>)>& onShaped) {
    const Ref<SceneObject> root = TemplateAccess::CreateNode(std::string(source.ShortName()), nullptr);
    try {
        Builder builder;
        builder.Apply(*root, source, {}, {});
        if (onShaped) {
            // The nodes and components exist by now, but their fields are unread. A caller that
            // keeps the root must be ready for it to go again, since a failure in ReadFields
            // discards it.
            onShaped(root);
        }
        builder.ReadFields();
    } catch (ContentError& error) {
        Discard(root);
        const auto isOwn = [&](const TemplateLayer& layer) { return layer.file == error.File(); };
        // If the error comes from a file that is not one of this template's own layers, the error
        // also gets the name of the template that was being loaded.
        if (std::ranges::none_of(source.layers, isOwn)) {
            error.SetLoading(source.name);
        }
        throw;
    } catch (...) {
        Discard(root);
        throw;
    }
    return root;
}

} // namespace Axle::TemplateReader
