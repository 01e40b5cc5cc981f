/*
 * Exercises the promotion request cache from creating a request, through dispatch and its change
 * of states, to saving the cache and reading it back. The cache is one map shared by the whole
 * process, keyed by context and a further text, as in "Boot|". It outlives a restart of the world,
 * so the fixture empties it around each test. States are followed through observers, and expiry
 * through a clock the test can move. The later tests feed the reader damaged files, extreme dates
 * and web addresses it must refuse.
 */
#include "Code/Game/PromotionRequests.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Settings.h"
#include "Plugins/WexelPromo/NrbfStream.h"
#include "Plugins/WexelPromo/WexelPromo.h"
#include "Tests/Support/WorldTest.h"

#include <cstring>

namespace Axle {
namespace {

using namespace WexelPromoExtensions;
using namespace std::chrono_literals;
using State = PromotionRequestState;

/// The game's promotion cache against the in-process promotion server.
class PromotionRequestsTest : public WorldTest {
protected:
    // The cache is emptied first, since entries from an earlier test would still be there. The
    // user is set before the promotion object is fetched.
    PromotionRequestsTest() {
        RequestDispatchCache().clear();
        WexelPromo::SetUserId("player-1");
        promo = WexelSingleton<WexelPromo>::Get();
    }
    ~PromotionRequestsTest() override {
        RequestDispatchCache().clear();
        // A test may install a clock that reads one of its local variables, so the clock must be
        // taken out before the next test asks for the time.
        SetLocalClock({});
    }

    // The data folder is kept across a restart, which the clock test needs to read back what it
    // wrote before.
    Path CacheFile() const { return DataFolder() / "607OXV8IAY47"; }

    /// The request's states from now on, as its observer hears them.
    void Watch(const std::shared_ptr<PromotionRequest>& request) {
        // An observer is told the current state as soon as it is added, so each recorded list
        // begins with the state at that moment, such as Idle. The handle is kept so that the
        // observer lasts for the test.
        m_observers.push_back(request->ObserveState([this](State state) { m_heard.push_back(state); }));
    }

