#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

/// The consent platform's client. It initialises on a later frame (the setting "consent.platform" makes that
/// succeed, fail or never answer), shows its dialog above the game (accept all, deny all, or a choice per service),
/// and keeps the player's choices in "Services/consent.json" across launches. Calls are appended to
/// "Services/consent.jsonl". Main thread only.
namespace Axle::ConsentPlatform {

/// onReady tells whether the player still has to be asked.
void Initialize(std::vector<std::string> services, std::function<void(bool shouldCollectConsent)> onReady,
                std::function<void(const std::string& error)> onFailed);
/// Shows the dialog; onClosed tells whether any choice changed. The back button closes it only when allowed.
void ShowDialog(bool allowBackButton, std::function<void(bool changed)> onClosed);
bool IsDialogShowing();

/// The services that the dialog lists, and the player's choice for each (false until asked).
std::vector<std::string> Services();
bool HasConsent(const std::string& service);
/// True once the player has answered the dialog in some launch.
bool HasDecided();

/// What the dialog's controls do.
void AcceptAll();
void DenyAll();
void SetConsent(const std::string& service, bool consent);
/// Saves the choices made so far and closes the dialog.
void Save();
/// Closes as the back button does, when allowed, keeping the stored choices.
void Back();

/// Forgets every stored choice.
void Reset();

} // namespace Axle::ConsentPlatform
