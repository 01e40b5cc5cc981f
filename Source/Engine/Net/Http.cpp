/*
 * Reads addresses and headers, builds ready-made replies, and lets a caller stop or watch a
 * request through its handle. Requests and replies share one header search that ignores ASCII
 * case. A Transfer only points at shared state: Abort raises a flag there, which the code that
 * runs the request looks at later.
 */
#include "Engine/Net/Http.h"

#include "Engine/Net/Private/TransferState.h"

#include <algorithm>

namespace Axle::Net {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The view points into the list, so it holds only while the headers stay unchanged. A header with
// an empty value looks the same as a missing one.
std::string_view FindHeader(const std::vector<Header>& headers, std::string_view name) {
    const auto found =
        std::ranges::find_if(headers, [&](const Header& header) { return EqualsIgnoringCase(header.name, name); });
    return found == headers.end() ? std::string_view() : std::string_view(found->value);
}

} // namespace

std::string_view Request::HeaderValue(std::string_view name) const {
    return FindHeader(headers, name);
}

std::string Request::Target() const {
    const auto scheme = url.find("://");
    const auto start = url.find_first_of("/?", scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) {
        return "/";
    }
    return url[start] == '?' ? "/" + url.substr(start) : url.substr(start);
}

std::string_view Reply::HeaderValue(std::string_view name) const {
    return FindHeader(headers, name);
}

Reply Reply::WithStatus(int status, std::string_view text, std::string contentType) {
    Reply reply;
    reply.outcome = Outcome::Answered;
    reply.status = status;
    const ByteView bytes = AsBytes(text);
    reply.body.assign(bytes.begin(), bytes.end());
    reply.headers.push_back({"Content-Type", std::move(contentType)});
    return reply;
}

Reply Reply::WithJson(std::string_view json, int status) {
    return WithStatus(status, json, "application/json");
}

void Transfer::Abort() const {
    if (m_state) {
        m_state->aborted = true;
    }
}

bool Transfer::IsDone() const {
    return !m_state || m_state->done || m_state->aborted;
}

bool IsSupportedAddress(std::string_view url) {
    constexpr std::string_view schemes[] = {"http://", "https://", "local://"};
    return std::ranges::any_of(schemes, [&](std::string_view scheme) {
        return url.size() > scheme.size() && EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
    });
}

} // namespace Axle::Net
