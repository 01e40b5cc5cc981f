/*
 * Turns a binary object stream into a graph of Objects and back. Reader walks the bytes once with
 * a cursor, filing objects, strings, class layouts and libraries under their ids; references are
 * noted on the way and filled in after the end record, since they may point forward. Each class
 * layout must pass the caller's filter, and counts, nesting and lengths are held to the limits or
 * to the bytes left. Writer emits the root, then works through a queue of referenced objects, so
 * its recursion is confined to value types. A Reader or Writer serves a single stream.
 */
#include "Plugins/WexelPromo/NrbfStream.h"

#include <deque>
#include <map>
#include <optional>
#include <type_traits>
#include <unordered_map>

namespace Axle::Nrbf {

namespace {

// Record kinds and type codes of the message format.
enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleObject = 16,
};

enum BinaryType : std::uint8_t {
    TypePrimitive = 0,
    TypeString = 1,
    TypeObject = 2,
    TypeSystemClass = 3,
    TypeClass = 4,
};

enum Primitive : std::uint8_t { Boolean = 1, Int32 = 8, Int64 = 9, Date = 13 };

constexpr std::uint8_t SingleArray = 0;

struct MemberType {
    BinaryType binary = TypeObject;
    Primitive primitive = Int32;
    ClassType type;
};

// The two vectors run in parallel: entry i of both describes member i, in stream order.
struct ClassLayout {
    ClassType type;
    std::vector<std::string> names;
    std::vector<MemberType> types;
};

// ---- reading ----------------------------------------------------------------------------------------------

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const ClassFilter& allowed, const Limits& limits)
        : m_bytes(bytes), m_allowed(allowed), m_limits(limits) {}

    ObjectPtr ReadStream() {
        if (Byte() != SerializedStreamHeader) {
            throw MalformedStream("no stream header");
        }
        const std::int32_t rootId = Int();
        Int(); // header id
        // The tests run left to right, so this consumes two version numbers in turn; 1 followed by
        // 0 is the sole pair accepted.
        if (Int() != 1 || Int() != 0) {
            throw MalformedStream("unknown format version");
        }
        for (;;) {
            const std::uint8_t kind = Byte();
            if (kind == MessageEnd) {
                break;
            }
            ReadTopLevel(kind);
        }
        ResolveReferences();
        const auto root = m_objects.find(rootId);
        if (root == m_objects.end() && m_strings.contains(rootId)) {
            throw UnexpectedContent("the root is a string");
        }
        if (root == m_objects.end()) {
            throw MalformedStream("the root object is missing");
        }
        return root->second;
    }

