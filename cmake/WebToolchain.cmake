# The web build: the header-only libraries come from the host's Debian packages, but the
# Emscripten toolchain searches only its own sysroot, and adding /usr/include would shadow the
# sysroot's C library with the host's. So each library gets a folder of its own that holds
# only a link to its headers.
set(WOBBLY_WEB_HEADERS "${PROJECT_BINARY_DIR}/web-headers")
foreach(library nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${library}")
    message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY "${WOBBLY_WEB_HEADERS}/${library}")
  if(NOT EXISTS "${WOBBLY_WEB_HEADERS}/${library}/${library}")
    file(CREATE_LINK "/usr/include/${library}" "${WOBBLY_WEB_HEADERS}/${library}/${library}" SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${WOBBLY_WEB_HEADERS}/nlohmann")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${WOBBLY_WEB_HEADERS}/glm")
add_library(wobbly_stb INTERFACE IMPORTED)
target_include_directories(wobbly_stb SYSTEM INTERFACE "${WOBBLY_WEB_HEADERS}/stb")

# Exceptions carry configuration errors to a message; em++ drops them unless asked. The
# WebAssembly form is smaller than the JavaScript one.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Whole-program optimisation at link time drops and merges code no single file could: about
# 7 KB of the page's compressed program. The rules and bots keep their -O2 (CMakeLists.txt),
# as their functions carry no size attribute into the link.
add_compile_options(-flto)
add_link_options(-flto)

# Every std::function keeps, for target_type(), its callable's type name and a type record: over
# 200 lambdas' long mangled names and their lookups, about 16 KB of the program. The game never
# asks a std::function for its target, so the page's build leaves that out of the library's
# headers; RTTI itself stays, for dynamic_cast and the exceptions.
add_compile_definitions(_LIBCPP_NO_RTTI)
