#pragma once

#include <string>

namespace Axle {

enum class DevicePlatform { Android, IPhone, Editor };

/// The device that the program believes it runs on: an Android phone with a network, unless the "device." settings
/// say otherwise.
namespace DeviceProfile {

DevicePlatform Platform();
bool IsAndroid();
bool IsIPhone();
bool IsEditor();
bool IsTV();
bool IsTablet();
bool IsOnline();
bool IsDevelopmentBuild();

/// A language and perhaps a region, such as "pt-BR"; by default the user's own.
std::string Locale();
/// The application's identifier in the stores.
std::string AppIdentifier();
/// The platform's secure id of this install: 16 lower-case hex digits unless "device.secureId" gives another.
std::string SecureId();

} // namespace DeviceProfile
} // namespace Axle
