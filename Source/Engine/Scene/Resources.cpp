#include "Engine/Scene/Resources.h"

#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Private/AssetFiles.h"
#include "Engine/Scene/Private/ContentFiles.h"
#include "Engine/Scene/Private/TemplateAccess.h"
#include "Engine/Scene/Private/TemplateReader.h"
#include "Engine/Scene/World.h"

#include <map>

namespace Axle {
namespace {

/// How many background loads may run in one frame.
constexpr int k_turnsPerFrame = 4;

struct Built {
    /// Templates by the names asked for and by their full names.
    std::map<std::string, Ref<SceneObject>, std::less<>> templates;
    std::map<std::string, Ref<SceneObject>, std::less<>> scenes;
    std::uint64_t revision = 0;
};

WorldLocal<Built> g_built;

/// What is built, forgetting what was built from a file given anew.
Built& Current() {
    Built& built = *g_built;
    if (built.revision != ContentFiles::Revision()) {
        built = {};
        built.revision = ContentFiles::Revision();
    }
    return built;
}

/// Hands out the turns of background loading, renewed as each frame begins.
class LoadTurns : public System {
public:
    void Run(FrameStage stage) override {
        if (stage == FrameStage::Input) {
            m_left = k_turnsPerFrame;
        }
    }

    bool Take() {
        if (m_left == 0) {
            return false;
        }
        --m_left;
        return true;
    }

private:
    int m_left = 0;
};

Ref<SceneObject> Cached(const std::map<std::string, Ref<SceneObject>, std::less<>>& built, std::string_view name) {
    const auto found = built.find(name);
    return found == built.end() ? Ref<SceneObject>() : found->second;
}

/// Records every failure as one line and goes on.
class Check {
public:
    void operator()(const std::invocable auto& action) {
        try {
            action();
        } catch (const std::exception& error) {
            m_problems.emplace_back(error.what());
        }
    }

    template <class Action>
    void EachFile(std::string_view kind, const Action& action) {
        for (const ContentFiles::File& file : ContentFiles::All(kind)) {
            if (!file.IsPartial()) {
                (*this)([&] { action(file); });
            }
        }
    }

    /// Runs a check that answers its own lines.
    void Lines(const std::function<std::vector<std::string>()>& lines) {
        (*this)([&] { std::ranges::move(lines(), std::back_inserter(m_problems)); });
    }

    std::vector<std::string> Problems() && { return std::move(m_problems); }

private:
    std::vector<std::string> m_problems;
};

// Filled during static initialisation by the ContentCheck lines of every module.
std::vector<std::function<std::vector<std::string>()>>& ContentChecks() {
    static std::vector<std::function<std::vector<std::string>()>> checks;
    return checks;
}

} // namespace

ContentCheck::ContentCheck(std::function<std::vector<std::string>()> check) {
    ContentChecks().push_back(std::move(check));
}

Ref<SceneObject> TemplateAccess::LoadScene(std::string_view name) {
    auto& scenes = Current().scenes;
    if (const Ref<SceneObject> cached = Cached(scenes, name)) {
        return cached;
    }
    const std::optional<ContentFiles::File> file = ContentFiles::Find(name, ContentFiles::k_sceneKind);
    if (!file) {
        throw SetupError(fmt::format("There is no scene \"{}\"", name));
    }
    const TemplateSource source{file->name, {{&ContentFiles::ReadAuthored(*file), file->label, {}, true}}};
    const Ref<SceneObject> scene = TemplateReader::Build(source);
    scenes.insert_or_assign(std::string(name), scene);
    return scene;
}

namespace Resources {

Ref<SceneObject> LoadTemplate(std::string_view name) {
    auto& templates = Current().templates;
    if (const Ref<SceneObject> cached = Cached(templates, name)) {
        return cached;
    }
    const std::optional<TemplateSource> source = TemplateReader::FindSource(name);
    if (!source) {
        return {};
    }
    if (const Ref<SceneObject> cached = Cached(templates, source->name)) {
        templates.insert_or_assign(std::string(name), cached);
        return cached;
    }
    const auto remember = [&](Ref<SceneObject> root) {
        templates.insert_or_assign(source->name, root);
        templates.insert_or_assign(std::string(name), root);
    };
    try {
        return TemplateReader::Build(*source, remember);
    } catch (...) {
        templates.erase(source->name);
        templates.erase(std::string(name));
        throw;
    }
}

Routine WaitForTurn() {
    World::Use<LoadTurns>();
    do {
        co_await NextFrame();
    } while (!World::Use<LoadTurns>().Take());
}

std::vector<std::string> List(std::string_view extension, std::string_view folder) {
    std::vector<std::string> names;
    for (const ContentFiles::File& file : ContentFiles::All(extension, folder)) {
        names.push_back(file.name);
    }
    return names;
}

std::optional<std::string> ReadText(std::string_view name, std::string_view extension) {
    const std::optional<ContentFiles::File> file = ContentFiles::Find(name, extension);
    return file ? ContentFiles::ReadText(*file) : std::nullopt;
}

const Value& LoadDocument(std::string_view name) {
    static const Value k_missing;
    const std::optional<ContentFiles::File> file = ContentFiles::Find(name, ContentFiles::k_documentKind);
    return file ? ContentFiles::ReadAuthored(*file) : k_missing;
}

void Provide(std::string_view fileName, std::string content) {
    ContentFiles::Provide(fileName, std::move(content));
}

void Withhold(std::string_view fileName) {
    ContentFiles::Withhold(fileName);
}

std::vector<std::string> CheckAll() {
    Check check;
    check([] { Layers::Find("Default"); });
    check.EachFile(ContentFiles::k_templateKind, [](const ContentFiles::File& file) { LoadTemplate(file.name); });
    check.EachFile(ContentFiles::k_sceneKind,
                   [](const ContentFiles::File& file) { TemplateAccess::LoadScene(file.name); });
    check.EachFile(ContentFiles::k_setKind, [&](const ContentFiles::File& file) {
        for (const TemplateSource& source : TemplateSets::Read(file)) {
            check([&] { TemplateReader::Build(source); });
        }
    });
    check.EachFile(ContentFiles::k_assetKind,
                   [](const ContentFiles::File& file) { AssetFiles::LoadRecord(file.name); });
    for (const auto& lines : ContentChecks()) {
        check.Lines(lines);
    }
    return std::move(check).Problems();
}

} // namespace Resources
} // namespace Axle
