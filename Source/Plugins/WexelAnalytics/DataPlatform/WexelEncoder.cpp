/*
 * Turns request payloads into bytes and response bodies back into values, as JSON or as
 * URL-encoded pairs. SetupWexelEncoder fills a shared table with one encoder per DataEncoding, and
 * GetEncoder looks them up there. Both encoders treat a null payload as no bytes and an empty
 * response as no data, and report a response they cannot decode as std::logic_error. The JSON
 * encoder builds its map decoding on DecodeResponseValue, while the URL encoder works the other
 * way round.
 */
#include "Plugins/WexelAnalytics/DataPlatform/WexelEncoder.h"

#include "Engine/Base/Json.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/Utf8.h"
#include "Plugins/WexelAnalytics/Providers/AnalyticsStrategyBase.h"

#include <stdexcept>

namespace Axle {

namespace {

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

/// A record's members without their null values, all the way down; lists keep their elements.
Value WithoutNulls(const Value& value) {
    if (value.IsMap()) {
        ValueMap kept;
        for (const auto& [key, member] : value.AsMap()) {
            // The test comes before the recursion, so a map that loses all its members stays as an
            // empty map: {"a": null, "b": {"c": null}} becomes {"b": {}}.
            if (!member.IsNull()) {
                kept.Append(key, WithoutNulls(member));
            }
        }
        return Value(std::move(kept));
    }
    if (value.IsList()) {
        ValueList elements;
        for (const Value& element : value.AsList()) {
            // Null elements stay, because dropping one would shift the positions of those after
            // it.
            elements.push_back(WithoutNulls(element));
        }
        return Value(std::move(elements));
    }
    return value;
}

// Gives 0 to 15, with 'b' and 'B' both 11, or -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Keeps empty pieces: "a&&b" gives "a", "" and "b", and an empty text gives one empty piece. The
// views point into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace

// Null members are written here; only EncodeRecord strips them.
Bytes JsonDataEncoder::EncodePayload(const ValueMap* payload) const {
    return payload ? ToBytes(Json::Write(Value(*payload))) : Bytes{};
}

Bytes JsonDataEncoder::EncodeRecord(const Value& payload) const {
    return payload.IsNull() ? Bytes{} : ToBytes(Json::Write(WithoutNulls(payload)));
}

ValueMap JsonDataEncoder::DecodeResponse(std::string_view response) const {
    const Value value = DecodeResponseValue(response);
    // An empty body and a JSON null both end up as an empty map, while an array or a plain number
    // throws below.
    if (value.IsNull()) {
        return {};
    }
    if (!value.IsMap()) {
        throw std::logic_error("Failed to deserialize JSON response: the response is no JSON object");
    }
    return value.AsMap();
}

Value JsonDataEncoder::DecodeResponseValue(std::string_view response) const {
    // An empty text is not valid JSON, so without this check a response with no body would be
    // reported as a failure.
    if (response.empty()) {
        return {};
    }
    try {
        return Json::Parse(response);
    } catch (const std::exception& failure) {
        throw std::logic_error(std::string("Failed to deserialize JSON response to Value: ") + failure.what());
    }
}

std::string UrlDataEncoder::UrlEncode(std::string_view text) {
    static constexpr std::string_view k_hex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // char may be signed; without the cast a byte above 127 could turn negative and index
        // outside k_hex. Byte 0xC3 gives 12 and 3, written as "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += k_hex[byte >> 4];
            encoded += k_hex[byte & 15];
        }
    }
    return encoded;
}

std::string UrlDataEncoder::UrlDecode(std::string_view text) {
    // Escaped bytes go into the result as bytes, so that a character escaped as several UTF-8 bytes comes back whole.
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UrlEncode writes a space as "%20" and a real plus as "%2B", so reading '+' as a space
        // accepts form-style input without harming its output.
        if (text[i] == '+') {
            bytes += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%4A" gives 4 * 16 + 10 = 74, the letter J. An incomplete or malformed escape is
            // copied as it stands, so "100%" stays "100%".
            bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    // Bytes that are no UTF-8 stand for themselves, one character each, as they did before they were escaped.
    if (Utf8::IsValid(bytes)) {
        return bytes;
    }
    // For example "%E9" decodes to the single byte 0xE9, which is not valid UTF-8 alone, and comes
    // back as the character U+00E9.
    std::string characters;
    for (const char c : bytes) {
        Utf8::Append(characters, static_cast<unsigned char>(c));
    }
    return characters;
}

Bytes UrlDataEncoder::EncodePayload(const ValueMap* payload) const {
    if (!payload || payload->empty()) {
        return {};
    }
    std::string form;
    for (const auto& [key, value] : *payload) {
        // Escaping both sides leaves '&' and '=' unescaped only as separators. Even an empty key
        // adds '=', so form is non-empty after the first pair and the next one gets its '&'.
        form += (form.empty() ? "" : "&") + UrlEncode(key) + "=" + UrlEncode(AnalyticsText::ValueText(value));
    }
    return ToBytes(form);
}

Bytes UrlDataEncoder::EncodeRecord(const Value& payload) const {
    // A payload that is not a map, such as a list, has no keys to write and yields no bytes.
    return payload.IsMap() ? EncodePayload(&payload.AsMap()) : Bytes{};
}

ValueMap UrlDataEncoder::DecodeResponse(std::string_view response) const {
    ValueMap decoded;
    try {
        for (const std::string_view piece : Split(response, '&')) {
            if (piece.empty()) {
                continue;
            }
            const std::vector<std::string_view> parts = Split(piece, '=');
            // Splitting comes before decoding, so an escaped "%3D" stays part of its value. "a="
            // is kept with an empty value; "a" and "a=b=c" are skipped. For a repeated key the
            // last value wins.
            if (parts.size() == 2) {
                decoded[UrlDecode(parts[0])] = Value(UrlDecode(parts[1]));
            }
        }
    } catch (const std::exception& failure) {
        throw std::logic_error(std::string("Failed to decode URL-encoded response: ") + failure.what());
    }
    return decoded;
}

Value UrlDataEncoder::DecodeResponseValue(std::string_view response) const {
    return response.empty() ? Value() : Value(DecodeResponse(response));
}

// Replaces the whole table, so a reference obtained from GetEncoder must not be kept across this
// call.
void WexelEncoder::SetupWexelEncoder() {
    *Encoders = {{DataEncoding::Json, std::make_shared<JsonDataEncoder>()},
                 {DataEncoding::URLEncoding, std::make_shared<UrlDataEncoder>()}};
}

// The table owns the encoder; the caller only borrows it.
const IDataEncoder& WexelEncoder::GetEncoder(DataEncoding encoding) {
    const auto found = Encoders->find(encoding);
    if (found == Encoders->end()) {
        throw std::logic_error("Did not find Encoder: " + EnumName(encoding));
    }
    return *found->second;
}

} // namespace Axle
