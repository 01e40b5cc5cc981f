#pragma once

#include "Code/Game/Level/LevelSection.h"
#include "Engine/Base/Colour.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace Axle {

class AudioSource;
class RigidBody2D;
class Texture;

/// A pooled coin in the player's lane. The level moves it onto a placement and gives it the placement's value and the
/// player truck's currency; a truck that touches it takes the coin once per run, with a sound a semitone higher for
/// each value step.
class CoinObject : public Component, public IContactListener2D {
public:
    AXLE_FIELDS(m_colour, m_iconTexture, m_coinPrefabs, m_pitches)

    static constexpr std::string_view k_truckColliderTag = "TruckCollider";

    void SetValue(int value) { m_value = value; }
    int CoinValue() const { return m_value; }
    void SetCurrencyName(std::string currency) { m_currencyName = std::move(currency); }
    const std::string& CurrencyName() const { return m_currencyName; }
    void SetColour(Colour colour) { m_colour = colour; }
    void SetIconTexture(std::shared_ptr<Texture> texture) { m_iconTexture = std::move(texture); }
    /// The placement shown; it belongs to the level's section.
    void SetCoin(LevelSection::Coin* coin) { m_coin = coin; }
    const LevelSection::Coin* Placement() const { return m_coin; }

    /// Shows the model of the current value, tinted and with the currency's icon.
    void ResetCoin();

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void OnCreate() override;

private:
    Colour m_colour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    std::shared_ptr<Texture> m_iconTexture;
    /// One model per value, element v - 1 for value v.
    std::vector<Ref<SceneObject>> m_coinPrefabs;
    std::vector<float> m_pitches{1.0f, 1.059463f, 1.122462f};

    Ref<RigidBody2D> m_rigidbody;
    Ref<AudioSource> m_audio;
    LevelSection::Coin* m_coin = nullptr;
    int m_value = 1;
    std::string m_currencyName;
};

} // namespace Axle
