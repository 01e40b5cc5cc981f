# A module is a folder of sources built as one object library, so that components which register themselves
# are never dropped by the linker.

set(AXLE_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")
add_library(CommonHeaders OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
target_precompile_headers(CommonHeaders PRIVATE ${AXLE_COMMON_HEADERS})

# Adds every folder that matches one of the patterns and has a CMakeLists.txt.
function(axle_add_modules)
    foreach(pattern ${ARGN})
        file(GLOB lists CONFIGURE_DEPENDS ${pattern}/CMakeLists.txt)
        foreach(list ${lists})
            get_filename_component(folder ${list} DIRECTORY)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# axle_module(<name> LAYER <layer> [PACKAGES <pkg-config name>...] [LIBRARIES <library>...])
# Builds every source below the current folder. A plugin's test screens, in its Testing or Test folder, go to the
# Testing layer instead, which only the SDK's test application links.
function(axle_module name)
    cmake_parse_arguments(ARG "" LAYER "PACKAGES;LIBRARIES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    set(screens ${sources})
    list(FILTER screens INCLUDE REGEX "^Test(ing)?/")
    list(FILTER sources EXCLUDE REGEX "^Test(ing)?/")
    if(NOT sources)
        # A module whose headers stand alone until its first source arrives.
        return()
    endif()
    _axle_objects(${name} ${ARG_LAYER} ${sources})
    if(screens)
        _axle_objects(${name}Testing Testing ${screens})
    endif()

    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    if(ARG_PACKAGES)
        pkg_check_modules(${name}Packages REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARG_PACKAGES})
        target_link_libraries(${name} PRIVATE PkgConfig::${name}Packages)
    endif()
endfunction()

function(_axle_objects name layer)
    add_library(${name} OBJECT ${ARGN})
    target_precompile_headers(${name} REUSE_FROM CommonHeaders)
    set_property(GLOBAL APPEND PROPERTY AXLE_LAYER_${layer} ${name})
endfunction()

# axle_link_layers(<program> <layer>...)
# With AXLE_SHARED_LAYERS the layers' objects go into one shared library for each set of layers, which every program
# that links the same set loads; otherwise each program holds its own copy of them.
function(axle_link_layers program)
    if(AXLE_SHARED_LAYERS)
        string(JOIN "" library AxleLayers ${ARGN})
        if(NOT TARGET ${library})
            add_library(${library} SHARED ${PROJECT_BINARY_DIR}/Empty.cpp)
            set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
            foreach(layer ${ARGN})
                get_property(modules GLOBAL PROPERTY AXLE_LAYER_${layer})
                # Public, so that what the modules link (packages a test may call itself) reaches the programs.
                target_link_libraries(${library} PUBLIC ${modules})
            endforeach()
        endif()
        target_link_libraries(${program} PRIVATE ${library})
    else()
        foreach(layer ${ARGN})
            get_property(modules GLOBAL PROPERTY AXLE_LAYER_${layer})
            target_link_libraries(${program} PRIVATE ${modules})
        endforeach()
    endif()
    add_dependencies(${program} content)
endfunction()
