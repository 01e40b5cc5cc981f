#include "Engine/Render/ScreenCapture.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

#include <cmath>
#include <filesystem>

namespace Axle {

namespace {

constexpr int k_nScreenshotAttempts = 5;
/// Real seconds that one attempt waits for its file.
constexpr double k_fScreenshotAttemptSeconds = 5.0;
/// A capture may still be writing its file; its size is read until two reads agree, at most this often.
constexpr int k_nFileSizeReads = 100;
/// A supersized capture of a large screen is bigger than what the decoder takes by default.
constexpr ImageLimits k_captureLimits{16384, 16384, 8192LL * 8192LL};
constexpr std::size_t k_channels = 4;

std::uint64_t FileSize(const Path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

std::uint64_t SettledFileSize(const Path& path) {
    std::uint64_t size = FileSize(path);
    for (int read = 1; read < k_nFileSizeReads; ++read) {
        const std::uint64_t again = FileSize(path);
        if (again == size) {
            break;
        }
        size = again;
    }
    return size;
}

/// A file name of the data folder that nothing uses yet, for the capture to write before it is moved.
Path UnusedCapturePath() {
    // A generator of its own, so that taking a picture never changes the game's random numbers.
    Random names(static_cast<std::uint64_t>(Time::FrameCount()) * 2654435761ULL + 1);
    Path path;
    do {
        path = Application::DataFolder() / fmt::format("{:08x}.png", names.Next() & 0xffffffffULL);
    } while (Files::Exists(path));
    return path;
}

std::uint8_t ChannelAt(const Image& image, int x, int y, std::size_t channel) {
    const auto index =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
    return image.rgba[index * k_channels + channel];
}

void SetChannel(Image& image, int x, int y, std::size_t channel, float value) {
    const auto index =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
    image.rgba[index * k_channels + channel] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

/// The mean of each 2x2 block, as the first smaller mip level holds it.
void FillFromMipLevel(const Image& source, Image& half) {
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (std::size_t channel = 0; channel < k_channels; ++channel) {
                const int sum =
                    ChannelAt(source, 2 * x, 2 * y, channel) + ChannelAt(source, 2 * x + 1, 2 * y, channel) +
                    ChannelAt(source, 2 * x, 2 * y + 1, channel) + ChannelAt(source, 2 * x + 1, 2 * y + 1, channel);
                SetChannel(half, x, y, channel, static_cast<float>(sum) / 4.0f);
            }
        }
    }
}

/// Bilinear sample between texel centres at the normalised coordinates, edges clamped.
float SampleBilinear(const Image& image, float u, float v, std::size_t channel) {
    const float fx = u * static_cast<float>(image.width) - 0.5f;
    const float fy = v * static_cast<float>(image.height) - 0.5f;
    const float x0 = std::floor(fx);
    const float y0 = std::floor(fy);
    const float tx = fx - x0;
    const float ty = fy - y0;
    const auto clampX = [&](float x) { return std::clamp(static_cast<int>(x), 0, image.width - 1); };
    const auto clampY = [&](float y) { return std::clamp(static_cast<int>(y), 0, image.height - 1); };
    const auto at = [&](float x, float y) {
        return static_cast<float>(ChannelAt(image, clampX(x), clampY(y), channel));
    };
    const float top = at(x0, y0) * (1.0f - tx) + at(x0 + 1.0f, y0) * tx;
    const float bottom = at(x0, y0 + 1.0f) * (1.0f - tx) + at(x0 + 1.0f, y0 + 1.0f) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

void FillFromPixels(const Image& source, Image& half) {
    const auto sourceWidth = static_cast<float>(source.width);
    const auto sourceHeight = static_cast<float>(source.height);
    const int count = half.width * half.height;
    for (int i = 0; i < count; ++i) {
        const int x = i % half.width;
        const int y = i / half.width;
        const float u = (1.0f / sourceWidth) * (sourceWidth / static_cast<float>(half.width)) * static_cast<float>(x);
        const float v =
            (1.0f / sourceHeight) * (sourceHeight / static_cast<float>(half.height)) * static_cast<float>(y);
        for (std::size_t channel = 0; channel < k_channels; ++channel) {
            SetChannel(half, x, y, channel, SampleBilinear(source, u, v, channel));
        }
    }
}

/// Moves the capture over the picture's file through Files::Write; false, with the reason logged, on a failure.
bool MoveCapture(const Path& from, const Path& to) {
    const std::optional<Bytes> png = Files::ReadBytes(from);
    const std::error_code error = png ? Files::Write(to, *png) : std::make_error_code(std::errc::io_error);
    Files::Remove(from);
    if (error) {
        WexelCore::LogError(fmt::format("WexelCore.TakeScreenshot: cannot write {}: {}", to.string(), error.message()));
    }
    return !error;
}

} // namespace

void WexelCore::TakeScreenshot(std::string sFilename, int maxImageSize, Action onComplete, int superSizeFactor) {
    Log("WexelCore.TakeScreenshot");
    Get()->StartRoutine(CaptureToFile(std::move(sFilename), maxImageSize, std::move(onComplete), superSizeFactor));
}

void WexelCore::SaveScreenshotToPhotoAlbum(std::string sFilename, int maxImageSize, Action onComplete) {
    constexpr int k_nAlbumSuperSize = 2;
    TakeScreenshot(
        std::move(sFilename), maxImageSize,
        [onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
        },
        k_nAlbumSuperSize);
}

void WexelCore::TakeScreenshotBytes(std::function<void(Bytes)> onComplete, int maxImageSize) {
    Log("WexelCore.TakeScreenshotBytes");
    Get()->StartRoutine(CaptureToMemory(std::move(onComplete), maxImageSize));
}

Routine WexelCore::CaptureToFile(std::string sFilename, int maxImageSize, Action onComplete, int superSizeFactor) {
    const Path picturePath = GetPictureStorageDirectory() + "/" + sFilename;
    const Path temporaryPath = UnusedCapturePath();
    bool taken = false;
    for (int attempt = 0; attempt < k_nScreenshotAttempts && !taken; ++attempt) {
        const int failuresBefore = ScreenCapture::FailureCount();
        ScreenCapture::Request(temporaryPath, superSizeFactor);
        const double started = Time::RealNow();
        for (;;) {
            co_await NextFrame();
            if (Files::Exists(temporaryPath)) {
                taken = true;
                break;
            }
            // A request that the engine has given up on will not write its file: try again at once.
            if (ScreenCapture::FailureCount() != failuresBefore ||
                Time::RealNow() - started >= k_fScreenshotAttemptSeconds) {
                break;
            }
        }
    }
    if (taken && MoveCapture(temporaryPath, picturePath)) {
        co_await NextFrame();
        Log("WexelCore.TakeScreenshot: Screenshot taken " + picturePath.string());
        if (maxImageSize > 0) {
            Log(fmt::format("WexelCore.TakeScreenshot: Resizing ... maxImageSize = {} {}", maxImageSize,
                            picturePath.string()));
            RestrictImageFileSize(picturePath.string(), static_cast<std::uint64_t>(maxImageSize));
        }
        Log("*** About to do screenshot callback ***");
    } else if (!taken) {
        Log(fmt::format("WexelCore.TakeScreenshot: Failed to take screenshot after {} attempts.",
                        k_nScreenshotAttempts));
    }
    if (onComplete) {
        onComplete();
    }
}

Routine WexelCore::CaptureToMemory(std::function<void(Bytes)> onComplete, int maxImageSize) {
    co_await EndOfFrame();
    Log("WexelCore.TakeScreenshotBytes reading screen pixels...");
    std::optional<Image> screen = ScreenCapture::Read();
    Bytes png;
    if (!screen) {
        LogError("WexelCore.TakeScreenshotBytes: there is no picture of the screen to read");
    } else {
        // The screen is kept as opaque RGB.
        for (std::size_t alpha = 3; alpha < screen->rgba.size(); alpha += k_channels) {
            screen->rgba[alpha] = 255;
        }
        Log("WexelCore.TakeScreenshotBytes encoding to PNG...");
        png = EncodePng(*screen);
        Log("WexelCore.TakeScreenshotBytes checking max size...");
        if (maxImageSize > 0 && png.size() > static_cast<std::size_t>(maxImageSize)) {
            Log(fmt::format("WexelCore.TakeScreenshotBytes downsizing as byte length {} exceeds {}", png.size(),
                            maxImageSize));
            // With a limit the picture has its mip levels; one halving, whatever it gives.
            png = EncodePng(DownsampleImage(*screen, 2));
        }
    }
    Log("WexelCore.TakeScreenshotBytes sending bytes...");
    if (onComplete) {
        onComplete(std::move(png));
    }
}

std::uint64_t WexelCore::RestrictImageFileSize(const std::string& sImagePath, std::uint64_t nMaxImageFileSize) {
    const Path path = sImagePath;
    if (!Files::Exists(path)) {
        LogError("Image file not found at " + sImagePath);
        return 0;
    }
    const std::uint64_t size = SettledFileSize(path);
    if (size <= nMaxImageFileSize) {
        return size;
    }
    const std::optional<Bytes> bytes = Files::ReadBytes(path);
    std::string problem;
    const std::optional<Image> image = bytes ? DecodeImage(*bytes, k_captureLimits, &problem) : std::nullopt;
    if (!image) {
        LogError(fmt::format("WexelCore: cannot resample {}: {}", sImagePath, bytes ? problem : "unreadable"));
        return size;
    }
    Log(fmt::format("WexelCore: resampling {}x{} image as file size too big ({})", image->width, image->height, size));
    const Image smaller = DownsampleImage(*image, 2);
    WritePng(path, smaller);
    const std::uint64_t newSize = FileSize(path);
    Log(fmt::format("WexelCore: image resampled to {}x{}, file size now {}", smaller.width, smaller.height, newSize));
    return newSize;
}

Image WexelCore::DownsampleImage(const Image& orgImage, int mipLevels) {
    Image half(orgImage.width / 2, orgImage.height / 2);
    if (half.IsEmpty()) {
        return half;
    }
    if (mipLevels > 1) {
        Log("WexelCore: downsampling using mipmap");
        FillFromMipLevel(orgImage, half);
    } else {
        Log("WexelCore: downsampling pixel data");
        FillFromPixels(orgImage, half);
    }
    return half;
}

} // namespace Axle
