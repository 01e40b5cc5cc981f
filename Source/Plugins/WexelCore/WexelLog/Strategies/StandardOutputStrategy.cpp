#include "Plugins/WexelCore/WexelLog/Strategies/StandardOutputStrategy.h"

#include "Engine/Base/Format.h"

#include <cstdio>

namespace Axle {
namespace {

void WriteLine(std::string line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

/// The two forms of a level's line: with a reference object, and the prefix before the section without one.
struct LineForm {
    std::string_view level;
    std::string_view withReference;
    std::string_view prefix;
};

constexpr LineForm k_lineForms[] = {
    {"DEBUG", "DEBUG: [{0}] {1} {2}", "DEBUG: ["},
    {"WARNING", "WARNING: [{0}] {1} {2}", "WARNING: ["},
    {"ERROR", "ERROR: [{0}] {1} {2}", "ERROR: ["},
};

const LineForm& FormOf(std::string_view level) {
    for (const LineForm& form : k_lineForms) {
        if (form.level == level) {
            return form;
        }
    }
    return k_lineForms[0];
}

} // namespace

void StandardOutputStrategy::Write(std::string_view level, std::string_view logSection, std::string_view logMessage,
                                   const Object* referenceObject) {
    const LineForm& form = FormOf(level);
    if (referenceObject) {
        WriteLine(Format(std::string(form.withReference), logSection, logMessage, ReferenceText(referenceObject)));
    } else {
        WriteLine(std::string(form.prefix) + std::string(logSection) + "] " + std::string(logMessage));
    }
}

void StandardOutputStrategy::Log(std::string_view logSection, std::string_view logMessage,
                                 const Object* referenceObject) {
    if (PassesInfo(m_localLoggingThreshold)) {
        Write("DEBUG", logSection, logMessage, referenceObject);
    }
}

void StandardOutputStrategy::LogWarning(std::string_view logSection, std::string_view logMessage,
                                        const Object* referenceObject) {
    if (PassesWarning(m_localLoggingThreshold)) {
        Write("WARNING", logSection, logMessage, referenceObject);
    }
}

void StandardOutputStrategy::LogError(std::string_view logSection, std::string_view logMessage,
                                      const Object* referenceObject) {
    if (PassesError(m_localLoggingThreshold)) {
        Write("ERROR", logSection, logMessage, referenceObject);
    }
}

void StandardOutputStrategy::LogException(const std::exception& e) {
    if (PassesError(m_localLoggingThreshold)) {
        WriteLine("EXCEPTION: " + std::string(e.what()));
        WriteLine("STACK: " + StackTraceOf(e));
    }
}

void StandardOutputStrategy::LogException(std::string_view logSection, const std::exception& e) {
    if (PassesError(m_localLoggingThreshold)) {
        const std::string prefix = "EXCEPTION: [" + std::string(logSection) + "] ";
        WriteLine(prefix + e.what());
        WriteLine(prefix + StackTraceOf(e));
    }
}

} // namespace Axle
