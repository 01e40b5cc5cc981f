#pragma once

#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Axle {

/// Where code names a text key that it shows, or a support question that it opens: declared at namespace scope
/// beside that code, so that check-content reports a key that a language lacks and a question that the support FAQ
/// lacks.
///
///     const ShownTexts k_shown({"BUTTON_OK", "POPUP_SORRY"});   // in braces the two would make one text
///     const ShownTexts k_questions({"121"}, ShownTexts::Kind::SupportQuestion);
class ShownTexts {
public:
    enum class Kind { TextKey, SupportQuestion };
    struct Entry {
        std::string name;
        Kind kind;
        /// The source file that declared it, from Source/ on.
        std::string where;
    };

    ShownTexts(std::initializer_list<std::string_view> names, Kind kind = Kind::TextKey,
               std::source_location where = std::source_location::current());

    /// Every entry declared in the program, in no particular order.
    static const std::vector<Entry>& All();
};

} // namespace Axle
