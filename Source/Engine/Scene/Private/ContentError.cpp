/*
 * Builds the one-line text of a content fault while the exception travels outwards. The innermost
 * code throws a reason, each enclosing At puts its step in front, and InFile names the file, after
 * which Prepend changes nothing. Each change ends in Compose, so that what() can return a stored
 * string.
 */
#include "Engine/Scene/Private/ContentError.h"

#include <cctype>

namespace Axle {

ContentError::ContentError(std::string reason, std::vector<std::string> path)
    : SetupError(reason), m_reason(std::move(reason)), m_path(std::move(path)) {
    Compose();
}

std::string ContentError::Continuing(std::string_view message) {
    std::string text(message);
    // Both letters are tested so that acronyms survive: "Cannot open" becomes "cannot open", while
    // "JSON ends" stays.
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1]))) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

void ContentError::SetLoading(std::string_view name) {
    if (m_loading.empty()) {
        m_loading = name;
        Compose();
    }
}

void ContentError::Prepend(std::string_view step) {
    if (!HasFile()) {
        m_path.insert(m_path.begin(), std::string(step));
        Compose();
    }
}

void ContentError::PrependAll(std::span<const std::string> steps) {
    // Backwards, because each step lands in front: a and b before c must give a/b/c.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        Prepend(*step);
    }
}

void ContentError::SetFile(std::string_view file) {
    if (!HasFile()) {
        m_file = file;
        Compose();
    }
}

void ContentError::Compose() {
    m_text.clear();
    if (HasFile()) {
        m_text = m_file + ": ";
    }
    for (const std::string& step : m_path) {
        m_text += step;
        m_text += '/';
    }
    if (!m_path.empty()) {
        m_text.back() = ':';
        m_text += ' ';
    }
    m_text += m_reason;
    if (!m_loading.empty()) {
        m_text += " (loading " + m_loading + ")";
    }
}

namespace Detail {

// Needs an exception in flight, as within a catch block; the bare throw would otherwise end the
// program.
void RethrowAt(std::string_view step) {
    try {
        throw;
    } catch (ContentError& error) {
        error.Prepend(step);
        throw;
    } catch (const std::exception& error) {
        throw ContentError(ContentError::Continuing(error.what()), {std::string(step)});
    }
}

} // namespace Detail
} // namespace Axle
