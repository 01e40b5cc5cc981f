#pragma once

#include "Engine/Base/Settings.h"

#include <string>
#include <vector>

namespace Axle {

/// A fault in a content file, with the path of keys that leads from the file's top to the culprit. Its text is one
/// line: "Content/UI/Door.object.json: children/Handle/Spinner/speeed: no such field".
class ContentError : public SetupError {
public:
    explicit ContentError(std::string reason, std::vector<std::string> path = {});

    const char* what() const noexcept override { return m_text.c_str(); }

    /// Adds a step in front of the path, unless the fault already names its file: a path is relative to that file.
    void Prepend(std::string_view step);
    void PrependAll(std::span<const std::string> steps);
    /// Names the file once; a fault found inside a file that this one extends keeps the name of that file.
    void SetFile(std::string_view file);
    bool HasFile() const { return !m_file.empty(); }
    const std::string& File() const { return m_file; }
    /// Says which template was loading when the fault lies in a file that it extends or nests.
    void SetLoading(std::string_view name);

    /// A message from elsewhere, begun as a sentence, reads better in lower case within the line.
    static std::string Continuing(std::string_view message);

private:
    void Compose();

    std::string m_reason;
    std::vector<std::string> m_path;
    std::string m_file;
    std::string m_loading;
    std::string m_text;
};

namespace Detail {

[[noreturn]] void RethrowAt(std::string_view step);

/// Runs the action, adding the step to the path of whatever it throws.
template <class Action>
decltype(auto) At(std::string_view step, Action&& action) {
    try {
        return action();
    } catch (const std::exception&) {
        RethrowAt(step);
    }
}

/// Runs the action, naming the file in whatever it throws.
template <class Action>
decltype(auto) InFile(std::string_view file, Action&& action) {
    try {
        return action();
    } catch (ContentError& error) {
        error.SetFile(file);
        throw;
    } catch (const std::exception& error) {
        ContentError named(ContentError::Continuing(error.what()));
        named.SetFile(file);
        throw named;
    }
}

} // namespace Detail
} // namespace Axle
