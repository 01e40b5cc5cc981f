#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The consent platform's client. The services it asks about are its own configuration ("ConsentPlatformServices",
/// by template id). It initialises on a later frame (the setting "consent.platform" makes that succeed, fail, never
/// answer, or leaves the client absent), shows its dialog above the game (accept all, deny all, or a choice per
/// service), keeps the player's choices in "Services/consent.json" across launches and derives the framework's
/// purposes and vendors from them. Calls are appended to "Services/consent.jsonl". Main thread only.
namespace Axle::ConsentPlatform {

/// One service's consent as the platform reports it.
struct ServiceConsent {
    std::string templateId;
    bool status = false;
    /// The service's name in the platform's configuration.
    std::string dataProcessor;
};

/// How the player left the dialog.
enum class Interaction { AcceptAll = 0, DenyAll = 1, Granular = 2, NoInteraction = 3 };

/// One purpose or vendor of the transparency and consent framework; either answer may be unknown.
struct TcfEntry {
    int id = 0;
    std::optional<bool> consent;
    std::optional<bool> legitimateInterestConsent;
};
struct TcfData {
    std::vector<TcfEntry> purposes;
    std::vector<TcfEntry> vendors;
};

/// The one vendor whose consent the framework's data carries for the adverts.
inline constexpr int k_advertVendorId = 755;

/// False when the client is absent from this build ("consent.platform" Absent).
bool HasInstance();
/// onReady tells whether the player still has to be asked, and the stored consents.
void Initialize(std::function<void(bool shouldCollectConsent, std::vector<ServiceConsent> consents)> onReady,
                std::function<void(const std::string& error)> onError);
bool IsInitialized();
/// While set, the system's back button does nothing on the dialog.
void SetAndroidBackButtonDisabled(bool disabled);
/// Shows the dialog's first layer; onDismiss hears how it was left and the consents then.
void ShowFirstLayer(std::function<void(Interaction interaction, std::vector<ServiceConsent> consents)> onDismiss);
bool IsDialogShowing();
/// The framework's data, on a later frame.
void GetTCFData(std::function<void(const TcfData& data)> onData);
/// Forgets every stored choice.
void ClearUserSession();

/// The configured services and the consent of each as stored (false until asked).
std::vector<ServiceConsent> Consents();
/// The service's name as the dialog's row shows it to the player.
std::string ServiceTitle(const std::string& templateId);
/// What the service does, as the dialog's row says it.
std::string ServiceDescription(const std::string& templateId);
/// The choice shown on the open dialog for a service, saved or not.
bool DialogChoice(const std::string& templateId);

/// What the dialog's controls do.
void AcceptAll();
void DenyAll();
void SetConsent(const std::string& templateId, bool consent);
/// Saves the choices on the dialog and closes it.
void Save();
/// Closes as the back button does, when allowed, keeping the stored choices.
void Back();

} // namespace Axle::ConsentPlatform
