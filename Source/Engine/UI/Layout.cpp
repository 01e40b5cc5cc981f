/*
 * Works out where the children of a layout group go and how much room they want. PreferredSize
 * answers for the group as a whole, padding included, while Arrange divides a given area and
 * returns one rectangle per child, in the order received. Both are pure calculations on the sizes
 * passed in and move no object themselves. Y grows upwards, yet children run from the top, so
 * vertical positions are subtracted from the area's upper edge. Enabling or disabling any of these
 * components marks the layout dirty.
 */
#include "Engine/UI/Layout.h"

#include "Engine/Base/Names.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Axle::UI {

AXLE_REGISTER(LayoutElement, Component);
AXLE_REGISTER(LayoutGroup, Component);
AXLE_REGISTER(LinearLayoutGroup, LayoutGroup);
AXLE_REGISTER(HorizontalLayoutGroup, LinearLayoutGroup);
AXLE_REGISTER(VerticalLayoutGroup, LinearLayoutGroup);
AXLE_REGISTER(GridLayoutGroup, LayoutGroup);
AXLE_REGISTER(ContentSizeFitter, Component);

void LayoutElement::OnEnable() {
    MarkUiDirty(Owner(), true);
}
void LayoutElement::OnDisable() {
    MarkUiDirty(Owner(), true);
}
void LayoutGroup::OnEnable() {
    MarkUiDirty(Owner(), true);
}
void LayoutGroup::OnDisable() {
    MarkUiDirty(Owner(), true);
}
void ContentSizeFitter::OnEnable() {
    MarkUiDirty(Owner(), true);
}
void ContentSizeFitter::OnDisable() {
    MarkUiDirty(Owner(), true);
}

// A name that is no TextAlignment falls back to TopLeft. The UI:: prefix is needed because this
// method hides the free function of the same name.
Vec2 LayoutGroup::AlignmentFactors() const {
    return UI::AlignmentFactors(ParseEnum<TextAlignment>(m_childAlignment).value_or(TextAlignment::TopLeft));
}

// Sums the sizes along the run and takes the largest across it. Widths of 100 and 50 in a row,
// with spacing 10 and padding 5 on each side, give 170.
Vec2 LinearLayoutGroup::PreferredSize(std::span<const Vec2> preferred) const {
    const int along = IsVertical() ? 1 : 0;
    Vec2 size{0.0f};
    for (const Vec2 each : preferred) {
        size[along] += each[along];
        size[1 - along] = std::max(size[1 - along], each[1 - along]);
    }
    // The count is unsigned, so it is raised to at least 1 before the subtraction; an empty group
    // would otherwise wrap round to a huge number of gaps.
    size[along] += m_spacing * static_cast<float>(std::max<std::size_t>(preferred.size(), 1) - 1);
    return size + Vec2(m_padding.left + m_padding.right, m_padding.top + m_padding.bottom);
}

