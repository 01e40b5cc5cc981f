#pragma once

/// Lists the members that content may set, in the public part of a component, an asset or a plain record. The same
/// list copies them. In a file a field has its member's name without "m_". A component or an asset lists only what
/// it adds to its base; a record lists everything.
#define AXLE_FIELDS(...)                                                                                               \
    template <class Visitor>                                                                                           \
    void VisitFields(Visitor& visit) {                                                                                 \
        visit(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);                                                                \
    }

/// Lists the methods that content may bind and messages may name. Each takes nothing, or one argument of a type
/// that a Value can hold.
#define AXLE_METHODS(...)                                                                                              \
    template <class Visitor>                                                                                           \
    void VisitMethods([[maybe_unused]] Visitor& visit) {                                                               \
        __VA_OPT__(AXLE_RESCAN(AXLE_VISIT_METHODS(__VA_ARGS__)))                                                       \
    }

// The preprocessor does not recurse, so each step leaves the next one to a later scan. 64 scans allow 64 methods.
#define AXLE_VISIT_METHODS(method, ...)                                                                                \
    visit(#method, &std::remove_pointer_t<decltype(this)>::method);                                                    \
    __VA_OPT__(AXLE_VISIT_MORE_METHODS AXLE_PARENTHESES(__VA_ARGS__))
#define AXLE_VISIT_MORE_METHODS() AXLE_VISIT_METHODS
#define AXLE_PARENTHESES ()
#define AXLE_RESCAN(...) AXLE_RESCAN_16(AXLE_RESCAN_16(AXLE_RESCAN_16(AXLE_RESCAN_16(__VA_ARGS__))))
#define AXLE_RESCAN_16(...) AXLE_RESCAN_4(AXLE_RESCAN_4(AXLE_RESCAN_4(AXLE_RESCAN_4(__VA_ARGS__))))
#define AXLE_RESCAN_4(...) AXLE_RESCAN_1(AXLE_RESCAN_1(AXLE_RESCAN_1(AXLE_RESCAN_1(__VA_ARGS__))))
#define AXLE_RESCAN_1(...) __VA_ARGS__
