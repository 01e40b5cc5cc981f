#include "Engine/Base/Console.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Json.h"
#include "Engine/Base/Settings.h"
#include "Engine/Host/CommandLine.h"
#include "Engine/Host/DevCommands.h"
#include "Engine/Host/Host.h"
#include "Engine/Host/Script.h"
#include "Engine/Render/Context.h"
#include "Engine/Render/SampleModels.h"
#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Resources.h"
#include "Engine/UI/GalleryPages.h"
#include "Engine/UI/ScriptDump.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>

// "gallery DIR": the sample truck and the widget page at three screen sizes, as PNG files. With --script FILE the
// page is worked by a script instead, and with --window it waits in a window for a person or xdotool.
namespace Axle::UI {

namespace {

std::vector<std::function<std::vector<GalleryPage>()>>& PageSources() {
    static std::vector<std::function<std::vector<GalleryPage>()>> sources;
    return sources;
}

/// Runs a page's routine: routines need a component to own them.
class GalleryDriver : public Component {};

} // namespace

GalleryPageRegistration::GalleryPageRegistration(std::function<std::vector<GalleryPage>()> pages) {
    PageSources().push_back(std::move(pages));
}

std::vector<GalleryPage> RegisteredGalleryPages() {
    std::vector<GalleryPage> all;
    for (const auto& source : PageSources()) {
        for (GalleryPage& page : source()) {
            all.push_back(std::move(page));
        }
    }
    return all;
}

namespace {

constexpr std::string_view k_page = "UI/Gallery/WidgetGallery";
/// The paint of the sample truck: the menus' accent.
constexpr Colour k_truckPaint{1.0f, 0.54f, 0.12f, 1.0f};
constexpr std::array<std::pair<int, int>, 4> k_sizes{{{1280, 720}, {1024, 768}, {2520, 1080}, {3840, 2160}}};
/// Frames that let transitions settle and particles show before a picture is taken.
constexpr int k_settleFrames = 30;
/// How often a window shown for outside tools writes what it shows.
constexpr int k_windowDumpFrames = 15;

Ref<SceneObject> ShowPage() {
    const Ref<SceneObject> page = Resources::Load<SceneObject>(k_page);
    if (!page) {
        throw SetupError(fmt::format("gallery: no template {}", k_page));
    }
    return page->Instantiate();
}

/// The renderer keeps its picture at the Display's size, so both change together.
void Resize(int width, int height) {
    Display::SetSize(width, height);
    GraphicsContext::ResizeOffscreen(width, height);
}

void Settle(Host::Session& session, int frames) {
    for (int i = 0; i < frames && !session.IsEnding(); ++i) {
        session.RunFrame();
    }
}

bool Capture(Host::Session& session, const Path& file) {
    const int failures = ScreenCapture::FailureCount();
    ScreenCapture::Request(file);
    do {
        session.RunFrame();
    } while (!ScreenCapture::IsIdle());
    return ScreenCapture::FailureCount() == failures;
}

/// The pages that other modules add, each at every size; answers how many pictures failed.
int WriteRegisteredPages(Host::Session& session, const Path& folder, std::string_view only) {
    int failed = 0;
    for (const GalleryPage& page : RegisteredGalleryPages()) {
        if (!only.empty() && page.name.rfind(only, 0) != 0) {
            continue;
        }
        const Ref<SceneObject> holder = SceneObject::Create("GalleryDriver");
        const RoutineHandle shown = holder->Add<GalleryDriver>()->StartRoutine(page.show());
        for (int frame = 0; shown.IsRunning() && frame < 600 && !session.IsEnding(); ++frame) {
            session.RunFrame();
        }
        for (const auto& [width, height] : k_sizes) {
            Resize(width, height);
            Settle(session, k_settleFrames);
            failed += Capture(session, folder / fmt::format("{}-{}x{}.png", page.name, width, height)) ? 0 : 1;
        }
        holder->Destroy();
        if (page.clear) {
            page.clear();
        }
        session.RunFrame();
    }
    return failed;
}

int WritePictures(Host::Session& session, const Path& folder, std::string_view only) {
    if (!Display::HasGraphics() && !GraphicsContext::OpenOffscreen(k_sizes[0].first, k_sizes[0].second)) {
        std::cerr << "gallery: no OpenGL ES 3 to draw with: " << GraphicsContext::Problem() << "\n";
        return 1;
    }
    std::filesystem::create_directories(folder);
    SampleModels::BuildShowcase(k_truckPaint);
    if (!only.empty()) {
        return WriteRegisteredPages(session, folder, only) == 0 ? 0 : 1;
    }
    int failed = 0;
    for (const auto& [width, height] : k_sizes) {
        Resize(width, height);
        Settle(session, k_settleFrames);
        failed += Capture(session, folder / fmt::format("Truck-{}x{}.png", width, height)) ? 0 : 1;
    }
    const Ref<SceneObject> widgets = ShowPage();
    for (const auto& [width, height] : k_sizes) {
        Resize(width, height);
        Settle(session, k_settleFrames);
        failed += Capture(session, folder / fmt::format("Widgets-{}x{}.png", width, height)) ? 0 : 1;
    }
    widgets->Destroy();
    failed += WriteRegisteredPages(session, folder, {});
    return failed == 0 ? 0 : 1;
}

/// Runs a script's lines against the page, as the script command runs them against the game.
int RunScriptOnPage(Host::Session& session, const std::string& file) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        throw SetupError(fmt::format("gallery: cannot read {}", file));
    }
    const std::vector<Host::ScriptStep> steps = Host::ParseScript(*text);
    SampleModels::BuildShowcase(k_truckPaint);
    ShowPage();
    session.RunFrame();
    for (const Host::ScriptStep& step : steps) {
        try {
            Host::ScriptWait wait = step.command->start(step.line);
            while (wait && !wait() && !session.IsEnding()) {
                session.RunFrame();
            }
        } catch (const Host::ScriptError& failure) {
            std::cerr << fmt::format("gallery: {}: line {}: {}: {}\n", file, step.lineNumber, step.command->name,
                                     failure.what());
            return 1;
        }
        if (session.IsEnding()) {
            break;
        }
    }
    session.Close();
    return 0;
}

