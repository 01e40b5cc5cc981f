/*
 * Plays promotions through a WexelMediaPlayer in a spawned scene: a picture already on disk, with
 * and without a still-picture player, then a video and an empty promotion. The Display helper ties
 * the player's two events to the fixture's counters, so after Advance the counters show what was
 * raised. Shown looks at the other end, the bitmap that reached the render target.
 */
#include "Plugins/WexelPromo/WexelMediaPlayer.h"

#include "Engine/Base/Files.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Painter.h"
#include "Plugins/WexelPromo/WexelPromoExtensions.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

using namespace WexelPromoExtensions;
using WexelMediaPlayerExtensions::Play;

/// A display as the cross-promotion popup carries it, with or without its still-picture player, and a picture
/// already fetched into the data folder.
class WexelMediaPlayerTest : public WorldTest {
protected:
    // The optional fragment brings its own trailing comma, so the JSON stays valid whether it is
    // there or not.
    Ref<WexelMediaPlayer> Display(bool withPlayer) {
        const std::string player = withPlayer ? R"("StillPicturePlayer": {"renderTarget": "Picture"},)" : "";
        const Ref<SceneObject> object =
            Spawn(R"({"WexelMediaPlayer": {"mediaPlayer": ".", "renderTarget": "Picture"},)" + player +
                  R"("children": {"Picture": {"active": false, "RawImage": {}}}})");
        const Ref<WexelMediaPlayer> display = object->Find<WexelMediaPlayer>();
        display->OnPlaybackComplete.Add([this] { ++completions; });
        display->OnTimeChanged.Add([this](std::int64_t milliseconds) { lastTime = milliseconds; });
        return display;
    }

    // Writes the picture to the path derived from the address, where Play can find it without a
    // fetch. A successful write gives a result that tests false, hence EXPECT_FALSE.
    Promotion Stored(const std::string& url) {
        Promotion promotion;
        promotion.assetUrl = url;
        promotion.promotionBehaviour = "VideoOrImage";
        EXPECT_FALSE(Files::Write(GetFullPathForUrl(url), EncodePng(Image(4, 2))));
        return promotion;
    }

    static std::shared_ptr<const UI::UiBitmap> Shown(const Ref<WexelMediaPlayer>& display) {
        return display->Owner().FindChild("Picture")->Find<UI::RawImage>()->Bitmap();
    }

    int completions = 0;
    // Starts at -1 so that "no time was ever reported" differs from a report of 0.
    std::int64_t lastTime = -1;
};

TEST_F(WexelMediaPlayerTest, AStoredPictureIsDrawnAndItsPlayerCountsTheTimeShownWithoutEnding) {
    const Ref<WexelMediaPlayer> display = Display(true);
    // The extension is in capitals here and in small letters in the next test; both must be drawn.
    Play(*display, Stored("https://cards.example/promo/card.PNG"));
    ASSERT_TRUE(Shown(display));
    EXPECT_EQ(Shown(display)->width, 4);
    Advance(1.0);
    // Asking for 900 rather than 1000 milliseconds leaves room for the last report to fall shortly
    // before the second is over.
    EXPECT_GE(lastTime, 900);
    EXPECT_EQ(completions, 0) << "a picture has no end; the viewer waits for its viewing time";

    // The time stands still while the app has lost focus.
    display->SetPaused(true);
    const std::int64_t paused = lastTime;
    Advance(1.0);
    EXPECT_EQ(lastTime, paused);
}

TEST_F(WexelMediaPlayerTest, WithoutAPlayerThePictureShowsButNothingEndsOrCounts) {
    const Ref<WexelMediaPlayer> display = Display(false);
    Play(*display, Stored("http://cards.example/promo/card.png"));
    EXPECT_TRUE(Shown(display));
    Advance(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(lastTime, -1);
}

TEST_F(WexelMediaPlayerTest, AVideoShowsNothingAndAnUnknownAssetIsRefused) {
    const Ref<WexelMediaPlayer> display = Display(true);
    Promotion video;
    video.assetUrl = "https://cards.example/promo/clip.webp";
    video.promotionBehaviour = "VideoOrImage";
    // The behaviour text is the same as in Stored, so nothing in it tells a video from a picture.
    Play(*display, video);
    EXPECT_FALSE(Shown(display));
    EXPECT_EQ(completions, 0);
    EXPECT_THROW(Play(*display, Promotion{}), std::logic_error);
}

} // namespace
} // namespace Axle
