/*
 * Carries one recorded run, its result, player and ghost bytes, between server answers, files and
 * memory. ParseFromResponse fills the description from a server's map, while ToBytes and
 * Deserialise form the binary format that Serialise writes to and reads from disk. Those two must
 * list the fields in the same order, and a change of layout needs a new version number that the
 * reader knows.
 */
#include "Code/Game/ReplayDescription.h"

#include "Engine/Base/BinaryReader.h"
#include "Engine/Base/BinaryWriter.h"
#include "Engine/Base/Console.h"

#include <algorithm>
#include <cmath>

namespace Axle {
namespace {

// A server's numbers may be of any size; they are held to what the fields can take.
std::int32_t IntOr(const ValueMap& response, std::string_view key, std::int32_t fallback) {
    const Value* value = response.Find(key);
    // NaN is turned away first, because clamping would let it through and casting it to an integer
    // is undefined. Otherwise 3e9 becomes 2147483647 and 12.9 becomes 12.
    if (!value || !value->IsNumber() || std::isnan(value->AsDouble())) {
        return fallback;
    }
    return static_cast<std::int32_t>(std::clamp(value->AsDouble(), -2147483648.0, 2147483647.0));
}

float FloatOr(const ValueMap& response, std::string_view key, float fallback) {
    const Value* value = response.Find(key);
    return value && value->IsNumber() ? value->AsFloat() : fallback;
}

std::string TextOr(const ValueMap& response, std::string_view key) {
    const Value* value = response.Find(key);
    return value && value->IsText() ? value->AsText() : std::string();
}

} // namespace

ReplayDescription::ReplayDescription(std::int32_t distance, float time, std::string displayName, ReplayType type,
                                     std::int32_t trackVersion, Bytes ghostData)
    : m_distanceCovered(distance),
      m_timeTaken(time),
      m_displayName(std::move(displayName)),
      m_replayType(type),
      m_trackVersion(trackVersion),
      m_ghostData(std::move(ghostData)) {}

bool ReplayDescription::ParseFromResponse(const Value& answer, ReplayType replayType) {
    if (!answer.IsMap()) {
        return false;
    }
    const ValueMap& response = answer.AsMap();
    // All required keys are checked before a field is written, so a refused answer leaves the
    // description unchanged. Only presence counts here: a distance of the wrong type still passes
    // and is read as 0. The ghost's bytes are not read by this method.
    if (!response.Contains("distanceCovered") || !response.Contains("timeTaken") ||
        (!response.Contains("ghostData") && !response.Contains("downloadUrl"))) {
        return false;
    }
    m_distanceCovered = IntOr(response, "distanceCovered", 0);
    m_timeTaken = FloatOr(response, "timeTaken", 0);
    if (response.Contains("displayName")) {
        m_displayName = TextOr(response, "displayName");
        if (response.Contains("fbid")) {
            // The prefix records which service the id belongs to. It is read only along with a
            // display name, so an anonymous run gains no avatar.
            m_avatarInfo = "FB:" + TextOr(response, "fbid");
        }
    } else {
        m_displayName = "ANONYMOUS";
    }
    m_replayType = replayType;
    return true;
}

Bytes ReplayDescription::ToBytes() const {
    BinaryWriter writer;
    writer.WriteInt32(k_version);
    writer.WriteInt32(m_distanceCovered);
    writer.WriteFloat(m_timeTaken);
    writer.WriteText(m_displayName);
    writer.WriteText(m_avatarInfo);
    writer.WriteInt32(static_cast<std::int32_t>(m_replayType));
    writer.WriteInt32(m_trackVersion);
    // The length goes before the ghost so that the reader knows how many bytes to take.
    writer.WriteInt32(static_cast<std::int32_t>(m_ghostData.size()));
    writer.WriteBytes(m_ghostData);
    return writer.TakeBytes();
}

// When writing, the answer is true even if the file could not be written, which is only logged;
// when reading, it tells whether the description was loaded.
bool ReplayDescription::Serialise(bool write, const Path& fileName) {
    if (write) {
        if (const std::error_code failed = Files::Write(fileName, ToBytes())) {
            Console::Warning("Could not write the replay file " + fileName.string() + ": " + failed.message());
        }
        return true;
    }
    const std::optional<Bytes> bytes = Files::ReadBytes(fileName);
    return bytes && Deserialise(*bytes);
}

// Fields are filled as they are read, so after a failure partway the object may mix old and new
// values.
bool ReplayDescription::Deserialise(ByteView stream) {
    BinaryReader reader(stream);
    try {
        const std::int32_t version = reader.ReadInt32();
        if (version != k_version && version != k_versionWithoutTrack) {
            return false;
        }
        m_distanceCovered = reader.ReadInt32();
        m_timeTaken = reader.ReadFloat();
        m_displayName = reader.ReadText();
        m_avatarInfo = reader.ReadText();
        // Kept whatever it holds: a newer build may know more kinds.
        m_replayType = static_cast<ReplayType>(reader.ReadInt32());
        // The older layout has no track number, and reading one would take the ghost's length in
        // its place; such files get 0.
        m_trackVersion = version == k_version ? reader.ReadInt32() : 0;
        const std::int32_t length = reader.ReadInt32();
        // A ghost cut short would play a truncated run, so a file that ends inside it is refused.
        if (length < 0 || static_cast<std::size_t>(length) > reader.Remaining()) {
            // Thrown to reach the handler below, which logs and refuses the file. The sign is
            // tested first, as -1 cast to an unsigned size would be huge.
            throw DataError("ghost length past the end of the file");
        }
        const ByteView ghost = reader.ReadBytes(static_cast<std::size_t>(length));
        // Copied out so that the description does not depend on the caller's buffer.
        m_ghostData.assign(ghost.begin(), ghost.end());
        return true;
    } catch (const DataError&) {
        Console::Error("Unexpected end of stream encountered reading replay file");
        return false;
    }
}

} // namespace Axle
