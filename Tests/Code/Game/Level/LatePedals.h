#pragma once

#include "Code/Game/Physics/TruckController.h"

#include <deque>
#include <utility>

namespace Axle {

/// A person at the pedals: looks at the truck a few times a second and presses what it chose a moment later, as eye
/// and hand do (a look every 12 physics steps, 0.24 s; the press 15 steps, 0.3 s, after it). The tests that hold a
/// stage to what a player can drive put it in the truck.
class LatePedals {
public:
    struct Press {
        bool gas = false;
        bool brake = false;
    };

    static constexpr int k_lookSteps = 12;
    static constexpr int k_reactionSteps = 15;

    explicit LatePedals(TruckController& truck) : m_truck(truck) {}

    /// Called once a physics step. On a step that looks, `choose` answers what to press; what was chosen a reaction
    /// ago reaches the pedals.
    template <class Choose>
    void Step(Choose&& choose) {
        if (++m_step % k_lookSteps == 0) {
            m_planned.push_back({m_step + k_reactionSteps, std::forward<Choose>(choose)()});
        }
        while (!m_planned.empty() && m_planned.front().at <= m_step) {
            m_truck.SetRightInput(m_planned.front().press.gas);
            m_truck.SetLeftInput(m_planned.front().press.brake);
            m_planned.pop_front();
        }
    }

private:
    struct Planned {
        int at;
        Press press;
    };

    TruckController& m_truck;
    std::deque<Planned> m_planned;
    int m_step = 0;
};

} // namespace Axle
