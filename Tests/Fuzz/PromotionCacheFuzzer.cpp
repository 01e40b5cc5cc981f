// The promotion request cache that survives restarts, in both copies' forms.
#include "Plugins/WexelPromo/PromotionRequestCache.h"
#include "Tests/Fuzz/FuzzWorld.h"

using namespace Axle;
using namespace Axle::WexelCrossPromoExtension;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InputWorld world;
    const Path file = Fuzz::InputWorld::DataFolder() / "seed";
    for (const auto kind : {RequestDispatchCache::Kind::App, RequestDispatchCache::Kind::Sdk}) {
        RequestDispatchCache cache(kind);
        cache.CachePromotionRequest(std::make_shared<PromotionRequest>(PromotionContext::Boot, ""),
                                    std::chrono::hours(1));
        cache.CachePromotionRequest(std::make_shared<PromotionRequest>(PromotionContext::Button, "Garage"),
                                    std::chrono::minutes(5));
        // Both kinds write to the same file, so its bytes are read back within the same pass,
        // before the next kind replaces them.
        cache.WriteRequestDispatchCacheToDisk(file);
        // The first byte picks the copy, as for every input.
        Bytes seed{kind == RequestDispatchCache::Kind::App ? std::uint8_t{0} : std::uint8_t{1}};
        const Bytes written = Files::ReadBytes(file).value_or(Bytes{});
        seed.insert(seed.end(), written.begin(), written.end());
        Fuzz::AddSeed(*argc, *argv, kind == RequestDispatchCache::Kind::App ? "app" : "sdk", seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte is needed to pick the kind, so an empty input has nothing to run.
    if (size == 0) {
        return 0;
    }
    Fuzz::InputWorld world;
    const Path file = Fuzz::InputWorld::DataFolder() / "cache";
    // Only the bytes after the first reach the file; an input of one byte places an empty file.
    Fuzz::InputWorld::Place(file, Fuzz::Input(data + 1, size - 1));
    // Even bytes pick App and odd ones Sdk: 6 gives App, 7 gives Sdk, and the seeds' 0 and 1
    // follow the same rule.
    const auto kind = data[0] % 2 == 0 ? RequestDispatchCache::Kind::App : RequestDispatchCache::Kind::Sdk;
    RequestDispatchCache cache(kind);
    try {
        cache.ReplaceRequestDispatchCacheWithThatFromDisk(file);
    } catch (const std::runtime_error&) {
        // A file whose root is of another kind counts as no file, as the start-up treats it.
        return 0;
    }
    cache.WriteRequestDispatchCacheToDisk(file);
    RequestDispatchCache again(kind);
    // This read stands outside the try: a file the cache wrote itself must have the right root, so
    // an exception here ends the run as a finding.
    again.ReplaceRequestDispatchCacheWithThatFromDisk(file);
    Fuzz::Expect(again.Entries().size() == cache.Entries().size(), "a written cache reads back whole");
    return 0;
}
