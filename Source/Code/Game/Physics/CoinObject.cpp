/*
 * Dresses a coin for its placement and pays it out when a truck touches it. The setters only store
 * values, so ResetCoin has to run after them for the models, tint and icon to follow. The
 * collected mark lives in the placement, not in this object, and a coin without a placement
 * ignores touches. A touch hides the model and plays the sound, then credits the wallet, adds to
 * the level's count and tells the UI.
 */
#include "Code/Game/Physics/CoinObject.h"

#include "Code/Game/Core/IWallet.h"
#include "Code/Game/Level/Level.h"
#include "Code/Game/Level/LevelServices.h"
#include "Code/Game/Level/StageServices.h"
#include "Code/Game/Truck/Truck.h"
#include "Code/Game/UI/Elements/UIPickupObject.h"
#include "Code/Game/UI/UIEventCode.h"
#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(CoinObject, Component);

namespace {

constexpr std::string_view k_premium = "Premium";
constexpr std::string_view k_colourProperty = "_Color";
constexpr std::string_view k_mainTexture = "_MainTex";
constexpr std::string_view k_iconPrefix = "Icon";

// Values outside 1 to 3 are pulled in: 0 gives index 0 and 5 gives index 2. CoinValues is read
// with this index, so it needs three entries.
std::size_t ValueIndex(int value) {
    return static_cast<std::size_t>(std::clamp(value, 1, 3) - 1);
}

} // namespace

void CoinObject::OnCreate() {
    m_rigidbody = Owner().Find<RigidBody2D>();
    if (!m_rigidbody) {
        m_rigidbody = Owner().Add<RigidBody2D>();
    }
    // Kinematic, so that gravity and impacts do not move the coin off its placement.
    m_rigidbody->SetKinematic(true);
    m_audio = Owner().Find<AudioSource>();
}

void CoinObject::ResetCoin() {
    for (std::size_t i = 0; i < m_coinPrefabs.size(); ++i) {
        if (m_coinPrefabs[i]) {
            // Element 1 shows for value 2, and the other models are hidden.
            m_coinPrefabs[i]->SetActive(static_cast<int>(i) + 1 == m_value);
        }
    }
    // Inactive children are included so that the hidden models are tinted as well.
    for (const Ref<MeshRenderer>& renderer : Owner().FindAllInChildren<MeshRenderer>(Inactive::Include)) {
        if (!renderer->SharedMaterial()) {
            continue;
        }
        Material& material = *renderer->OwnMaterial();
        if (material.HasProperty(k_colourProperty)) {
            // Only the hue changes; the material keeps its own alpha, or 1-for-1 the alpha of
            // k_white if it reports no colour.
            const Colour own = material.GetColour(k_colourProperty).value_or(k_white);
            material.SetColour(k_colourProperty, m_colour.WithAlpha(own.a));
        }
        if (m_iconTexture && renderer->Name().starts_with(k_iconPrefix)) {
            material.SetTexture(k_mainTexture, m_iconTexture);
            // The lit surfaces read a texture only when asked to.
            material.EnableKeyword("USE_MAIN_TEX");
        }
    }
}

void CoinObject::OnTriggerEnter2D(Collider2D& other) {
    if (other.Owner().Tag() != k_truckColliderTag || !m_coin || m_coin->m_collected) {
        return;
    }
    // Marked before anything else, so that a second collider of the same truck finds the coin
    // taken and is not paid again.
    m_coin->m_collected = true;
    const std::size_t index = ValueIndex(m_value);
    if (index < m_coinPrefabs.size() && m_coinPrefabs[index]) {
        m_coinPrefabs[index]->SetActive(false);
    }
    if (m_audio) {
        // A value without a pitch of its own plays at the normal 1.0.
        m_audio->SetPitch(index < m_pitches.size() ? m_pitches[index] : 1.0f);
        m_audio->Play();
    }

    Player* player = LevelServices::ThePlayer();
    const Truck* truck = player ? player->GetTruck() : nullptr;
    // A truck that can hold no more coins takes them silently: nothing is paid and nobody hears of it.
    if (!truck || truck->IsAtMaxCurrency()) {
        return;
    }
    const int quantity = LevelServices::CoinValues()[index];
    if (IWallet* wallet = IWallet::Current()) {
        wallet->Credit(CurrencyAmount(m_currencyName, quantity), false, false);
    }
    if (Level* level = LevelServices::CurrentLevel()) {
        // Any other currency name counts as normal. The level's count rises even when there is no
        // wallet to credit.
        if (m_currencyName == k_premium) {
            level->SetPremiumCurrencyCollected(level->PremiumCurrencyCollected() + quantity);
        } else {
            level->SetNormalCurrencyCollected(level->NormalCurrencyCollected() + quantity);
        }
    }
    UIPickupObject::PickupData data(UIPickupObject::PickupType::Coin);
    data.m_position = GetTransform().Position();
    data.m_truckType = truck->TruckType();
    data.m_amount = quantity;
    EventRouter::Global().RouteEvent(UIEventCode::PickupCollected, data);
}

} // namespace Axle
