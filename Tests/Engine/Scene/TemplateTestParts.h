#pragma once

#include "Engine/Scene/BoundCalls.h"
#include "Engine/Scene/Register.h"
#include "Tests/Support/WorldTest.h"

#include <fmt/format.h>

#include <map>

// Small components and assets that the template, codec and resource tests write content for.
namespace Axle::TemplateTesting {

enum class Mode { Slow, Fast };

struct Range {
    AXLE_FIELDS(low, high)

    float low = 0.0f;
    float high = 0.0f;
};

class Palette : public Asset {
public:
    AXLE_FIELDS(m_main, m_gloss, m_layers)

    Colour m_main;
    float m_gloss = 0.0f;
    LayerMask m_layers;
    int m_loadedCalls = 0;

    void OnLoaded() override {
        ++m_loadedCalls;
        if (m_gloss < 0.0f) {
            throw std::runtime_error("the gloss is below 0");
        }
    }
};

class GlossyPalette : public Palette {
public:
    AXLE_FIELDS(m_shine)

    float m_shine = 0.0f;
};

/// A palette that names another, as a material names its shader.
class LinkedPalette : public Palette {
public:
    AXLE_FIELDS(m_next)

    std::shared_ptr<Palette> m_next;
};

class Spinner : public Component {
public:
    AXLE_FIELDS(m_speed, m_mode, m_range, m_steps, m_limits, m_target, m_partner, m_palette)
    AXLE_METHODS(Reverse, SetSpeed)

    float m_speed = 1.0f;
    Mode m_mode = Mode::Slow;
    Range m_range;
    std::vector<int> m_steps;
    std::map<std::string, int> m_limits;
    Ref<SceneObject> m_target;
    Ref<Spinner> m_partner;
    std::shared_ptr<Palette> m_palette;

    void Reverse() { m_speed = -m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
};

class Label : public Component {
public:
    AXLE_FIELDS(m_text, m_tint)

    std::string m_text;
    Colour m_tint;
};

class Clicker : public Component {
public:
    AXLE_FIELDS(m_onClick)
    AXLE_METHODS(Count)

    BoundCalls m_onClick;
    int m_count = 0;

    void Count(int by) { m_count += by; }
};

/// A test that writes content files in memory and loads them.
class ContentTest : public WorldTest {
protected:
    static void Write(std::initializer_list<std::pair<std::string_view, std::string_view>> files) {
        for (const auto& [name, content] : files) {
            Resources::Provide(name, std::string(content));
        }
    }

    /// The one line that loading the template fails with; empty when it loads.
    static std::string FailureOf(std::string_view name) {
        try {
            Resources::LoadTemplate(name);
        } catch (const SetupError& error) {
            return error.what();
        }
        return {};
    }
};

} // namespace Axle::TemplateTesting