    Ref<WexelPromo> promo;
    std::vector<PromotionRequestStateObserverDisposable> m_observers;
    std::vector<State> m_heard;
};

TEST_F(PromotionRequestsTest, ADispatchEndsWithThePictureOnDiskAndASecondOneFetchesNothing) {
    const auto boot = CreatePromotionRequest(*promo, PromotionContext::Boot, "");
    Watch(boot);
    DispatchPromotionRequest(*promo, boot, 12 * 24h);
    // Steps the world until the picture has arrived. ReturnedSuccess alone is not enough, because
    // a response can be used only once its picture is on disk.
    ASSERT_TRUE(StepUntil([&] { return boot->State() == State::HasConsumableResponse; }));
    EXPECT_EQ(m_heard,
              (std::vector{State::Idle, State::Dispatched, State::ReturnedSuccess, State::HasConsumableResponse}));
    ASSERT_TRUE(boot->ResponseObject());
    const Path picture = GetFullPathForUrl(boot->ResponseObject()->promotion.assetUrl);
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(Files::Exists(picture));
    EXPECT_EQ(Logged("Starting request for"), 1);

    // A second request for the same picture finds the file on disk and fetches nothing.
    const auto again = CreatePromotionRequest(*promo, PromotionContext::Boot, "");
    DispatchPromotionRequest(*promo, again, 1h);
    ASSERT_TRUE(StepUntil([&] { return again->State() == State::HasConsumableResponse; }));
    EXPECT_TRUE(HasDispatchedPromotionRequest(*promo, PromotionContext::Boot, ""));
    // Both requests have the same context and text and so the same key: the later one has taken
    // the earlier one's place.
    EXPECT_EQ(GetDispatchedPromotionRequest(*promo, PromotionContext::Boot, ""), again);
    // The second request logs its completion as well, although it had nothing to fetch.
    EXPECT_EQ(Logged("Completed request for"), 2);
    // Looking up a key that is not in the cache throws, so a caller has to ask
    // HasDispatchedPromotionRequest first.
    EXPECT_THROW(GetDispatchedPromotionRequest(*promo, PromotionContext::Button, ""), std::out_of_range);
}

TEST_F(PromotionRequestsTest, ExpiryIsNoticedOnLookUpAndAnInvalidContextIsCachedThenRefused) {
    auto now = std::chrono::system_clock::now();
    // The clock reads the local variable by reference, so adding to it below moves time for the
    // cache.
    SetLocalClock([&] { return now; });
    const auto boot = CreatePromotionRequest(*promo, PromotionContext::Boot, "");
    CachePromotionRequest(*promo, boot, 1h);
    // Caching a request that is already there is refused, so one request cannot be entered twice.
    EXPECT_THROW(CachePromotionRequest(*promo, boot, 1h), std::logic_error);
    Watch(boot);
    now += 2h;
    // Moving the clock two hours past a one-hour validity changes nothing by itself; this look-up
    // marks the request. It still answers true, because an expired entry stays in the cache as
    // Invalidated.
    EXPECT_TRUE(HasDispatchedPromotionRequest(*promo, PromotionContext::Boot, ""));
    EXPECT_EQ(m_heard, (std::vector{State::Idle, State::Invalidated}));

    const auto invalid = CreatePromotionRequest(*promo, PromotionContext::Invalid, "x");
    EXPECT_THROW(DispatchPromotionRequest(*promo, invalid, 1h), std::logic_error);
    // The exception comes after the request was cached and marked, so a caller who catches it
    // still finds an entry that says Dispatched.
    EXPECT_EQ(invalid->State(), State::Dispatched);
    EXPECT_TRUE(HasDispatchedPromotionRequest(*promo, PromotionContext::Invalid, "x"));
}

TEST_F(PromotionRequestsTest, TheCachesExpiryFollowsTheGamesClockAcrossRestarts) {
    // The setting is followed by a restart so that the new world runs on this clock. Twelve days
    // of validity from 1 March end on 13 March.
    Settings::Set("clock.utc", "2026-03-01T12:00:00Z");
    Restart();
    promo = WexelSingleton<WexelPromo>::Get();
    CachePromotionRequest(*promo, CreatePromotionRequest(*promo, PromotionContext::Boot, ""), 12 * 24h);
    WriteRequestDispatchCacheToDisk(*promo, CacheFile());

    Settings::Set("clock.utc", "2026-03-20T12:00:00Z");
    Restart();
    // The restart does not empty the cache, so it is cleared by hand. What is found below can then
    // come only from the file.
    RequestDispatchCache().clear();
    promo = WexelSingleton<WexelPromo>::Get();
    ReplaceRequestDispatchCacheWithThatFromDisk(*promo, CacheFile());
    ASSERT_TRUE(HasDispatchedPromotionRequest(*promo, PromotionContext::Boot, ""));
    EXPECT_EQ(GetDispatchedPromotionRequest(*promo, PromotionContext::Boot, "")->State(), State::Invalidated)
        << "nineteen days on the game's clock outlast twelve days of validity";
}

TEST_F(PromotionRequestsTest, InvalidationTakesTheMatchingRequestsBeforeObserversDispatch) {
    const auto boot = CreatePromotionRequest(*promo, PromotionContext::Boot, "");
    const auto button = CreatePromotionRequest(*promo, PromotionContext::Button, "");
    CachePromotionRequest(*promo, boot, 1h);
    CachePromotionRequest(*promo, button, 1h);
    // Consumed is in the list passed below and HasConsumableResponse is not, so only the boot
    // request should be touched.
    boot->SetState(State::Consumed);
    button->SetState(State::HasConsumableResponse);
    // The observer dispatches again from inside the invalidation and puts the request back to
    // Dispatched, which is itself in the list. If matching went on while observers ran, the fresh
    // dispatch could be invalidated as well.
    auto redispatch = boot->ObserveState([&](State state) {
        if (state == State::Invalidated) {
            DispatchPromotionRequest(*promo, boot, 1h);
        }
    });
    InvalidatePromotionRequests(*promo,
                                {State::Dispatched, State::ReturnedFailure, State::ReturnedSuccess, State::Consumed});
    EXPECT_EQ(boot->State(), State::Dispatched);
    EXPECT_EQ(button->State(), State::HasConsumableResponse);
    // The observer has done its work and is removed before the new dispatch runs to its end.
    redispatch.Dispose();
    ASSERT_TRUE(StepUntil([&] { return boot->State() == State::HasConsumableResponse; }));
}

TEST_F(PromotionRequestsTest, TheCacheFileReadsBackWholeAndADamagedOneGivesAnEmptyCache) {
    WriteRequestDispatchCacheToDisk(*promo, CacheFile());
    // This entry exists only in memory. Reading the empty file must remove it, which shows that
    // loading replaces the cache and does not merge into it.
    RequestDispatchCache()["stale|"] = {CreatePromotionRequest(*promo, PromotionContext::Boot, "stale"), {}};
    ReplaceRequestDispatchCacheWithThatFromDisk(*promo, CacheFile());
    EXPECT_TRUE(RequestDispatchCache().empty());

    const auto boot = CreatePromotionRequest(*promo, PromotionContext::Boot, "");
    DispatchPromotionRequest(*promo, boot, 12 * 24h);
    ASSERT_TRUE(StepUntil([&] { return boot->State() == State::HasConsumableResponse; }));
    const auto button = CreatePromotionRequest(*promo, PromotionContext::Button, "");
    CachePromotionRequest(*promo, button, 1h);
    // The two entries differ on purpose: one holds a full response, the other failed and has none,
    // so both forms go through the file.
    button->SetState(State::ReturnedFailure);
    Watch(boot);
    // The copied map shares ownership of the requests, so the old objects stay alive and can be
    // compared with the ones read back.
    const DispatchCache before = RequestDispatchCache();
    WriteRequestDispatchCacheToDisk(*promo, CacheFile());
    ReplaceRequestDispatchCacheWithThatFromDisk(*promo, CacheFile());

    ASSERT_EQ(RequestDispatchCache().size(), 2U);
    for (const auto& [name, entry] : before) {
        const CachedPromotionRequest& read = RequestDispatchCache().at(name);
        // Reading builds new request objects, so a pointer held from before no longer refers to
        // what is in the cache.
        EXPECT_NE(read.Request, entry.Request);
        EXPECT_EQ(read.Request->Context(), entry.Request->Context());
        EXPECT_EQ(read.Request->State(), entry.Request->State());
        EXPECT_EQ(read.Request->ResponseObject().has_value(), entry.Request->ResponseObject().has_value());
        // The file keeps dates in 100 ns steps, so a small rounding difference is allowed.
        EXPECT_LT(std::chrono::abs(read.ExpirationDate - entry.ExpirationDate), 1us) << name;
    }
    const auto& response = *RequestDispatchCache().at("Boot|").Request->ResponseObject();
    EXPECT_EQ(response.ToValue(), boot->ResponseObject()->ToValue());
    // Restored requests have no observers: a change tells nobody.
    const std::size_t heard = m_heard.size();
    RequestDispatchCache().at("Boot|").Request->SetState(State::Consumed);
    EXPECT_EQ(m_heard.size(), heard);

    // Cut in half: an empty cache and no error.
    const Bytes whole = *Files::ReadBytes(CacheFile());
    // Write returns its error, so false means that the file was written.
    ASSERT_FALSE(Files::Write(CacheFile(), ByteView(whole).first(whole.size() / 2)));
    ReplaceRequestDispatchCacheWithThatFromDisk(*promo, CacheFile());
    EXPECT_TRUE(RequestDispatchCache().empty());
}

TEST_F(PromotionRequestsTest, AnExpiryBeyondTheClocksReachReadsAsTheNearestEndItHolds) {
    // The file's dates run from year 1 to 9999 in 100 ns steps; the clock here reaches about 292 years either side
    // of 1970. Found by fuzzing: the last day of 9999 overflowed the conversion.
    const auto boot = CreatePromotionRequest(*promo, PromotionContext::Boot, "");
    CachePromotionRequest(*promo, boot, 1h);
    WriteRequestDispatchCacheToDisk(*promo, CacheFile());
    Bytes bytes = *Files::ReadBytes(CacheFile());
    // The expiry as the file's one entry holds it, then the place of those eight bytes in the file.
    const Nrbf::ObjectPtr root = Nrbf::Read(bytes, [](const Nrbf::ClassType&) { return true; });
    // Gives null for a missing field and for one that holds no object, so the walk below can be
    // checked at its end and not after each step.
    const auto object = [](const Nrbf::Scalar* scalar) {
        const auto* held = scalar ? std::get_if<Nrbf::ObjectPtr>(scalar) : nullptr;
        return held ? held->get() : nullptr;
    };
    const Nrbf::Object* pairs = object(root->Find("KeyValuePairs"));
    ASSERT_TRUE(pairs && pairs->elements.size() == 1);
    const Nrbf::Object* pair = object(&pairs->elements[0]);
    const Nrbf::Object* entry = pair ? object(pair->Find("value")) : nullptr;
    const Nrbf::Scalar* field = entry ? entry->Find("<ExpirationDate>k__BackingField") : nullptr;
    ASSERT_TRUE(field && std::holds_alternative<Nrbf::DateTime>(*field));
    const std::uint64_t expiryBits = std::get<Nrbf::DateTime>(*field).bits;
    // The top two bits hold the kind of date and the other 62 hold the count of steps.
    EXPECT_EQ(expiryBits >> 62, 2U) << "a local date";
    std::vector<std::size_t> dates;
    // The value may start at any byte, so each offset is tried. The bound keeps the last
    // comparison inside the file.
    for (std::size_t at = 0; at + 8 <= bytes.size(); ++at) {
        if (std::memcmp(bytes.data() + at, &expiryBits, sizeof expiryBits) == 0) {
            dates.push_back(at);
        }
    }
    // There must be exactly one match, or the overwriting below might hit bytes that are not the
    // expiry.
    ASSERT_EQ(dates.size(), 1U);
    constexpr std::uint64_t k_mask = (std::uint64_t{1} << 62) - 1;

    const WexelCrossPromoExtension::LocalTime now = WexelCrossPromoExtension::LocalNow();
    // The cases are the last step of year 9999, the very first step of year 1, and all 62 bits
    // set, which is larger still than the first case. The flag says whether the result should lie
    // in the far future or the far past.
    const std::pair<std::uint64_t, bool> cases[] = {{3155378975999999999, true}, {0, false}, {k_mask, true}};
    for (const auto& [ticks, later] : cases) {
        // Puts the kind back above the new count, so that only the time differs from what was
        // written.
        const std::uint64_t bits = (std::uint64_t{2} << 62) | ticks;
        std::memcpy(bytes.data() + dates[0], &bits, sizeof bits);
        ASSERT_FALSE(Files::Write(CacheFile(), bytes));
        ReplaceRequestDispatchCacheWithThatFromDisk(*promo, CacheFile());
        ASSERT_EQ(RequestDispatchCache().count("Boot|"), 1U) << ticks;
        const WexelCrossPromoExtension::LocalTime expiry = RequestDispatchCache().at("Boot|").ExpirationDate;
        // 8766 hours are an average year of 365.25 days, so this asks for an expiry over 100 years
        // ahead. The nearest end the clock can hold is further off than that on either side, while
        // a wrapped conversion could land on the wrong side.
        EXPECT_EQ(expiry > now + 100 * 8766h, later) << ticks;
        EXPECT_EQ(expiry < now - 100 * 8766h, !later) << ticks;
    }
}

TEST_F(PromotionRequestsTest, AMissingFileOrAForeignRootIsAnError) {
    EXPECT_FALSE(HasRequestDispatchCacheOnDisk(*promo, CacheFile()));
    EXPECT_EQ(Logged("Does not exist!"), 1);
    // Returns the message of the error, or empty text when nothing was thrown, so a load that
    // succeeds cannot match.
    const auto failure = [&] {
        try {
            ReplaceRequestDispatchCacheWithThatFromDisk(*promo, CacheFile());
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    EXPECT_EQ(failure(), "file does not exist");
    // A well-formed stream whose root is a string.
    const Bytes foreign = {0x00, 1, 0, 0, 0,    0xff, 0xff, 0xff, 0xff, 1, 0,   0,   0,
                           0,    0, 0, 0, 0x06, 1,    0,    0,    0,    2, 'h', 'i', 0x0b};
    ASSERT_FALSE(Files::Write(CacheFile(), foreign));
    // The file exists this time, yet the message is the same as for a missing one, so the text
    // does not tell the two apart. A file cut short, by contrast, gives an empty cache without an
    // error.
    EXPECT_EQ(failure(), "file does not exist");
}

TEST_F(PromotionRequestsTest, OnlyWebAddressesWithPlainRelativeRemaindersGetAPath) {
    // The refused addresses have another scheme, no host, a step up with "..", or a zero byte
    // inside. The explicit length of 17 keeps the text after that zero byte, which a plain literal
    // would lose.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://h/promo/card.png", true},
        {"http://h:8080/a/b.png", true},
        {"ftp://h/card.png", false},
        {"file:///etc/passwd", false},
        {"https:///etc/passwd", false},
        {"https://h/../../x.png", false},
        {"http://h/a/..", false},
        {std::string("https://h/a\0b.png", 17), false},
        {"https://", false},
    };
    for (const auto& [url, accepted] : cases) {
        // An empty path is the sign of refusal; nothing is thrown.
        EXPECT_EQ(!GetFullPathForUrl(url).empty(), accepted) << url;
    }
    // The stored file is named "asset" and not after the last part of the address.
    EXPECT_EQ(GetFullPathForUrl("https://h/promo/card.png").filename(), "asset");
}

} // namespace
} // namespace Axle
