/*
 * Captures the calling thread's return addresses and turns each one into a short readable name. An
 * address is first looked up as a symbol, then demangled, then cut down to its dotted name without
 * parameters.
 */
#include "Plugins/WexelCore/CallStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace Axle {
namespace {

// Frames beyond this depth are cut off at the outermost end.
constexpr int k_deepestStack = 64;

/// "Axle::WexelCore::GetStackTrace(std::string, bool)" becomes "WexelCore.GetStackTrace".
std::string FrameName(std::string_view demangled) {
    // Depth counts open template brackets, so a parenthesis inside template arguments does not end
    // the name.
    int depth = 0;
    std::size_t end = demangled.size();
    for (std::size_t i = 0; i < demangled.size(); ++i) {
        const char c = demangled[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == '(' && depth == 0 && i > 0) {
            end = i;
            break;
        }
    }
    std::string name(demangled.substr(0, end));
    if (name.starts_with("Axle::")) {
        name.erase(0, 6);
    }
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string Describe(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_sname) {
        return "?";
    }
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it. Plain C
    // symbols do not demangle and keep their raw name.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    return FrameName(status == 0 && demangled ? demangled.get() : info.dli_sname);
}

} // namespace

std::vector<std::string> CallStackFrames(int skip) {
    std::array<void*, k_deepestStack> addresses{};
    const int count = backtrace(addresses.data(), k_deepestStack);
    std::vector<std::string> frames;
    // Entry 0 is this function itself: a skip of 2 starts at entry 3.
    for (int i = skip + 1; i < count; ++i) {
        frames.push_back(Describe(addresses[static_cast<std::size_t>(i)]));
    }
    return frames;
}

} // namespace Axle
