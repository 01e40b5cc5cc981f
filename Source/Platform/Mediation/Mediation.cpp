/*
 * Plays an advert service with house art: one full-screen advert and one banner at a time, all in
 * g_state. Load marks a unit ready, Show spends that mark and opens the sheet, and the advert ends
 * in Finish, reached through Skip, Close or AdvertClock. Listeners are kept per format; they hear
 * of loads and refused shows through World::Post, but of display, revenue, reward and hiding
 * directly within the call that causes them. A banner is created hidden, and showing, hiding or
 * destroying it works only when the unit matches the current one.
 */
#include "Platform/Mediation/Mediation.h"

#include "Engine/Base/Settings.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/World.h"
#include "Platform/DeviceProfile.h"
#include "Platform/ServiceLog.h"

#include <fmt/format.h>

#include <array>
#include <map>

namespace Axle::Mediation {

namespace {

// Never leaves a load without any callback, while Fail reports it through loadFailed.
enum class LoadAnswer { Succeed, Fail, Never };

const Setting k_load{
    "ads.load", LoadAnswer::Succeed,
    "How the advert service answers loads of rewarded and interstitial adverts: Succeed, Fail or Never"};
const Setting k_length{"ads.length", 3.0f, "Seconds of real time that a rewarded or interstitial advert runs"};
const Setting k_reward{"ads.reward", 10, "The reward amount that the advert service reports for a rewarded advert"};

constexpr std::string_view k_service = "ads";
constexpr double k_revenue = 0.0125;
/// Seconds that a finished advert waits for its close button before it closes itself.
constexpr double k_closeAfter = 2.0;

struct State {
    std::array<Listener, 3> listeners;
    // True from a successful load until the unit is shown; a unit that was never loaded has no
    // entry.
    std::map<std::string, bool> loaded;
    bool consent = false;
    bool doNotSell = false;
    std::vector<std::string> processingOptions;
    // Empty while no full-screen advert is up, which Show checks before it starts one.
    std::optional<Showing> showing;
    std::optional<Banner> banner;
    /// The sheet of the advert that shows.
    Ref<SceneObject> sheet;
    /// The banner's own sheet, while a banner exists.
    Ref<SceneObject> bannerSheet;
};
WorldLocal<State> g_state;

// The format's value is the index here and in FormatName, so a new format needs both arrays to
// grow in the enum's order.
Listener& ListenerOf(Format format) {
    return g_state->listeners[static_cast<std::size_t>(format)];
}

std::string_view FormatName(Format format) {
    constexpr std::array<std::string_view, 3> k_names{"REWARDED", "INTER", "BANNER"};
    return k_names[static_cast<std::size_t>(format)];
}

AdInfo InfoFor(Format format, const std::string& unit, const std::string& placement) {
    return {.adUnitIdentifier = unit,
            .adFormat = std::string(FormatName(format)),
            .networkName = "HouseAds",
            .networkPlacement = "house-" + unit,
            .placement = placement,
            .creativeIdentifier = "house-art-1",
            .revenue = k_revenue};
}

// A listener may leave callbacks out, and calling an empty std::function would throw.
template <class Callback, class... Args>
void Deliver(const Callback& callback, const Args&... args) {
    if (callback) {
        callback(args...);
    }
}

/// Ends the advert that shows: the reward, when earned, comes before the close.
void Finish(bool rewarded) {
    State& state = *g_state;
    // Once an advert has ended, a further press or the clock must not notify the listener again.
    if (!state.showing) {
        return;
    }
    // Copied first, because the reset destroys the original and the info below still needs it.
    // Clearing before the callbacks lets a listener find no advert up and start another one that
    // is ready.
    const Showing shown = *state.showing;
    state.showing.reset();
    if (SceneObject* sheet = state.sheet.Get()) {
        sheet->Destroy();
    }
    state.sheet = nullptr;
    const AdInfo info = InfoFor(shown.format, shown.unit, shown.placement);
    const Listener& listener = ListenerOf(shown.format);
    ServiceLog::Append(k_service, rewarded ? "closed" : "skipped",
                       {{"unit", Value(shown.unit)}, {"placement", Value(shown.placement)}});
    // An interstitial that ran to its end also arrives with rewarded set, but pays nothing.
    if (rewarded && shown.format == Format::Rewarded) {
        Deliver(listener.receivedReward, k_reward(), info);
    }
    Deliver(listener.hidden, info);
}

/// Closes an advert that has run and was left open, as the service's own sheet does after a moment.
class AdvertClock : public System {
public:
    // With the default length of 3 seconds, an advert left open ends 3 + 2 = 5 seconds after its
    // start. It counts as run to the end, so a reward is still paid.
    void Run(FrameStage stage) override {
        const std::optional<Showing>& showing = g_state->showing;
        if (stage == FrameStage::Interact && showing &&
            Time::RealNow() - showing->startedAt >= showing->length + k_closeAfter) {
            Finish(true);
        }
    }
};

} // namespace

std::string ErrorInfo::ToString() const {
    return fmt::format("Code: {} ({}), Message: {}", code, codeName, message);
}

// Only whether a key was given goes into the log, not the key itself.
void SetSdkKey(const std::string& key) {
    ServiceLog::Append(k_service, "setSdkKey", {{"hasKey", Value(!key.empty())}});
}

void Initialize(std::function<void(const std::string&)> onInitialised) {
    ServiceLog::Append(k_service, "initialize");
    // Posted rather than called here; the country is looked up when the posted work runs.
    World::Post([onInitialised = std::move(onInitialised)] { Deliver(onInitialised, CountryCode()); });
}

// Replaces the whole listener: callbacks that the new one leaves empty are silent, not kept from
// the old one.
void SetListener(Format format, Listener listener) {
    ListenerOf(format) = std::move(listener);
}

void ClearListener(Format format) {
    ListenerOf(format) = {};
}

void SetHasUserConsent(bool consent) {
    g_state->consent = consent;
    ServiceLog::Append(k_service, "setHasUserConsent", {{"consent", Value(consent)}});
}

bool HasUserConsent() {
    return g_state->consent;
}

void SetDoNotSell(bool doNotSell) {
    g_state->doNotSell = doNotSell;
    ServiceLog::Append(k_service, "setDoNotSell", {{"doNotSell", Value(doNotSell)}});
}

// Kept only for DataProcessingOptions to give back; unlike the consent, the options are not
// logged.
void SetDataProcessingOptions(const std::vector<std::string>& options) {
    g_state->processingOptions = options;
}

std::vector<std::string> DataProcessingOptions() {
    return g_state->processingOptions;
}

void SetUserId(const std::string& userId) {
    ServiceLog::Append(k_service, "setUserId", {{"userId", Value(userId)}});
}

std::string CountryCode() {
    const std::string locale = DeviceProfile::Locale();
    const std::size_t dash = locale.find_first_of("-_");
    // "pt-BR" has its dash at index 2, so the two characters after it give "BR". A locale without
    // a separator, such as "en", counts as "US".
    return dash == std::string::npos ? std::string("US") : locale.substr(dash + 1, 2);
}

bool IsTablet() {
    return DeviceProfile::IsTablet();
}

float ScreenDensity() {
    return 3.0f;
}

// The setting is read at the call, but the connection only when the posted work runs, so going
// offline in between fails the load.
void Load(Format format, const std::string& unit) {
    ServiceLog::Append(k_service, "load", {{"format", Value(std::string(FormatName(format)))}, {"unit", Value(unit)}});
    const LoadAnswer answer = k_load();
    if (answer == LoadAnswer::Never) {
        return;
    }
    World::Post([format, unit, answer] {
        if (answer == LoadAnswer::Fail || !DeviceProfile::IsOnline()) {
            Deliver(ListenerOf(format).loadFailed, unit, ErrorInfo{204, "NoFill", "No advert to show"});
            return;
        }
        // Marked ready before the listener hears of it, so that it can call Show from its
        // callback.
        g_state->loaded[unit] = true;
        Deliver(ListenerOf(format).loaded, InfoFor(format, unit, ""));
    });
}

// Readiness hangs on the unit alone. Using find rather than the index operator keeps a mere
// question from adding an entry.
bool IsReady(Format /*format*/, const std::string& unit) {
    const auto found = g_state->loaded.find(unit);
    return found != g_state->loaded.end() && found->second;
}

void Show(Format format, const std::string& unit, const std::optional<std::string>& placement) {
    ServiceLog::Append(k_service, "show", {{"unit", Value(unit)}, {"placement", Value(placement.value_or(""))}});
    State& state = *g_state;
    // A second advert is refused while one is up. The refusal leaves a ready unit ready, so it can
    // be shown later without another load.
    if (!IsReady(format, unit) || state.showing) {
        World::Post([format, unit, placement] {
            Deliver(ListenerOf(format).displayFailed, ErrorInfo{-23, "FullscreenAdNotReady", "The advert is not ready"},
                    InfoFor(format, unit, placement.value_or("")));
        });
        return;
    }
    // One load is good for one show.
    state.loaded[unit] = false;
    state.showing = Showing{format, unit, placement.value_or(""), Time::RealNow(), k_length()};
    // The clock also ends an advert whose sheet template could not be loaded and which therefore
    // has no close button.
    World::Use<AdvertClock>();
    if (const Ref<SceneObject> sheet = Resources::LoadTemplate("Ads/AdvertSheet")) {
        state.sheet = sheet->Instantiate();
        state.sheet->MarkPersistent();
    }
    const AdInfo info = InfoFor(format, unit, placement.value_or(""));
    // Told last, with the state and the sheet in place, so a listener that asks CurrentShowing
    // gets this advert.
    Deliver(ListenerOf(format).displayed, info);
    Deliver(ListenerOf(format).revenuePaid, info);
}

// Gives no reward, even when the advert has already run its full length.
void Skip() {
    Finish(false);
}

void Close() {
    const std::optional<Showing>& showing = g_state->showing;
    // An early close is ignored, so the reward cannot be had before the full length has passed.
    if (showing && Time::RealNow() - showing->startedAt >= showing->length) {
        Finish(true);
    }
}

std::optional<Showing> CurrentShowing() {
    return g_state->showing;
}

namespace {

// Both ways of creating a banner end here. A new banner replaces the record of the old one but
// reuses an existing sheet, which reads its place from CurrentBanner on each update.
void PlaceBanner(const std::string& unit, float x, float y, bool standard) {
    ServiceLog::Append(k_service, "createBanner", {{"unit", Value(unit)}, {"x", Value(x)}, {"y", Value(y)}});
    State& state = *g_state;
    state.banner = Banner{unit, x, y, false, standard};
    if (!state.bannerSheet) {
        if (const Ref<SceneObject> sheet = Resources::LoadTemplate("Ads/BannerSheet")) {
            state.bannerSheet = sheet->Instantiate();
            state.bannerSheet->MarkPersistent();
        }
    }
    // Reported as loaded whatever "ads.load" says, as that setting covers only the full-screen
    // formats.
    World::Post([unit] { Deliver(ListenerOf(Format::Banner).loaded, InfoFor(Format::Banner, unit, "")); });
}

} // namespace

Vec2 StandardPlace(int position) {
    // The service's nine places: top left, top centre, top right, centre, centre left, centre right, bottom left,
    // bottom centre, bottom right. An unknown number shows at the bottom centre.
    const float left = 0.0f;
    // Centring leaves half of the spare width on each side of the banner.
    const float centre = (k_screenWidth - k_bannerWidth) * 0.5f;
    const float right = k_screenWidth - k_bannerWidth;
    const float top = 0.0f;
    const float middle = (k_screenHeight - k_bannerHeight) * 0.5f;
    const float bottom = k_screenHeight - k_bannerHeight;
    switch (position) {
    case 0: return {left, top};
    case 1: return {centre, top};
    case 2: return {right, top};
    case 3: return {centre, middle};
    case 4: return {left, middle};
    case 5: return {right, middle};
    case 6: return {left, bottom};
    case 8: return {right, bottom};
    // Position 7 needs no case of its own, since bottom centre is also the default.
    default: return {centre, bottom};
    }
}

void CreateBanner(const std::string& unit, int position) {
    // Logged apart, because PlaceBanner sees only the coordinates and not the number they came
    // from.
    ServiceLog::Append(k_service, "bannerPosition", {{"position", Value(position)}});
    const Vec2 place = StandardPlace(position);
    PlaceBanner(unit, place.x, place.y, true);
}

void CreateBannerAt(const std::string& unit, float x, float y) {
    PlaceBanner(unit, x, y, false);
}

void SetBannerBackgroundColour(const std::string& unit, Colour colour) {
    ServiceLog::Append(
        k_service, "setBannerBackground",
        {{"unit", Value(unit)},
         {"colour", Value(ValueList{Value(colour.r), Value(colour.g), Value(colour.b), Value(colour.a)})}});
    // The colour lives in the banner's record, so it has to be set after the banner is created and
    // is lost when another banner replaces it.
    if (g_state->banner && g_state->banner->unit == unit) {
        g_state->banner->background = colour;
    }
}

// Extra parameters are only logged and change nothing about the banner.
void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    ServiceLog::Append(k_service, "setBannerExtra",
                       {{"unit", Value(unit)}, {"key", Value(key)}, {"value", Value(value)}});
}

void ShowBanner(const std::string& unit) {
    ServiceLog::Append(k_service, "showBanner", {{"unit", Value(unit)}});
    if (std::optional<Banner>& banner = g_state->banner; banner && banner->unit == unit) {
        banner->visible = true;
    }
}

void HideBanner(const std::string& unit) {
    ServiceLog::Append(k_service, "hideBanner", {{"unit", Value(unit)}});
    if (std::optional<Banner>& banner = g_state->banner; banner && banner->unit == unit) {
        banner->visible = false;
    }
}

void DestroyBanner(const std::string& unit) {
    ServiceLog::Append(k_service, "destroyBanner", {{"unit", Value(unit)}});
    State& state = *g_state;
    if (state.banner && state.banner->unit == unit) {
        state.banner.reset();
        if (SceneObject* sheet = state.bannerSheet.Get()) {
            sheet->Destroy();
        }
        // Cleared so that the next banner gets a new sheet from the template.
        state.bannerSheet = nullptr;
    }
}

std::optional<Banner> CurrentBanner() {
    return g_state->banner;
}

void ShowMediationDebugger() {
    ServiceLog::Append(k_service, "showMediationDebugger");
}

} // namespace Axle::Mediation
