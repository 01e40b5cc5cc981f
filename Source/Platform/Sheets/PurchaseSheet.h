#pragma once

#include "Engine/Scene/Component.h"
#include "Platform/Purchases/PurchaseService.h"

namespace Axle::UI {
class Text;
} // namespace Axle::UI

namespace Axle {

/// The purchase service's sheet: the product and its price, and the four answers the local service knows. Closing
/// it cancels. The pay button is selected first, for keys and the pad.
class PurchaseSheet : public Component {
public:
    AXLE_FIELDS(m_title, m_price, m_note, m_pay)
    AXLE_METHODS(Pay, Cancel, Fail, Defer, Close)

    void Show(const PurchaseService::Sheet& sheet);
    const PurchaseService::Sheet& Shown() const { return m_shown; }

    void Pay() { PurchaseService::Choose(PurchaseService::SheetChoice::Pay); }
    void Cancel() { PurchaseService::Choose(PurchaseService::SheetChoice::Cancel); }
    void Fail() { PurchaseService::Choose(PurchaseService::SheetChoice::Fail); }
    void Defer() { PurchaseService::Choose(PurchaseService::SheetChoice::Defer); }
    void Close() { Cancel(); }

private:
    Ref<UI::Text> m_title;
    Ref<UI::Text> m_price;
    Ref<UI::Text> m_note;
    Ref<SceneObject> m_pay;
    PurchaseService::Sheet m_shown;
};

} // namespace Axle
