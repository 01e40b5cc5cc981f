#pragma once

#include "Engine/Scene/Component.h"
#include "Tests/Support/WorldTest.h"

#include <functional>
#include <string>
#include <vector>

namespace Axle {

/// Writes each callback that it hears into a journal as "Name.Callback", and can act inside any of them.
class Probe : public Component {
public:
    AXLE_FIELDS(m_order, m_target, m_partner)
    AXLE_METHODS(Ping, Bump)

    static inline std::vector<std::string>* s_journal = nullptr;

    int m_order = 0;
    Ref<SceneObject> m_target;
    Ref<Probe> m_partner;
    int m_bumps = 0;
    /// Called with the callback's name after it is written down.
    std::function<void(Probe&, std::string_view)> react;

    int Order() const override { return m_order; }
    void Ping() { Note("Ping"); }
    void Bump(int by) { m_bumps += by; }

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnParentChanged() override { Note("ParentChanged"); }
    void OnChildrenChanged() override { Note("ChildrenChanged"); }
    void OnLayerChanged() override { Note("LayerChanged"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(std::string_view callback) {
        if (s_journal) {
            s_journal->push_back(Name() + "." + std::string(callback));
        }
        if (react) {
            react(*this, callback);
        }
    }
};

/// A Probe that also hears the per-frame callbacks.
class Ticker : public Probe {
public:
    AXLE_FIELDS()

    std::function<void(Ticker&)> onUpdate;
    int fixedSteps = 0;
    int updates = 0;
    int afterFrames = 0;

private:
    void OnFixedStep() override {
        ++fixedSteps;
        Note("FixedStep");
    }
    void OnUpdate() override {
        ++updates;
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnAfterFrame() override {
        ++afterFrames;
        Note("AfterFrame");
    }
};

/// A WorldTest whose probes write into one journal.
class JournalTest : public WorldTest {
protected:
    JournalTest() { Probe::s_journal = &journal; }
    ~JournalTest() override { Probe::s_journal = nullptr; }

    /// A new object with one probe; the probe's callbacks run as it is added.
    template <class T = Probe>
    Ref<T> MakeProbe(std::string name, Ref<SceneObject> parent = {}) {
        return SceneObject::Create(std::move(name), parent)->Add<T>();
    }
    /// The journal since the last look.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

} // namespace Axle
