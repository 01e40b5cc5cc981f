/*
 * Keeps the tree of scene objects: it searches, copies, moves and notifies them, and leaves
 * creation, activation and destruction to the current Lifecycle. Parent and child links are raw
 * pointers that Unlink and Link change together, and an object without a parent stands in one of
 * the Lifecycle's two root lists. SetParent settles links and pose before Refresh and the
 * callbacks, so components see the finished move. Because a callback may change the tree, the
 * sending and notifying walks run over lists copied beforehand.
 */
#include "Engine/Scene/SceneObject.h"

#include "Engine/Base/Console.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/Private/Lifecycle.h"
#include "Engine/Scene/Register.h"

namespace Axle {
namespace {

/// Splits "A/B/C" into "A" and "B/C".
std::pair<std::string_view, std::string_view> FirstStep(std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash the rest is empty, which ends the walks that call this. "Truck/" splits the
    // same way as "Truck", while "/Truck" gives an empty step.
    if (slash == std::string_view::npos) {
        return {path, {}};
    }
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The destruction test climbs the ancestors, so an object below a doomed parent is not findable
// either.
bool IsFindable(const SceneObject& object) {
    return object.IsActive() && !object.IsAwaitingDestruction();
}

/// The first active descendant at this path of names below the object, trying every match of each step.
const SceneObject* FindActiveBelow(const SceneObject& object, std::string_view path) {
    // An empty path means that every step has matched, so this object is the answer.
    if (path.empty()) {
        return &object;
    }
    const auto [step, rest] = FirstStep(path);
    // Siblings may share a name, so a match whose rest fails does not end the loop. With two
    // "Truck" children of which only the second has a "Body", "Truck/Body" still finds that one.
    for (const SceneObject* child : object.ChildSpan()) {
        if (child->Name() == step && IsFindable(*child)) {
            if (const SceneObject* found = FindActiveBelow(*child, rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Lets the path begin at any depth: it is tried at this object first, then at each child in order.
// An object that is not findable rules out its whole subtree.
const SceneObject* FindActiveFrom(const SceneObject& object, std::string_view step, std::string_view rest) {
    if (!IsFindable(object)) {
        return nullptr;
    }
    if (object.Name() == step) {
        if (const SceneObject* found = FindActiveBelow(object, rest)) {
            return found;
        }
    }
    for (const SceneObject* child : object.ChildSpan()) {
        if (const SceneObject* found = FindActiveFrom(*child, step, rest)) {
            return found;
        }
    }
    return nullptr;
}

// Takes the starting object without testing it; only the children must be active. Parents come
// before their children.
void CollectActive(SceneObject& object, std::vector<Ref<SceneObject>>& into) {
    into.emplace_back(object);
    for (SceneObject* child : object.ChildSpan()) {
        if (child->IsActive()) {
            CollectActive(*child, into);
        }
    }
}

} // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    Lifecycle& lifecycle = Lifecycle::Current();
    SceneObject* under = parent.Get();
    // A template parent is refused before anything is made, so a failed call leaves no object
    // behind.
    if (under && under->m_template) {
        throw std::logic_error("A live object cannot be made inside the template \"" + under->FullName() + "\"");
    }
    SceneObject& object = lifecycle.NewObject(std::move(name), under, false);
    lifecycle.Refresh(object);
    return object;
}

Ref<SceneObject> SceneObject::FindActive(std::string_view path) {
    // A leading slash ties the first step to a root: "/Truck/Body" looks only at roots named
    // "Truck", while "Truck/Body" may start at any object.
    const bool fromRoot = path.starts_with('/');
    const auto [step, rest] = FirstStep(fromRoot ? path.substr(1) : path);
    // Catches "", "/" and "//Body", which name no first step.
    if (step.empty()) {
        return {};
    }
    for (const SceneObject* root : Lifecycle::Current().Roots()) {
        const SceneObject* found = nullptr;
        if (fromRoot) {
            found = root->Name() == step && IsFindable(*root) ? FindActiveBelow(*root, rest) : nullptr;
        } else {
            found = FindActiveFrom(*root, step, rest);
        }
        if (found) {
            // The root and child lists hold non-const pointers; only the search added the const.
            return const_cast<SceneObject*>(found);
        }
    }
    return {};
}

std::vector<Ref<SceneObject>> SceneObject::FindTagged(std::string_view tag) {
    std::vector<Ref<SceneObject>> tagged;
    for (const SceneObject* root : Lifecycle::Current().Roots()) {
        // Search visits its starting object without testing it, so an inactive root has to be left
        // out here.
        if (!root->IsActive()) {
            continue;
        }
        root->Search(Inactive::Skip, [&](const SceneObject& object) {
            if (object.m_tag == tag && !object.IsAwaitingDestruction()) {
                tagged.emplace_back(const_cast<SceneObject&>(object));
            }
            // Answering false keeps Search going, so that it gathers every match and not just the
            // first.
            return false;
        });
    }
    return tagged;
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Instantiate(Ref<SceneObject> parent) const {
    Lifecycle& lifecycle = Lifecycle::Current();
    return lifecycle.Awaken(lifecycle.Copy(*this, parent.Get()));
}

Ref<SceneObject> SceneObject::Instantiate(Vec3 position, Quat rotation, Ref<SceneObject> parent) const {
    Lifecycle& lifecycle = Lifecycle::Current();
    SceneObject& copy = lifecycle.Copy(*this, parent.Get());
    // Set between Copy and Awaken, so whatever Awaken runs already finds the copy at this pose.
    copy.m_transform.SetPose(position, rotation);
    return lifecycle.Awaken(copy);
}

void SceneObject::Destroy(float delay) {
    Lifecycle::Current().Destroy(*this, delay);
}

void SceneObject::DestroyNow() {
    Lifecycle::Current().DestroyNow(*this);
}

// Only the object that was asked to go need carry the mark; its descendants learn of it by
// climbing to it.
bool SceneObject::IsAwaitingDestruction() const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (object->m_doomed) {
            return true;
        }
    }
    return false;
}

std::string SceneObject::FullName() const {
    return m_parent ? m_parent->FullName() + "/" + m_name : m_name;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::k_count) {
        throw std::out_of_range(fmt::format("Layer {} of \"{}\" is not between 0 and 31", layer, FullName()));
    }
    // The exchange stores the new layer before the comparison, so callbacks read the new value,
    // and setting the same layer again notifies nobody.
    if (std::exchange(m_layer, layer) != layer) {
        Notify(&Component::OnLayerChanged);
    }
}

void SceneObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) {
        return;
    }
    // Only the object's own flag changes here. The effective m_active also depends on the
    // ancestors and is left to Refresh.
    m_activeSelf = active;
    Lifecycle::Current().Refresh(*this);
}

Ref<SceneObject> SceneObject::Root() {
    SceneObject* root = this;
    while (root->m_parent) {
        root = root->m_parent;
    }
    return root;
}

bool SceneObject::IsInside(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object; object = object->m_parent) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

Ref<SceneObject> SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return {};
    }
    return m_children[static_cast<std::size_t>(index)];
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    return {m_children.begin(), m_children.end()};
}

Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const SceneObject* object = this;
    while (object && !path.empty()) {
        const auto [step, rest] = FirstStep(path);
        // Takes the first child of that name and never goes back to try another, unlike
        // FindActive.
        const auto match = std::ranges::find(object->m_children, step, &SceneObject::m_name);
        object = match == object->m_children.end() ? nullptr : *match;
        path = rest;
    }
    // An empty path never leaves this object, which does not count as its own child, so the result
    // is empty.
    return object == this ? nullptr : const_cast<SceneObject*>(object);
}

