#pragma once

#include "Code/System/Kwendle/Sys/SerializableType.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

/// Markers on authored fields and types that an inspector's field drawers read; the game reads none of them while it
/// runs. Those that take type lists build them once, from the type registry, when they are made.
namespace Axle {

/// Two floats read and written as a range.
class MinMaxRange {
public:
    AXLE_FIELDS(m_fMinimumValue, m_fMaximumValue)

    MinMaxRange() = default;
    MinMaxRange(float fMin, float fMax) : m_fMinimumValue(fMin), m_fMaximumValue(fMax) {}
    static MinMaxRange Create(float fMin, float fMax) { return {fMin, fMax}; }

    float MinValue() const { return m_fMinimumValue; }
    float MaxValue() const { return m_fMaximumValue; }
    void SetMinValue(float value) { m_fMinimumValue = value; }
    void SetMaxValue(float value) { m_fMaximumValue = value; }

    float m_fMinimumValue = 0.0f;
    float m_fMaximumValue = 0.0f;
};

struct CompactAttribute {
    CompactAttribute(float x, float y) : m_vOffset(x, y) {}
    glm::vec2 Offset() const { return m_vOffset; }
    glm::vec2 m_vOffset;
};

struct LabelAttribute {};
struct UsableArrayAttribute {};
struct TestEventInEditorAttribute {};
/// Marks an enumeration as one of the router's event enumerations.
struct GameEventEnumAttribute {};

struct MinMaxAttribute {
    /// The limits are cut to whole numbers.
    MinMaxAttribute(float fMin, float fMax, int nDecimalPoints)
        : m_nMinimum(static_cast<int>(fMin)), m_nMaximum(static_cast<int>(fMax)), m_nDecimalPoints(nDecimalPoints) {}
    int Min() const { return m_nMinimum; }
    int Max() const { return m_nMaximum; }
    int DecimalPoints() const { return m_nDecimalPoints; }
    int m_nMinimum;
    int m_nMaximum;
    int m_nDecimalPoints;
};

struct SelectFromDirectoryAttribute {
    explicit SelectFromDirectoryAttribute(std::string directory, std::string extension = {})
        : m_directory(std::move(directory)), m_extension(std::move(extension)) {}
    const std::string& Directory() const { return m_directory; }
    /// Empty for any.
    const std::string& Extension() const { return m_extension; }
    std::string m_directory;
    std::string m_extension;
};

struct EventReactionAttribute {
    EventReactionAttribute() = default;
    /// The member that holds the reaction's event type.
    explicit EventReactionAttribute(std::string member) : typeMember(std::move(member)) {}
    std::optional<std::string> typeMember;
};

/// A type field may take only the types that carry the attribute, directly or through a base, in registration
/// order; a type carrying it twice is listed twice.
struct LimitToAttribute {
    explicit LimitToAttribute(std::type_index attribute);
    const std::vector<std::type_index>& ValidTypes() const { return m_typeList; }
    std::vector<std::type_index> m_typeList;
};

enum class LimitToTypeListOptions { SpecifiedOnly = 0, SpecifiedAndDerived = 1 };

/// A type field may take only the listed types, or also what derives from them.
struct LimitToTypeList {
    LimitToTypeList(LimitToTypeListOptions options, std::vector<std::type_index> types);
    const std::vector<std::type_index>& ValidTypes() const { return m_typeList; }
    std::vector<std::type_index> m_typeList;
};

/// The field shows only while the member holds one of the values; no value means "true".
struct VisibleDependingOnAttribute {
    explicit VisibleDependingOnAttribute(std::string memberName) : member(std::move(memberName)), values{"true"} {}
    VisibleDependingOnAttribute(std::string memberName, std::string value)
        : member(std::move(memberName)), values{std::move(value)} {}
    VisibleDependingOnAttribute(std::string memberName, std::vector<std::string> anyOf)
        : member(std::move(memberName)), values(std::move(anyOf)) {}
    std::string member;
    std::vector<std::string> values;
};

} // namespace Axle
