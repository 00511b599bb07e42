# What every target of the project has in common: language level, warnings, output folders and
# the precompiled standard library.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# The build tree is laid out like an installed one, so the host finds its catalogs in both.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(KOV_CATALOG_FOLDER KOVTTRSModel/messages) # beside the shared objects

# -fPIC for programs too: one precompiled header then serves every target.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC)
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror)

# GCC 12 reports false overlaps in std::string concatenation when it optimises.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# Host layers register their components as they load, so they stay even where nothing calls them.
add_link_options(LINKER:--no-as-needed)

# Builds a precompiled header of the given headers, for other targets to reuse.
function(kov_add_precompiled_header name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(KOV_STANDARD_HEADERS
    <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory> <numeric> <optional> <ranges>
    <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector>)
kov_add_precompiled_header(kov_standard_headers ${KOV_STANDARD_HEADERS})

# Gives a target every source below a folder, and the name under which it registers its components.
function(kov_module_sources target module folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    # Code under loaded/ is a module of its own, opened at run time only when it is needed.
    list(FILTER sources EXCLUDE REGEX "/loaded/")
    target_sources(${target} PRIVATE ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_compile_definitions(${target} PRIVATE KOV_MODULE_NAME="${module}")
endfunction()
