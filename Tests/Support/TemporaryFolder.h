#pragma once

#include "Engine/Base/Files.h"

namespace Axle {

/// An empty folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& Get() const { return m_path; }

private:
    Path m_path;
};

} // namespace Axle
