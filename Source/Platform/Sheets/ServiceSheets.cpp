/*
 * Polls the four services in the Interact stage and creates, refreshes or destroys one sheet
 * object for each to match. The services own the truth: a sheet's buttons only tell its service,
 * and the object goes once the service reports no sheet or a different one. Each comparison is
 * made against the copy that the sheet component kept from its last Show.
 */
#include "Platform/Sheets/ServiceSheets.h"

#include "Engine/Scene/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/World.h"
#include "Platform/GameServices/GameServices.h"
#include "Platform/Purchases/PurchaseService.h"
#include "Platform/Sheets/GameServicesSheet.h"
#include "Platform/Sheets/NotificationBanner.h"
#include "Platform/Sheets/PurchaseSheet.h"
#include "Platform/Sheets/SupportSheet.h"
#include "Platform/Support/SupportDesk.h"

namespace Axle::ServiceSheets {

namespace {

bool SameSheet(const SupportDesk::Sheet& a, const SupportDesk::Sheet& b) {
    return a.kind == b.kind && a.title == b.title && a.lines == b.lines && a.draft == b.draft && a.note == b.note;
}

// The note is left out, so a change to it alone does not replace the banner. The end time tells
// apart two notifications with the same wording.
bool SameBanner(const LocalNotifications::Banner& a, const LocalNotifications::Banner& b) {
    return a.title == b.title && a.text == b.text && a.until == b.until;
}

// Every kind other than Conversation shares the FAQ template.
std::string_view TemplateFor(SupportDesk::SheetKind kind) {
    return kind == SupportDesk::SheetKind::Conversation ? "SupportConversationSheet" : "SupportFaqSheet";
}

/// Keeps one sheet object for each service in step with what the service shows.
class SheetPresenter : public System {
public:
    void Run(FrameStage stage) override {
        if (stage == FrameStage::Interact) {
            FollowSupport();
            FollowBanner();
            FollowPurchase();
            FollowGameServices();
        }
    }

private:
    void FollowSupport() {
        const std::optional<SupportDesk::Sheet> sheet = SupportDesk::CurrentSheet();
        Ref<SupportSheet> shown = m_support;
        // Compares templates rather than kinds, so moving between two kinds that share a template
        // keeps the object and only refreshes it below.
        if (shown && (!sheet || TemplateFor(sheet->kind) != TemplateFor(shown->Shown().kind))) {
            shown->Owner().Destroy();
            shown = nullptr;
        }
        if (!sheet) {
            m_support = nullptr;
            return;
        }
        if (!shown) {
            const Ref<SceneObject> object = Resources::LoadTemplate(TemplateFor(sheet->kind))->Instantiate();
            object->MarkPersistent();
            shown = object->Find<SupportSheet>();
            shown->Show(*sheet);
        } else if (!SameSheet(*sheet, shown->Shown())) {
            // Shown again only on a difference, since this runs every frame and an unchanged sheet
            // need not be refilled.
            shown->Show(*sheet);
        }
        m_support = shown;
    }

    void FollowBanner() {
        const std::optional<LocalNotifications::Banner> banner = LocalNotifications::CurrentBanner();
        Ref<NotificationBanner> shown = m_banner;
        if (shown && (!banner || !SameBanner(*banner, shown->Shown()))) {
            // The component may sit below the template's root, as the search in children further
            // down allows, so the root is destroyed; destroying just the owner could leave the
            // rest behind.
            shown->Owner().Root()->Destroy();
            shown = nullptr;
        }
        if (banner && !shown) {
            const Ref<SceneObject> object = Resources::LoadTemplate("NotificationBanner")->Instantiate();
            object->MarkPersistent();
            shown = object->FindInChildren<NotificationBanner>();
            shown->Show(*banner);
        }
        m_banner = shown;
    }

    void FollowPurchase() {
        const std::optional<PurchaseService::Sheet> sheet = PurchaseService::CurrentSheet();
        Ref<PurchaseSheet> shown = m_purchase;
        // The product id alone identifies the sheet: another product replaces the object, while a
        // new price text or note under the same id leaves it as it is.
        if (shown && (!sheet || sheet->productId != shown->Shown().productId)) {
            shown->Owner().Destroy();
            shown = nullptr;
        }
        if (sheet && !shown) {
            const Ref<SceneObject> object = Resources::LoadTemplate("PurchaseSheet")->Instantiate();
            object->MarkPersistent();
            shown = object->Find<PurchaseSheet>();
            shown->Show(*sheet);
        }
        m_purchase = shown;
    }

    void FollowGameServices() {
        const std::optional<GameServices::Sheet> sheet = GameServices::CurrentSheet();
        Ref<GameServicesSheet> shown = m_gameServices;
        // Unlike the support sheet, a changed title or list of lines replaces the whole object
        // instead of refilling it. The icon and the note are not compared.
        if (shown && (!sheet || sheet->title != shown->Shown().title || sheet->lines != shown->Shown().lines)) {
            shown->Owner().Destroy();
            shown = nullptr;
        }
        if (sheet && !shown) {
            const Ref<SceneObject> object = Resources::LoadTemplate("GameServicesSheet")->Instantiate();
            object->MarkPersistent();
            shown = object->Find<GameServicesSheet>();
            shown->Show(*sheet);
        }
        // Stored on every pass, so the reference becomes null when the sheet has closed and the
        // next one starts with a fresh object.
        m_gameServices = shown;
    }

    Ref<SupportSheet> m_support;
    Ref<GameServicesSheet> m_gameServices;
    Ref<PurchaseSheet> m_purchase;
    Ref<NotificationBanner> m_banner;
};

} // namespace

// Has the World use the presenter; from then on it follows the services by itself, with no call
// needed when a sheet opens or closes.
void Follow() {
    World::Use<SheetPresenter>();
}

} // namespace Axle::ServiceSheets
