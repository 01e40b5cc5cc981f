#pragma once

#include "Engine/Scene/Component.h"

namespace Axle::UI {

/// Sizes that a layout group or a fitter uses for this object instead of what its content wants; negative values
/// leave them to the content. `ignoreLayout` takes the object out of its parent's group.
class LayoutElement : public Component {
public:
    AXLE_FIELDS(m_preferredWidth, m_preferredHeight, m_flexibleWidth, m_flexibleHeight, m_ignoreLayout)

    float PreferredWidth() const { return m_preferredWidth; }
    float PreferredHeight() const { return m_preferredHeight; }
    float FlexibleWidth() const { return m_flexibleWidth; }
    float FlexibleHeight() const { return m_flexibleHeight; }
    bool IgnoreLayout() const { return m_ignoreLayout; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = 0.0f;
    float m_flexibleHeight = 0.0f;
    bool m_ignoreLayout = false;
};

/// Padding in canvas units: left, bottom, right, top.
struct Padding {
    AXLE_FIELDS(left, bottom, right, top)
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// Places the active children of its object, which then ignore their own anchors and offsets.
class LayoutGroup : public Component {
public:
    AXLE_FIELDS(m_padding, m_spacing, m_childAlignment, m_controlChildWidth, m_controlChildHeight, m_expandChildWidth,
                m_expandChildHeight)

    /// The children's rectangles inside `area`, in their order; `preferred` gives each child's wanted size.
    virtual std::vector<Rect> Arrange(Rect area, std::span<const Vec2> preferred,
                                      std::span<const Vec2> flexible) const = 0;
    /// The size that holds the children at their preferred sizes.
    virtual Vec2 PreferredSize(std::span<const Vec2> preferred) const = 0;

    int Order() const override { return k_engineOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// 0..1 across and 0..1 from the top, as a text's alignment.
    Vec2 AlignmentFactors() const;

    Padding m_padding;
    float m_spacing = 0.0f;
    /// A TextAlignment by name.
    std::string m_childAlignment = "TopLeft";
    bool m_controlChildWidth = false;
    bool m_controlChildHeight = false;
    bool m_expandChildWidth = false;
    bool m_expandChildHeight = false;
};

/// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    std::vector<Rect> Arrange(Rect area, std::span<const Vec2> preferred,
                              std::span<const Vec2> flexible) const override;
    Vec2 PreferredSize(std::span<const Vec2> preferred) const override;

protected:
    virtual bool IsVertical() const = 0;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};

/// Cells of one size, filled row by row from the top left, `constraintCount` to a row (0: as many as fit).
class GridLayoutGroup : public LayoutGroup {
public:
    AXLE_FIELDS(m_cellSize, m_cellSpacing, m_constraintCount)

    std::vector<Rect> Arrange(Rect area, std::span<const Vec2> preferred,
                              std::span<const Vec2> flexible) const override;
    Vec2 PreferredSize(std::span<const Vec2> preferred) const override;

private:
    int Columns(float width, std::size_t count) const;

    Vec2 m_cellSize{100.0f};
    Vec2 m_cellSpacing{0.0f};
    int m_constraintCount = 0;
};

/// Makes its object's rectangle as big as its content wants, on either axis, before anything reads it.
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    AXLE_FIELDS(m_horizontalFit, m_verticalFit)

    Fit HorizontalFit() const { return m_horizontalFit; }
    Fit VerticalFit() const { return m_verticalFit; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Fit m_horizontalFit = Fit::Unconstrained;
    Fit m_verticalFit = Fit::PreferredSize;
};

} // namespace Axle::UI
