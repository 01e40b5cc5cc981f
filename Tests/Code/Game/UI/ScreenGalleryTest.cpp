#include "Code/Game/Level/Leaderboard.h"
#include "Code/Game/Level/StageInfo.h"
#include "Code/Game/Level/StageServices.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Fonts.h"
#include "Engine/UI/GalleryPages.h"
#include "Engine/UI/Graphic.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Localisation/LocalizationSettings.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// Carries a gallery page's routine, as the gallery command's driver does.
class ScreenGalleryTestDriver : public Component {};
AXLE_REGISTER(ScreenGalleryTestDriver, Component);

namespace {

constexpr std::string_view k_missingTruck = "Dealer item is null";

class ScreenGalleryTest : public WorldTest {
protected:
    /// Puts the page on screen and answers the board of its sample stage; the page stays until `Clear`.
    const Leaderboard* Show(const UI::GalleryPage& page) {
        m_driver = SceneObject::Create("GalleryDriver");
        const RoutineHandle shown = m_driver->Add<ScreenGalleryTestDriver>()->StartRoutine(page.show());
        for (int frame = 0; shown.IsRunning() && frame < 600; ++frame) {
            Step();
        }
        EXPECT_FALSE(shown.IsRunning()) << page.name;
        Step(5);
        const Ref<SceneObject> stage = SceneObject::FindActive("GalleryStage");
        return stage ? &stage->Find<StageInfo>()->GetLeaderboard() : nullptr;
    }

    void Clear(const UI::GalleryPage& page) {
        m_driver->Destroy();
        page.clear();
        Step();
    }

    Ref<SceneObject> m_driver;
};

TEST_F(ScreenGalleryTest, TheResultsPagesShowEveryRowWithATruckTheShippedDealerSells) {
    int pages = 0;
    for (const UI::GalleryPage& page : UI::RegisteredGalleryPages()) {
        if (!page.name.starts_with("EndOfRunScreen")) {
            continue;
        }
        ++pages;
        const Leaderboard* board = Show(page);
        ASSERT_NE(board, nullptr) << page.name;
        ASSERT_GE(board->NumEntries(), 4) << page.name << ": three ghosts and the player";
        for (int i = 0; i < board->NumEntries(); ++i) {
            EXPECT_TRUE(StageServices::TruckId(board->GetEntry(i).m_item)) << page.name << " row " << i;
        }
        ASSERT_GE(board->PlayerIndex(), 0) << page.name;
        EXPECT_EQ(board->GetEntry(board->PlayerIndex()).m_item, "Micro") << page.name << ": the truck that raced";
        Clear(page);
        EXPECT_FALSE(StageServices::Dealer()) << "the page takes its trucks away with it";
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(Logged(k_missingTruck), 0) << "every row named a truck of its own";
}

/// Every page of the gallery, in one language at a time: no text that shows is cut or runs out of its box, on a
/// wide screen or a 4:3 one.
class ScreenGalleryLanguageTest : public ScreenGalleryTest, public testing::WithParamInterface<const char*> {};

TEST_P(ScreenGalleryLanguageTest, NoTextOfAnyPageOverflowsItsBox) {
    Localisation::SetCurrentLanguage(LocalizationSettings::GetLanguageEnum(GetParam()));
    int pages = 0;
    for (const UI::GalleryPage& page : UI::RegisteredGalleryPages()) {
        ++pages;
        Show(page);
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}}) {
            Display::SetSize(width, height);
            Step(2);
            for (SceneObject* root : World::Roots()) {
                for (const Ref<UI::Canvas>& canvas : root->FindAllInChildren<UI::Canvas>()) {
                    canvas->Paint();
                }
            }
            for (SceneObject* root : World::Roots()) {
                for (const Ref<UI::Text>& text : root->FindAllInChildren<UI::Text>()) {
                    // A label of icons alone may stand out of its box on purpose; words must not.
                    if (text->IsEnabled() && !UI::Fonts::PlainText(text->GetText()).empty()) {
                        EXPECT_FALSE(text->Overflows()) << page.name << ": " << text->Owner().FullName() << " \""
                                                        << text->GetText() << "\" at " << width << "x" << height;
                    }
                }
            }
        }
        Clear(page);
    }
    EXPECT_GT(pages, 30);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, ScreenGalleryLanguageTest, testing::Values("EN", "PT-BR", "ES", "JA"));

} // namespace
} // namespace Axle
