#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Axle::Nrbf {

/// A stream that breaks the format or ends early.
class MalformedStream : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A well-formed stream holding something the caller does not accept: a class it did not allow, a record kind or
/// primitive it has no use for.
class UnexpectedContent : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The 64-bit date primitive as stored: ticks of 100 ns since 1 January of year 1 in the low 62 bits, the kind
/// (0 unspecified, 1 universal, 2 local) in the top two.
struct DateTime {
    std::uint64_t bits = 0;
    bool operator==(const DateTime&) const = default;
};

struct Object;
using ObjectPtr = std::shared_ptr<Object>;
/// The empty alternative is a null reference.
using Scalar = std::variant<std::monostate, bool, std::int32_t, std::int64_t, DateTime, std::string, ObjectPtr>;

/// The declared type of a member or array element that holds an object (or null).
struct ClassType {
    std::string name;
    /// A class of the platform's own library rather than of the program's.
    bool system = false;
};

struct Member {
    std::string name;
    Scalar value;
    /// For object and null members: the declared class; an empty name declares any object.
    ClassType type;
};

/// A class instance or a one-dimensional array of objects. Objects referenced from several places are one
/// shared Object, and are written once.
struct Object {
    ClassType type;
    /// A value type is written inline where it is used; other objects are referenced and written after.
    bool valueType = false;
    std::vector<Member> members;
    bool isArray = false;
    ClassType elementType;
    std::vector<Scalar> elements;

    /// The member of that name, or null.
    const Scalar* Find(std::string_view name) const;
};

/// Says whether a class may appear in a stream.
using ClassFilter = std::function<bool(const ClassType&)>;

/// Limits on what a reader accepts, beyond the bytes actually present.
struct Limits {
    std::size_t maxMembers = 64;
    std::size_t maxDepth = 16;
    std::size_t maxObjects = 1 << 16;
    std::size_t maxStringBytes = 1 << 20;
};

/// Decodes a whole stream to its root object. Throws MalformedStream or UnexpectedContent.
ObjectPtr Read(std::span<const std::uint8_t> bytes, const ClassFilter& allowed, const Limits& limits = {});
/// Encodes the graph under its root, with `libraryName` recorded for the non-system classes.
std::vector<std::uint8_t> Write(const Object& root, std::string_view libraryName);

} // namespace Axle::Nrbf