int SceneObject::SiblingIndex() const {
    const std::vector<SceneObject*>& siblings = Siblings();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    const auto from = std::ranges::find(siblings, this);
    // The target is the index the object ends up at. Among four siblings, 99 becomes 3 and -2
    // becomes 0.
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    // Rotating shifts only the objects between the two places and keeps their order. In A B C D,
    // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    // The parent stays the same, so there is no former one to tell.
    TellMoved(nullptr);
}

void SceneObject::SetParent(Ref<SceneObject> parent, Keep keep) {
    SceneObject* target = parent.Get();
    if (target == m_parent || m_destroyed) {
        return;
    }
    if (target && target->m_destroyed) {
        throw std::logic_error("\"" + FullName() + "\" cannot move into the destroyed \"" + target->FullName() + "\"");
    }
    // Such a move would close a loop of parents, and the walks up m_parent would never end.
    // IsInside is true for the object itself, so this covers that case too.
    if (target && target->IsInside(*this)) {
        throw std::logic_error("\"" + FullName() + "\" cannot move inside itself");
    }
    if (target && target->m_template != m_template) {
        throw std::logic_error("\"" + FullName() + "\" cannot mix templates and live objects");
    }
    // The world pose must be read before the links change, because afterwards it would follow from
    // the new parent.
    const Vec3 position = m_transform.Position();
    const Quat rotation = m_transform.Rotation();
    const Vec3 scale = m_transform.Scale();
    SceneObject* former = m_parent;
    Unlink();
    Link(target);
    m_transform.Invalidate();
    // With LocalPose the stored local values stay as they are, and the object moves along with its
    // new parent's frame.
    if (keep == Keep::WorldPose) {
        const Transform* frame = target ? &target->m_transform : nullptr;
        // Scale is divided for each axis: a world scale of 6 under a frame scale of 2 becomes a
        // local 3.
        const Vec3 frameScale = frame ? frame->Scale() : Vec3(1.0f);
        m_transform.m_position = frame ? frame->PointToLocal(position) : position;
        m_transform.m_rotation = frame ? glm::inverse(frame->Rotation()) * rotation : rotation;
        // A zero scale above hides the object whatever its own scale is, so it keeps the one it had.
        m_transform.m_scale = glm::mix(scale / frameScale, m_transform.m_scale, glm::equal(frameScale, Vec3(0.0f)));
    }
    if (!m_template) {
        Lifecycle::Current().Refresh(*this);
    }
    // The former parent is passed along because m_parent already names the new one.
    TellMoved(former);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!component) {
        throw std::invalid_argument("No component to add to \"" + FullName() + "\"");
    }
    Lifecycle::Current().Attach(*this, std::move(component));
}

