/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "Tests/Support/TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace Axle {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "axlebreak-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a mutable buffer.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("No temporary folder could be made from " + pattern);
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace Axle