private:
    // A slot left empty by a reference. It is named by owner and index, not by address, so the
    // note holds even if the vector's storage moves.
    struct Fixup {
        ObjectPtr owner;
        std::size_t index;
        std::int32_t id;
    };

    std::uint8_t Byte() {
        Need(1);
        return m_bytes[m_at++];
    }

    template <class T>
    T Fixed() {
        Need(sizeof(T));
        // Little-endian whatever the machine.
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<std::make_unsigned_t<T>>(m_bytes[m_at + i]) << (8 * i);
        }
        m_at += sizeof(T);
        return static_cast<T>(value);
    }

    std::int32_t Int() { return Fixed<std::int32_t>(); }

    void Need(std::size_t count) const {
        // The cursor moves only after this check and so never passes the end, which means the
        // subtraction cannot wrap. Adding count to m_at instead could overflow for a huge count.
        if (count > m_bytes.size() - m_at) {
            throw MalformedStream("the stream ends early");
        }
    }

    // Turns a number from the stream into a size. The sign is tested first, as the cast would make
    // -1 a huge value; a value equal to the limit passes.
    std::size_t Count(std::int32_t value, std::size_t limit, std::string_view what) const {
        if (value < 0 || static_cast<std::size_t>(value) > limit) {
            throw MalformedStream(std::string(what) + " out of bounds");
        }
        return static_cast<std::size_t>(value);
    }

    // The length comes in groups of seven bits, lowest first, with the high bit set on all but the
    // last byte. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts run 0, 7, 14, 21, 28, so five bytes at most; a sixth would shift by 35, past
            // the 32 bits of the length.
            if (shift > 28) {
                throw MalformedStream("a string length runs on");
            }
            const std::uint8_t part = Byte();
            length |= static_cast<std::uint32_t>(part & 0x7f) << shift;
            if ((part & 0x80) == 0) {
                break;
            }
        }
        if (length > m_limits.maxStringBytes) {
            throw MalformedStream("a string is too long");
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += length;
        return text;
    }

    void ReadTopLevel(std::uint8_t kind) {
        if (kind == BinaryLibrary) {
            const std::int32_t id = Int();
            m_libraries[id] = String();
            return;
        }
        // The value is dropped here; objects and strings stay reachable through their ids, which
        // is how the root and the references find them.
        ReadValueRecord(kind, 0);
    }

    /// Reads one record that stands for a value: an object, a string, a null or a reference.
    Scalar ReadValueRecord(std::uint8_t kind, std::size_t depth, ObjectPtr owner = {}, std::size_t index = 0) {
        if (depth > m_limits.maxDepth) {
            throw MalformedStream("objects nest too deep");
        }
        // Library records may stand before a value record. Each is stored and the next kind byte
        // takes its place, in a loop, so a run of them adds no depth.
        while (kind == BinaryLibrary) {
            ReadTopLevel(kind);
            kind = Byte();
        }
        switch (kind) {
        case ClassWithId:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes: return ReadClass(kind, depth);
        case BinaryObjectString: {
            const std::int32_t id = Int();
            std::string text = String();
            // Kept by id as well as returned, since a reference elsewhere can name this string.
            m_strings[id] = text;
            return text;
        }
        case BinaryArray:
        case ArraySingleObject: return ReadArray(kind, depth);
        case MemberReference:
            // Only a member or an array element has an owner. At the top level there is no slot to
            // fill, but the id must still be consumed to leave the cursor on the next record.
            if (owner) {
                m_fixups.push_back({owner, index, Int()});
            } else {
                Int();
            }
            return {};
        case ObjectNull: return {};
        case MemberPrimitiveTyped: return ReadPrimitive(static_cast<Primitive>(Byte()));
        default: throw MalformedStream("unknown record kind " + std::to_string(kind));
        }
    }

    ObjectPtr Register(std::int32_t id, ObjectPtr object) {
        if (m_objects.size() >= m_limits.maxObjects) {
            throw MalformedStream("too many objects");
        }
        // Id 0 is refused, and emplace reports false for an id already in use, so no object
        // replaces another.
        if (id == 0 || !m_objects.emplace(id, object).second) {
            throw MalformedStream("an object id is repeated");
        }
        return object;
    }

    ObjectPtr ReadClass(std::uint8_t kind, std::size_t depth) {
        const std::int32_t id = Int();
        // The reference stays good while members are read, although nested classes add layouts: an
        // unordered_map does not move its elements on a rehash.
        const ClassLayout& layout = kind == ClassWithId ? KnownLayout(Int()) : ReadLayout(kind, id);
        // Registered before its members are read, so it counts towards maxObjects first and a
        // nested object that reuses the id is refused.
        auto object = Register(id, std::make_shared<Object>());
        object->type = layout.type;
        object->members.reserve(layout.names.size());
        for (std::size_t i = 0; i < layout.names.size(); ++i) {
            object->members.push_back({layout.names[i], {}, layout.types[i].type});
            object->members.back().value = ReadMemberValue(layout.types[i], depth, object, i);
        }
        return object;
    }

    const ClassLayout& KnownLayout(std::int32_t metadataId) const {
        const auto found = m_layouts.find(metadataId);
        if (found == m_layouts.end()) {
            throw MalformedStream("a class refers to unknown metadata");
        }
        return found->second;
    }

    // The stream does not interleave its description by member: all names come first, then all
    // kind bytes, then the extra type information, then the library id for a non-system class.
    // Hence one loop for each block, in this order.
    const ClassLayout& ReadLayout(std::uint8_t kind, std::int32_t id) {
        ClassLayout layout;
        layout.type = {String(), kind == SystemClassWithMembersAndTypes};
        const std::size_t count = Count(Int(), m_limits.maxMembers, "member count");
        for (std::size_t i = 0; i < count; ++i) {
            layout.names.push_back(String());
        }
        layout.types.resize(count);
        for (MemberType& type : layout.types) {
            type.binary = static_cast<BinaryType>(Byte());
        }
        for (MemberType& type : layout.types) {
            ReadTypeInfo(type);
        }
        if (kind == ClassWithMembersAndTypes) {
            KnownLibrary(Int());
        }
        // Checked before the layout is stored, so a ClassWithId record can only reach a class that
        // has passed the filter.
        Allow(layout.type);
        return m_layouts[id] = std::move(layout);
    }

    void ReadTypeInfo(MemberType& type) {
        switch (type.binary) {
        case TypePrimitive:
            type.primitive = static_cast<Primitive>(Byte());
            // Called for its exception: the size is not used, but a code outside the four handled
            // ones stops here, before a value of that type is read.
            PrimitiveSize(type.primitive);
            break;
        case TypeString:
        case TypeObject: break;
        case TypeSystemClass: type.type = {String(), true}; break;
        case TypeClass:
            type.type = {String(), false};
            KnownLibrary(Int());
            break;
        default: throw UnexpectedContent("unsupported member type " + std::to_string(type.binary));
        }
    }

    void KnownLibrary(std::int32_t id) const {
        if (!m_libraries.contains(id)) {
            throw MalformedStream("a class names an unknown library");
        }
    }

    void Allow(const ClassType& type) const {
        if (!m_allowed(type)) {
            throw UnexpectedContent("class not accepted: " + type.name);
        }
    }

    static std::size_t PrimitiveSize(Primitive primitive) {
        switch (primitive) {
        case Boolean: return 1;
        case Int32: return 4;
        case Int64:
        case Date: return 8;
        }
        throw UnexpectedContent("unsupported primitive " + std::to_string(primitive));
    }

    Scalar ReadPrimitive(Primitive primitive) {
        switch (primitive) {
        case Boolean: {
            const std::uint8_t value = Byte();
            if (value > 1) {
                throw MalformedStream("a boolean is neither 0 nor 1");
            }
            return value == 1;
        }
        case Int32: return Int();
        case Int64: return Fixed<std::int64_t>();
        case Date: return DateTime{Fixed<std::uint64_t>()};
        }
        throw UnexpectedContent("unsupported primitive " + std::to_string(primitive));
    }

    Scalar ReadMemberValue(const MemberType& type, std::size_t depth, const ObjectPtr& owner, std::size_t index) {
        if (type.binary == TypePrimitive) {
            return ReadPrimitive(type.primitive);
        }
        return ReadValueRecord(Byte(), depth + 1, owner, index);
    }

    ObjectPtr ReadArray(std::uint8_t kind, std::size_t depth) {
        const std::int32_t id = Int();
        auto array = Register(id, std::make_shared<Object>());
        array->isArray = true;
        std::size_t length = 0;
        if (kind == ArraySingleObject) {
            // The declared length may not exceed the number of bytes left, which ties the reserve
            // below to the size of the input.
            length = Count(Int(), m_bytes.size() - m_at, "array length");
        } else {
            if (Byte() != SingleArray || Int() != 1) {
                throw UnexpectedContent("only one-dimensional arrays are accepted");
            }
            length = Count(Int(), m_bytes.size() - m_at, "array length");
            MemberType element;
            element.binary = static_cast<BinaryType>(Byte());
            if (element.binary == TypePrimitive || element.binary == TypeString) {
                throw UnexpectedContent("only arrays of objects are accepted");
            }
            ReadTypeInfo(element);
            array->elementType = element.type;
        }
        // An ArraySingleObject declares no element type, so its name comes out as "[]"; an element
        // type named Foo gives "Foo[]".
        array->type = {array->elementType.name + "[]", array->elementType.system};
        array->elements.reserve(length);
        // Counts elements, not records, because one null run fills several. With length 5 and 2
        // elements read, a run of 3 completes the array and a run of 4 throws.
        while (array->elements.size() < length) {
            const std::uint8_t record = Byte();
            if (record == ObjectNullMultiple256 || record == ObjectNullMultiple) {
                const std::size_t nulls = record == ObjectNullMultiple256 ? Byte() : Count(Int(), length, "null run");
                if (nulls > length - array->elements.size()) {
                    throw MalformedStream("a null run passes the array's end");
                }
                array->elements.resize(array->elements.size() + nulls);
                continue;
            }
            // The slot is added first, so that the index passed down, size - 1, is its own and a
            // reference can be noted against it.
            array->elements.emplace_back();
            array->elements.back() = ReadValueRecord(record, depth + 1, array, array->elements.size() - 1);
        }
        return array;
    }

    // Runs once all records are in, as an id may be defined after its use. Objects are tried
    // before strings, and an id found in neither ends the read with an exception.
    void ResolveReferences() {
        for (const Fixup& fixup : m_fixups) {
            const auto target = m_objects.find(fixup.id);
            Scalar value;
            if (target != m_objects.end()) {
                value = target->second;
            } else if (const auto text = m_strings.find(fixup.id); text != m_strings.end()) {
                value = text->second;
            } else {
                throw MalformedStream("a reference names no object");
            }
            Scalar& slot = fixup.owner->isArray ? fixup.owner->elements.at(fixup.index)
                                                : fixup.owner->members.at(fixup.index).value;
            slot = std::move(value);
        }
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    const ClassFilter& m_allowed;
    Limits m_limits;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    std::unordered_map<std::int32_t, ClassLayout> m_layouts;
    std::unordered_map<std::int32_t, ObjectPtr> m_objects;
    std::unordered_map<std::int32_t, std::string> m_strings;
    std::vector<Fixup> m_fixups;
};

