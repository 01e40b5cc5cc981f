/*
 * Reads JSON text into a Value tree and writes such a tree as text. For reading, the library's
 * parser walks the text through an iterator that reports its progress to a pointer in ParseWith,
 * and sends events to a builder that looks at the same pointer to place its errors. The builder
 * keeps the open containers on a stack and moves each into its parent when it closes. An event
 * that returns false stops the parser, and the stored message then goes out as a ValueError.
 * Writing is a recursive walk that appends to a single string.
 */
#include "Engine/Base/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_set>

namespace Axle::Json {
namespace {

constexpr int k_maxDepth = 64;

// Walks the text for the parser and remembers how far it has read, so that our own errors can say where.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Has nowhere to report its progress, so one made this way must not be incremented.
    TrackingIterator() = default;
    TrackingIterator(const char* at, const char** furthest) : m_at(at), m_furthest(furthest) {}

    reference operator*() const { return *m_at; }
    // Leaves the shared mark one past the character just read. Copies share the mark, and it is
    // simply overwritten, so advancing an older copy would move it back.
    TrackingIterator& operator++() {
        *m_furthest = ++m_at;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return m_at == other.m_at; }

private:
    const char* m_at = nullptr;
    const char** m_furthest = nullptr;
};

struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
};

Position PositionOf(std::string_view text, std::size_t offset) {
    Position position;
    for (std::size_t i = 0; i < std::min(offset, text.size()); ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

// Builds Values straight from the parser's events, keeping kinds and key order.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(std::string_view text, const char* const& furthest, bool refuseRepeats)
        : m_text(text), m_furthest(furthest), m_refuseRepeats(refuseRepeats) {}

    Value Take() { return std::move(m_root); }
    const std::string& Error() const { return m_error; }

    bool null() override { return Put(Value()); }
    bool boolean(bool value) override { return Put(Value(value)); }
    bool number_integer(number_integer_t value) override { return Put(Whole(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // Whole numbers too big for 64 signed bits become Double: 9223372036854775807 stays whole,
        // 9223372036854775808 does not.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Put(Whole(static_cast<std::int64_t>(value)));
        }
        return Put(Value(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return Put(Value(value)); }
    bool string(string_t& value) override { return Put(Value(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary data"); }

    bool start_object(std::size_t) override { return Open(Value(ValueMap())); }
    bool start_array(std::size_t) override { return Open(Value(ValueList())); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& key) override {
        Frame& frame = m_stack.back();
        // The set takes a copy of the key, so the key itself can still be moved into the frame
        // below.
        if (const auto [at, fresh] = frame.keys.insert(key); !fresh) {
            if (m_refuseRepeats) {
                return Fail(fmt::format("repeated key \"{}\"", key));
            }
            // Put will overwrite this value instead of appending: {"a":1,"b":2,"a":3} gives a = 3,
            // then b = 2.
            frame.repeat = frame.container.AsMap().Find(key);
        } else {
            // Without this reset, a fresh key after a repeated one would overwrite the repeated
            // key's value.
            frame.repeat = nullptr;
        }
        frame.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        // The library's own text ends in a sentence that we keep; the position we compute alike for every error.
        std::string_view message = error.what();
        if (const std::size_t colon = message.find(": "); colon != std::string_view::npos) {
            message.remove_prefix(colon + 2);
        }
        // The library counts characters from 1 and we count offsets from 0. The test for 0 keeps
        // the unsigned subtraction from wrapping round.
        return FailAt(position == 0 ? 0 : position - 1, message);
    }

private:
    // A container still being filled. The other fields serve objects: the keys seen so far, the
    // key waiting for its value, and the value to replace if that key is a repeat.
    struct Frame {
        Value container;
        std::unordered_set<std::string> keys;
        std::string key;
        Value* repeat = nullptr;
    };

    static Value Whole(std::int64_t value) {
        // 2147483647 becomes an Int, 2147483648 a Long.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return Value(static_cast<std::int32_t>(value));
        }
        return Value(value);
    }

    bool Put(Value value) {
        // With no container open, the value is the whole document, be it a lone scalar or the
        // outermost container just closed.
        if (m_stack.empty()) {
            m_root = std::move(value);
            return true;
        }
        Frame& frame = m_stack.back();
        // The cast is legal because the container itself is not const; GetIf merely hands out a
        // const pointer.
        if (ValueList* list = const_cast<ValueList*>(frame.container.GetIf<ValueList>())) {
            list->push_back(std::move(value));
        } else if (frame.repeat) {
            *frame.repeat = std::move(value); // the last of a repeated key holds, in the first one's place
        } else {
            frame.container.AsMap().Append(std::move(frame.key), std::move(value));
        }
        return true;
    }

    bool Open(Value container) {
        // Tested before the push, so 64 levels are accepted and the 65th fails.
        if (static_cast<int>(m_stack.size()) >= k_maxDepth) {
            return Fail(fmt::format("nesting deeper than {}", k_maxDepth));
        }
        m_stack.push_back(Frame{std::move(container), {}, {}, nullptr});
        return true;
    }

    bool Close() {
        // The container must be moved out before the pop destroys its frame. Put then finds the
        // parent on top, with its key still waiting if it is an object.
        Value done = std::move(m_stack.back().container);
        m_stack.pop_back();
        return Put(std::move(done));
    }

    bool Fail(std::string_view message) {
        // The last character read counts as the place of the error; when nothing has been read,
        // the start does.
        const std::size_t read = static_cast<std::size_t>(m_furthest - m_text.data());
        return FailAt(read == 0 ? 0 : read - 1, message);
    }

    // Returns false in every case, so that an event can pass it straight on to stop the parser.
    bool FailAt(std::size_t offset, std::string_view message) {
        const Position at = PositionOf(m_text, offset);
        m_error = fmt::format("line {}, column {}: {}", at.line, at.column, message);
        return false;
    }

    std::string_view m_text;
    // A reference to the pointer, not a copy, so that the builder sees it move while the parser
    // reads. The pointer must outlive the builder.
    const char* const& m_furthest;
    bool m_refuseRepeats;
    std::vector<Frame> m_stack;
    Value m_root;
    std::string m_error;
};

Value ParseWith(std::string_view text, bool authored) {
    const char* furthest = text.data();
    Builder builder(text, furthest, authored);
    const TrackingIterator first(text.data(), &furthest);
    const TrackingIterator last(text.data() + text.size(), &furthest);
    // The fixed true makes the parser refuse anything but blanks after the value. The last
    // argument lets it skip comments, so the one flag both allows comments and, through the
    // builder, refuses repeated keys.
    if (!nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json, true, authored)) {
        throw ValueError("JSON " + builder.Error());
    }
    return builder.Take();
}

void WriteText(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            // The cast matters where char is signed: bytes from 0x80 up would be negative and be
            // taken for control characters. As it is, they pass through unchanged, so UTF-8 text
            // stays as it was.
            if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Shortest text that reads back as the same number, with a point so that it reads back as a fraction.
template <class Real>
void WriteReal(std::string& out, Real value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const std::string text = fmt::format("{}", value);
    out += text;
    // 3.0 is formatted as "3", which would read back as an Int, so it becomes "3.0". A text such
    // as "1e+20" already reads as a fraction and is left alone.
    if (text.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
}

void WriteValue(std::string& out, const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Bool: out += value.AsBool() ? "true" : "false"; break;
    case Value::Kind::Int: fmt::format_to(std::back_inserter(out), "{}", value.AsInt()); break;
    case Value::Kind::Long: fmt::format_to(std::back_inserter(out), "{}", value.AsLong()); break;
    // Formatted as a float, not widened first, so 0.1f gives "0.1" and not the longer digits of
    // its double.
    case Value::Kind::Float: WriteReal(out, *value.GetIf<float>()); break;
    case Value::Kind::Double: WriteReal(out, *value.GetIf<double>()); break;
    case Value::Kind::Text: WriteText(out, value.AsText()); break;
    case Value::Kind::Enumerator: WriteText(out, value.GetIf<Enumerator>()->name); break;
    case Value::Kind::Bytes:
        out += '[';
        // The counter is 0 at the first byte alone, so commas stand between elements. Parsing the
        // result gives a List of Ints, not Bytes.
        for (std::size_t i = 0; const std::uint8_t byte : *value.GetIf<Bytes>()) {
            fmt::format_to(std::back_inserter(out), "{}{}", i++ ? "," : "", byte);
        }
        out += ']';
        break;
    case Value::Kind::List:
        out += '[';
        for (std::size_t i = 0; const Value& element : value.AsList()) {
            out += i++ ? "," : "";
            WriteValue(out, element);
        }
        out += ']';
        break;
    case Value::Kind::Map:
        out += '{';
        for (std::size_t i = 0; const auto& [key, element] : value.AsMap()) {
            out += i++ ? "," : "";
            WriteText(out, key);
            out += ':';
            WriteValue(out, element);
        }
        out += '}';
        break;
    }
}

} // namespace

Value Parse(std::string_view text) {
    return ParseWith(text, false);
}

// Drops the message and its position. The text "null" still gives a filled optional, one that
// holds a Null value.
std::optional<Value> TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

Value ParseAuthored(std::string_view text) {
    return ParseWith(text, true);
}

std::string Write(const Value& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

} // namespace Axle::Json
