set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS")
# Every test program links the whole system; instrumented, one copy of it in each would fill a small disk.
if(CMAKE_BUILD_TYPE STREQUAL Sanitize)
    set(AXLE_SHARED_LAYERS ON)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
# The fuzzing build (clang 19): the same sanitisers, and the coverage that steers libFuzzer. g++ keeps the warnings
# as errors; clang's own extra warnings are not worth failing a fuzzing run for.
set(CMAKE_CXX_FLAGS_FUZZ
    "-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS")

# Prices, check values and ghosts depend on exact 32-bit floats, so multiply-adds are never fused.
add_compile_options(-pthread -ffp-contract=off -Wall -Wextra $<$<NOT:$<CONFIG:Fuzz>>:-Werror>
                    -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # g++ 12 reports these inside std::string, std::vector and std::optional for correct code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
endif()
add_link_options(-pthread)
include_directories(${PROJECT_SOURCE_DIR}/Source ${PROJECT_SOURCE_DIR})

find_program(MOLD mold)
if(MOLD)
    # Each segment starts on a page of its own: otherwise this mold can start the read-only-after-relocation range
    # in an unmapped gap after the code, and the loader refuses the program ("cannot apply additional memory
    # protection after relocation").
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths and relaxed time stamps let checkouts share one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
link_libraries(fmt::fmt)
