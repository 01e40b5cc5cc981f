#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Value.h"
#include "Engine/Base/WorldLocal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Axle {

enum class DataEncoding { MultiPartFormData = 0, URLEncoding = 1, Json = 2 };

/// One body encoding of the data platform's client. A payload that is absent gives no bytes; responses that are
/// absent or empty give an empty map or a null value. Stateless, so any thread may use one.
class IDataEncoder {
public:
    virtual ~IDataEncoder() = default;
    /// A map payload; null for none.
    virtual Bytes EncodePayload(const ValueMap* payload) const = 0;
    /// Any record, as its value; null values of a record's members are left out.
    virtual Bytes EncodeRecord(const Value& payload) const = 0;
    /// Throws std::logic_error when the text cannot be read.
    virtual ValueMap DecodeResponse(std::string_view response) const = 0;
    /// The response as a value of the general kind; null for an empty one.
    virtual Value DecodeResponseValue(std::string_view response) const = 0;
    ValueMap DecodeResponse(ByteView response) const { return DecodeResponse(AsText(response)); }
    Value DecodeResponseValue(ByteView response) const { return DecodeResponseValue(AsText(response)); }
};

/// JSON bodies, without indentation.
class JsonDataEncoder : public IDataEncoder {
public:
    Bytes EncodePayload(const ValueMap* payload) const override;
    Bytes EncodeRecord(const Value& payload) const override;
    ValueMap DecodeResponse(std::string_view response) const override;
    Value DecodeResponseValue(std::string_view response) const override;
    using IDataEncoder::DecodeResponse;
    using IDataEncoder::DecodeResponseValue;
};

/// "key=value&..." forms with every byte but letters, digits and "-._~" escaped as "%XX".
class UrlDataEncoder : public IDataEncoder {
public:
    Bytes EncodePayload(const ValueMap* payload) const override;
    Bytes EncodeRecord(const Value& payload) const override;
    ValueMap DecodeResponse(std::string_view response) const override;
    Value DecodeResponseValue(std::string_view response) const override;
    using IDataEncoder::DecodeResponse;
    using IDataEncoder::DecodeResponseValue;

    static std::string UrlEncode(std::string_view text);
    /// The inverse of UrlEncode: escaped bytes are gathered and read as UTF-8, so "%C3%A9" gives one character.
    /// "+" is a blank; a "%" without two hexadecimal digits after it stays as it is.
    static std::string UrlDecode(std::string_view text);
};

/// The registry of encoders, process-wide.
class WexelEncoder {
public:
    /// Registers a new JSON and URL-form encoder, replacing whatever was there.
    static void SetupWexelEncoder();
    /// Throws std::logic_error "Did not find Encoder: <name>" for an encoding without one.
    static const IDataEncoder& GetEncoder(DataEncoding encoding);

private:
    inline static WorldLocal<std::map<DataEncoding, std::shared_ptr<IDataEncoder>>> Encoders{};
};

} // namespace Axle
