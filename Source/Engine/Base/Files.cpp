#include "Engine/Base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Axle::Files {
namespace {

constexpr std::size_t k_maxFileSize = std::size_t{256} << 20;
constexpr mode_t k_ownerOnly = S_IRUSR | S_IWUSR;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor when it leaves scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    /// Closes now, so that a failure to flush is seen.
    std::error_code Close() {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int m_fd;
};

template <class Buffer>
std::optional<Buffer> ReadWhole(const Path& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status{};
    if (!file || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > k_maxFileSize) {
        return std::nullopt;
    }
    Buffer content;
    content.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    // The file may grow or shrink while we read; read to its end, but never past the cap.
    while (true) {
        if (filled == content.size()) {
            if (content.size() > k_maxFileSize) {
                return std::nullopt;
            }
            content.resize(std::min(content.size() + 4096, k_maxFileSize + 1));
        }
        const ssize_t got = ::read(file.Get(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

std::error_code WriteAll(int fd, ByteView content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
        }
        content = content.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code SyncFolder(const Path& folder) {
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle) {
        return LastError();
    }
    return ::fsync(handle.Get()) == 0 ? std::error_code() : LastError();
}

// Fills and syncs the temporary file; the caller removes it on failure.
std::error_code FillTemporary(Descriptor& file, ByteView content) {
    if (::fchmod(file.Get(), k_ownerOnly) != 0) {
        return LastError();
    }
    if (const std::error_code error = WriteAll(file.Get(), content)) {
        return error;
    }
    if (::fsync(file.Get()) != 0) {
        return LastError();
    }
    return file.Close();
}

} // namespace

std::optional<std::string> ReadText(const Path& path) {
    return ReadWhole<std::string>(path);
}

std::optional<Bytes> ReadBytes(const Path& path) {
    return ReadWhole<Bytes>(path);
}

std::error_code Write(const Path& path, ByteView content) {
    const Path folder = path.has_parent_path() ? path.parent_path() : Path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error;
    }
    // Beside the target, so that the rename stays on one file system and is atomic.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file) {
        return LastError();
    }
    error = FillTemporary(file, content);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = LastError();
    }
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself lasts only once the folder is synced.
    return SyncFolder(folder);
}

std::error_code Write(const Path& path, std::string_view content) {
    return Write(path, AsBytes(content));
}

Path PreviousCopy(const Path& path) {
    Path previous = path;
    previous += ".previous";
    return previous;
}

std::error_code WriteKeepingPrevious(const Path& path, std::string_view content) {
    struct stat status{};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        // A second name for the current content, moved over the old copy in one step, so that at every moment both
        // names hold a whole file. Where links are not to be had, the content is copied instead.
        const Path previous = PreviousCopy(path);
        Path link = path;
        link += ".previous-link";
        (void)::unlink(link.c_str());
        if (::link(path.c_str(), link.c_str()) == 0) {
            if (::rename(link.c_str(), previous.c_str()) != 0) {
                (void)::unlink(link.c_str());
            }
        } else if (const std::optional<Bytes> current = ReadBytes(path)) {
            (void)Write(previous, *current);
        }
    }
    return Write(path, content);
}

bool Exists(const Path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool Remove(const Path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    // A dangling link is still there to remove, although it names nothing that exists.
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace Axle::Files