/// Keeps the page in a window until it closes, writing what it shows to DIR/Window.json whenever that changes, so
/// that a run driven from outside (xdotool) can be checked while it goes on.
int ShowInWindow(Host::Session& session, const Path& folder) {
    std::filesystem::create_directories(folder);
    std::string written;
    for (std::int64_t frame = 0; !session.IsEnding(); ++frame) {
        session.RunFrame();
        if (frame % k_windowDumpFrames != 0) {
            continue;
        }
        std::string dump = Json::Write(Value(DumpFields()));
        if (dump != written) {
            if (const std::error_code error = Files::Write(folder / "Window.json", dump)) {
                std::cerr << "gallery: could not write " << (folder / "Window.json").string() << ": " << error.message()
                          << "\n";
                return 1;
            }
            written = std::move(dump);
        }
    }
    return 0;
}

/// The pages save what they show (boards, balances, choices) like the game does. Unless --data-dir names a folder,
/// they work in a fresh one beside the pictures, so that the pictures never depend on the player's own saves or on
/// an earlier gallery.
Host::StartOptions WithOwnDataFolder(Host::StartOptions options) {
    if (options.dataFolder == Host::DefaultDataFolder()) {
        options.dataFolder = Path(options.Value("DIR")) / ".gallery-data";
        std::error_code ignored;
        std::filesystem::remove_all(options.dataFolder, ignored);
    }
    return options;
}

int Gallery(const Host::ProgramInfo& program, const Host::StartOptions& given) {
    const Host::StartOptions options = WithOwnDataFolder(given);
    const std::string script(options.Value("script"));
    const bool window = options.Value("window") == "true";
    Host::Session session(program, options, {.fixedClock = !window, .window = window, .loadStartScene = false});
    if (!script.empty()) {
        return RunScriptOnPage(session, script);
    }
    if (window) {
        SampleModels::BuildShowcase(k_truckPaint);
        ShowPage();
        return ShowInWindow(session, Path(options.Value("DIR")));
    }
    return WritePictures(session, Path(options.Value("DIR")), options.Value("only"));
}

const Host::DevCommandRegistration k_gallery{{
    .name = "gallery",
    .help =
        "Writes PNGs of the sample truck, the widget page and every added page (the screens and popups) at "
        "1280x720, 1024x768, 2520x1080 and 3840x2160 into DIR; with "
        "--window, what the page shows is kept in DIR/Window.json. The pages save into DIR/.gallery-data, made afresh, "
        "unless --data-dir is given",
    .arguments = {"DIR"},
    .options = {{.name = "script", .help = "Works the widget page by the script in this file instead"},
                {.name = "only", .help = "Draws only the added pages whose names begin with this"},
                {.name = "window", .help = "Shows the widget page in a window until it is closed", .isFlag = true}},
    .run = &Gallery,
}};

} // namespace
} // namespace Axle::UI