bool SceneObject::Send(std::string_view method, const Value& argument) {
    bool handled = false;
    // A called method may add or destroy components, so the walk uses its own list of Refs, and
    // one that has become empty is skipped.
    const std::vector<Ref<Component>> components(m_components.begin(), m_components.end());
    for (const Ref<Component>& component : components) {
        if (Component* receiver = component.Get()) {
            if (const auto* declared = ClassInfo<Component>::FindMethod(*receiver, method)) {
                handled = true;
                declared->call(*receiver, argument);
            }
        }
    }
    return handled;
}

bool SceneObject::Broadcast(std::string_view method, const Value& argument) {
    std::vector<Ref<SceneObject>> receivers;
    // Receivers are fixed before the first call: objects added by a method get nothing, and one
    // that is deactivated meanwhile still receives.
    CollectActive(*this, receivers);
    bool handled = false;
    for (const Ref<SceneObject>& receiver : receivers) {
        if (SceneObject* object = receiver.Get()) {
            // The |= always evaluates Send; a short-circuiting || would stop at the first object
            // that handled the call.
            handled |= object->Send(method, argument);
        }
    }
    return handled;
}

void SceneObject::Link(SceneObject* parent) {
    // The parent comes first, since Siblings uses it to choose the list to append to.
    m_parent = parent;
    Siblings().push_back(this);
}

void SceneObject::Unlink() {
    // The object leaves its list while m_parent still leads there; clearing the parent first would
    // search the root list instead.
    std::erase(Siblings(), this);
    m_parent = nullptr;
}

void SceneObject::Notify(void (Component::*callback)()) {
    if (!m_active) {
        return;
    }
    const std::vector<Component*> components = m_components;
    for (Component* component : components) {
        // Each turn tests again, as an earlier callback may have destroyed this component or
        // deactivated the object. Components not yet created are passed over.
        if (component->m_created && !component->m_destroyed && m_active) {
            Console::Guarded([&] { (component->*callback)(); });
        }
    }
}

void SceneObject::TellMoved(SceneObject* formerParent) {
    std::vector<Ref<SceneObject>> subtree;
    CollectActive(*this, subtree);
    for (const Ref<SceneObject>& moved : subtree) {
        if (SceneObject* object = moved.Get()) {
            object->Notify(&Component::OnParentChanged);
        }
    }
    // The parents hear of the move after the subtree. Either may be null, for a root or a change
    // of order alone.
    for (SceneObject* parent : {formerParent, m_parent}) {
        if (parent && !parent->m_destroyed) {
            parent->Notify(&Component::OnChildrenChanged);
        }
    }
}

// Returns the list itself, not a copy, so that callers can reorder, append and erase in place.
// Templates and live objects have separate root lists, which keeps templates out of searches from
// the live roots.
std::vector<SceneObject*>& SceneObject::Siblings() const {
    if (m_parent) {
        return m_parent->m_children;
    }
    Lifecycle& lifecycle = Lifecycle::Current();
    return m_template ? lifecycle.TemplateRoots() : lifecycle.Roots();
}

} // namespace Axle
