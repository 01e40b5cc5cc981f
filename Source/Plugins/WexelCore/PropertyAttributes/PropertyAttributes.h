#pragma once

#include "Engine/Scene/Component.h"

#include <string>
#include <typeinfo>

/// Markers that only an inspector reads: they give authored fields a divider, an enumeration mask drawer or a list
/// drawer. Nothing at run time looks at them.
namespace Axle {

struct WexelInspectorDivider {
    std::string header;
    std::string subtitle;

    // None of the constructors keeps its arguments: the drawer reads the declaration, not the value.
    WexelInspectorDivider() = default;
    explicit WexelInspectorDivider(std::string_view /*header*/) {}
    WexelInspectorDivider(std::string_view /*header*/, std::string_view /*subtitle*/) {}
};

struct MaskEnumAttribute {
    enum class DisplayFormat { ShowAsDropDown = 0, ShowAsBoolList = 1 };

    explicit MaskEnumAttribute(const std::type_info& type) : m_type(&type) {}
    MaskEnumAttribute(const std::type_info& type, DisplayFormat format) : m_format(format), m_type(&type) {}

    DisplayFormat Format() const { return m_format; }
    const std::type_info& EnumType() const { return *m_type; }

private:
    DisplayFormat m_format = DisplayFormat::ShowAsDropDown;
    const std::type_info* m_type;
};

struct ListAttribute {};

namespace WexelPlatform::Settings {

/// Switches of the store build pipeline.
struct PlatformSettingsModel {
    AXLE_FIELDS(postProcessLogging, requiresModernGraphics, enableBitcode, supportsDesktop, supportsHeadset,
                associatedDomain)
    bool postProcessLogging = false;
    bool requiresModernGraphics = false;
    bool enableBitcode = false;
    bool supportsDesktop = false;
    bool supportsHeadset = false;
    std::string associatedDomain;
};

class PlatformSettingsModelBehaviour : public Component {
public:
    AXLE_FIELDS(m_settings)
    PlatformSettingsModel m_settings;
};

} // namespace WexelPlatform::Settings
} // namespace Axle