// ---- writing ----------------------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::string_view libraryName) : m_libraryName(libraryName) {}

    std::vector<std::uint8_t> WriteStream(const Object& root) {
        constexpr std::int32_t rootId = 1;
        // The root has id 1 and the library 2, so NewId starts at 3. Entering the root in m_ids
        // lets a child that points back to it write a reference to 1 without queueing the root
        // again.
        m_ids[&root] = rootId;
        Put(SerializedStreamHeader);
        PutInt(rootId);
        PutInt(-1);
        PutInt(1);
        PutInt(0);
        Put(BinaryLibrary);
        PutInt(m_libraryId);
        PutString(m_libraryName);
        WriteObject(root, rootId);
        // Writing an object can queue more, so the loop runs until none are left. With a queue in
        // place of recursion, a long chain of references does not deepen the call stack. The
        // pointers are borrowed: the graph must stay alive and unchanged until the stream is done.
        while (!m_pending.empty()) {
            const Object* next = m_pending.front();
            m_pending.pop_front();
            WriteObject(*next, m_ids.at(next));
        }
        Put(MessageEnd);
        return std::move(m_out);
    }

private:
    void Put(std::uint8_t byte) { m_out.push_back(byte); }

    template <class T>
    void PutFixed(T value) {
        const auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            m_out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    void PutInt(std::int32_t value) { PutFixed(value); }

    void PutString(std::string_view text) {
        // The inverse of Reader's String. For 300 the low seven bits, 0x2C, go out with the high
        // bit set as AC, then 300 >> 7 = 2 goes out as 02. An empty text writes a single zero
        // byte.
        for (auto length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
            const auto part = static_cast<std::uint8_t>(length & 0x7f);
            if (length < 0x80) {
                Put(part);
                break;
            }
            Put(part | 0x80);
        }
        m_out.insert(m_out.end(), text.begin(), text.end());
    }

    std::int32_t NewId() { return m_nextId++; }

    // Takes the type from the value held, and turns to the declared member.type only for an object
    // or an empty value.
    static MemberType TypeOf(const Member& member) {
        MemberType type;
        std::visit(
            [&]<class T>(const T&) {
                if constexpr (std::is_same_v<T, bool>) {
                    type = {TypePrimitive, Boolean, {}};
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    type = {TypePrimitive, Int32, {}};
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    type = {TypePrimitive, Int64, {}};
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    type = {TypePrimitive, Date, {}};
                } else if constexpr (std::is_same_v<T, std::string>) {
                    type = {TypeString, Int32, {}};
                } else {
                    type = ObjectType(member.type);
                }
            },
            member.value);
        return type;
    }

    // An undeclared type falls back to plain TypeObject, which needs no name. Int32 merely fills a
    // field that PutTypeInfo does not read for these kinds.
    static MemberType ObjectType(const ClassType& declared) {
        if (declared.name.empty()) {
            return {TypeObject, Int32, {}};
        }
        return {declared.system ? TypeSystemClass : TypeClass, Int32, declared};
    }

    void PutTypeInfo(const MemberType& type) {
        if (type.binary == TypePrimitive) {
            Put(type.primitive);
        } else if (type.binary == TypeSystemClass) {
            PutString(type.type.name);
        } else if (type.binary == TypeClass) {
            PutString(type.type.name);
            PutInt(m_libraryId);
        }
    }

    void WriteObject(const Object& object, std::int32_t id) {
        if (object.isArray) {
            WriteArray(object, id);
            return;
        }
        // The first object of a class writes the full layout, filed under that object's id; later
        // ones name the id and write just their values. Objects sharing a type name must therefore
        // have the same members in the same order, with the same primitives in the same places, or
        // their bytes would be read by the wrong layout.
        if (const auto known = m_layouts.find(object.type.name); known != m_layouts.end()) {
            Put(ClassWithId);
            PutInt(id);
            PutInt(known->second);
        } else {
            m_layouts.emplace(object.type.name, id);
            Put(object.type.system ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
            PutInt(id);
            PutString(object.type.name);
            PutInt(static_cast<std::int32_t>(object.members.size()));
            for (const Member& member : object.members) {
                PutString(member.name);
            }
            std::vector<MemberType> types;
            for (const Member& member : object.members) {
                types.push_back(TypeOf(member));
                Put(types.back().binary);
            }
            for (const MemberType& type : types) {
                PutTypeInfo(type);
            }
            if (!object.type.system) {
                PutInt(m_libraryId);
            }
        }
        for (const Member& member : object.members) {
            // A primitive goes out bare only because the layout has already named its type; the
            // other values start with a kind byte.
            WriteValue(member.value, TypeOf(member).binary == TypePrimitive);
        }
    }

    void WriteArray(const Object& array, std::int32_t id) {
        Put(BinaryArray);
        PutInt(id);
        Put(SingleArray);
        PutInt(1);
        PutInt(static_cast<std::int32_t>(array.elements.size()));
        const MemberType element = ObjectType(array.elementType);
        Put(element.binary);
        PutTypeInfo(element);
        for (const Scalar& value : array.elements) {
            WriteValue(value, false);
        }
    }

    void WriteValue(const Scalar& value, bool primitive) {
        std::visit(
            [&]<class T>(const T& held) {
                if constexpr (std::is_same_v<T, std::monostate>) {
                    Put(ObjectNull);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    Put(BinaryObjectString);
                    PutInt(NewId());
                    PutString(held);
                } else if constexpr (std::is_same_v<T, ObjectPtr>) {
                    // The pointer is dereferenced as it is, so an absent object must be given as
                    // the empty alternative, not as a null ObjectPtr.
                    WriteObjectValue(*held);
                } else {
                    if (!primitive) {
                        Put(MemberPrimitiveTyped);
                        Put(PrimitiveOf(held));
                    }
                    if constexpr (std::is_same_v<T, bool>) {
                        Put(held ? 1 : 0);
                    } else if constexpr (std::is_same_v<T, DateTime>) {
                        PutFixed(held.bits);
                    } else {
                        PutFixed(held);
                    }
                }
            },
            value);
    }

    template <class T>
    static Primitive PrimitiveOf(const T&) {
        if constexpr (std::is_same_v<T, bool>) {
            return Boolean;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return Int32;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return Int64;
        } else {
            return Date;
        }
    }

    void WriteObjectValue(const Object& object) {
        // A value type is written in place under a fresh id, so one held in two slots is written
        // twice. Nested value types recurse and must not form a cycle.
        if (object.valueType) {
            WriteObject(object, NewId());
            return;
        }
        // Other objects are queued on first sight and named by id from then on, so shared objects
        // and cycles are written once. NewId is called only for a new entry, replacing the 0 at
        // once.
        auto [slot, added] = m_ids.emplace(&object, 0);
        if (added) {
            slot->second = NewId();
            m_pending.push_back(&object);
        }
        Put(MemberReference);
        PutInt(slot->second);
    }

    std::string m_libraryName;
    std::int32_t m_libraryId = 2;
    std::int32_t m_nextId = 3;
    std::vector<std::uint8_t> m_out;
    std::map<std::string, std::int32_t> m_layouts;
    std::unordered_map<const Object*, std::int32_t> m_ids;
    std::deque<const Object*> m_pending;
};

} // namespace

const Scalar* Object::Find(std::string_view name) const {
    // Searches in stored order, so the first of two equal names wins. The pointer aims into
    // members and is good only until that vector changes.
    for (const Member& member : members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

ObjectPtr Read(std::span<const std::uint8_t> bytes, const ClassFilter& allowed, const Limits& limits) {
    return Reader(bytes, allowed, limits).ReadStream();
}

std::vector<std::uint8_t> Write(const Object& root, std::string_view libraryName) {
    return Writer(libraryName).WriteStream(root);
}

} // namespace Axle::Nrbf