// `flexible` must be as long as `preferred`, as both are read by the same index. Two children of
// 100 with spacing 10 in a width of 300 leave 90 spare: expanding gives each 45, while weights of
// 1 and 2 give 30 and 60.
std::vector<Rect> LinearLayoutGroup::Arrange(Rect area, std::span<const Vec2> preferred,
                                             std::span<const Vec2> flexible) const {
    const bool vertical = IsVertical();
    const int along = vertical ? 1 : 0;
    const int across = 1 - along;
    const Vec2 inner{area.width - m_padding.left - m_padding.right, area.height - m_padding.top - m_padding.bottom};
    const Vec2 wanted =
        PreferredSize(preferred) - Vec2(m_padding.left + m_padding.right, m_padding.top + m_padding.bottom);
    float flexibleTotal = 0.0f;
    for (const Vec2 each : flexible) {
        flexibleTotal += each[along];
    }
    const bool expandAlong = vertical ? m_expandChildHeight : m_expandChildWidth;
    const bool expandAcross = vertical ? m_expandChildWidth : m_expandChildHeight;
    const float room = inner[along] - wanted[along];
    const float spare = std::max(0.0f, room);
    // Flexible weights override expanding: once any child has weight, the spare room is shared by
    // weight alone.
    const float share = flexibleTotal > 0.0f
                            ? 0.0f
                            : (expandAlong && !preferred.empty() ? spare / static_cast<float>(preferred.size()) : 0.0f);
    // Too little room: flexible children give it up first, by their weights; with none, expanding ones shrink alike.
    const float deficit = std::max(0.0f, -room);
    float shrinkable = 0.0f;
    for (std::size_t i = 0; i < preferred.size(); ++i) {
        shrinkable += flexibleTotal > 0.0f ? flexible[i][along] : (expandAlong ? preferred[i][along] : 0.0f);
    }
    const Vec2 align = AlignmentFactors();
    // What is left over after the children moves the whole run by the alignment.
    const float leftOver = (flexibleTotal > 0.0f || expandAlong) ? 0.0f : spare;
    float cursor = (vertical ? align.y : align.x) * leftOver;
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < preferred.size(); ++i) {
        Vec2 size = preferred[i];
        size[along] += share + (flexibleTotal > 0.0f ? spare * flexible[i][along] / flexibleTotal : 0.0f);
        // With 60 too little and two expanding children of 100, each loses 30. If nothing can
        // shrink, the children keep their sizes and run past the area.
        if (deficit > 0.0f && shrinkable > 0.0f) {
            const float weight = flexibleTotal > 0.0f ? flexible[i][along] : (expandAlong ? preferred[i][along] : 0.0f);
            // The floor at 0 can leave part of the deficit uncovered, as what one child cannot
            // give up is not passed to the others.
            size[along] = std::max(0.0f, size[along] - deficit * weight / shrinkable);
        }
        if (expandAcross) {
            size[across] = inner[across];
        }
        // Without expanding, a child larger than the inner area makes this negative, so it sticks
        // out according to the alignment.
        const float acrossOffset = (inner[across] - size[across]) * (vertical ? align.x : align.y);
        Rect rect;
        rect.width = size.x;
        rect.height = size.y;
        if (vertical) {
            rect.x = area.x + m_padding.left + acrossOffset;
            // A rectangle's y is its lower edge, hence the child's own height comes off too. In an
            // area 200 high with top padding 10, a first child of 40 sits at 150.
            rect.y = area.y + area.height - m_padding.top - cursor - size.y;
        } else {
            rect.x = area.x + m_padding.left + cursor;
            rect.y = area.y + area.height - m_padding.top - acrossOffset - size.y;
        }
        rects.push_back(rect);
        cursor += size[along] + m_spacing;
    }
    return rects;
}

int GridLayoutGroup::Columns(float width, std::size_t count) const {
    if (m_constraintCount > 0) {
        return m_constraintCount;
    }
    // One extra gap is added because n cells have only n - 1 gaps: a width of 320 with cells of
    // 100 and gaps of 10 gives 330 / 110, so 3 columns.
    const float inner = width - m_padding.left - m_padding.right + m_cellSpacing.x;
    const int fit = static_cast<int>(inner / (m_cellSize.x + m_cellSpacing.x));
    return std::clamp(fit, 1, std::max<int>(1, static_cast<int>(count)));
}

// Only the number of children matters here, not their sizes. No width is known, so without a
// constraint all cells count as one row.
Vec2 GridLayoutGroup::PreferredSize(std::span<const Vec2> preferred) const {
    const int columns =
        m_constraintCount > 0 ? m_constraintCount : std::max<int>(1, static_cast<int>(preferred.size()));
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = (static_cast<int>(preferred.size()) + columns - 1) / columns;
    const auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {span(std::min<int>(columns, static_cast<int>(preferred.size())), m_cellSize.x, m_cellSpacing.x) +
                m_padding.left + m_padding.right,
            span(rows, m_cellSize.y, m_cellSpacing.y) + m_padding.top + m_padding.bottom};
}

std::vector<Rect> GridLayoutGroup::Arrange(Rect area, std::span<const Vec2> preferred, std::span<const Vec2>) const {
    const int columns = Columns(area.width, preferred.size());
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < preferred.size(); ++i) {
        // With 3 columns, index 4 lands in column 1 of row 1. Its lower edge is two cell heights
        // and one gap below the padded top.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        rects.push_back({area.x + m_padding.left + static_cast<float>(column) * (m_cellSize.x + m_cellSpacing.x),
                         area.y + area.height - m_padding.top - static_cast<float>(row + 1) * m_cellSize.y -
                             static_cast<float>(row) * m_cellSpacing.y,
                         m_cellSize.x, m_cellSize.y});
    }
    return rects;
}

} // namespace Axle::UI
