# The packer, and the target that runs it. It links nothing of the engine, so that it is rarely rebuilt.

file(GLOB packer_sources CONFIGURE_DEPENDS devtools/pack/*.cpp)
add_executable(velorin-pack ${packer_sources})
target_link_libraries(velorin-pack PRIVATE PkgConfig::packer_libraries PkgConfig::fmt Threads::Threads)
# It runs in every build, so it must be quick; and librsvg leaks.
target_compile_options(velorin-pack PRIVATE -fno-sanitize=all)
target_link_options(velorin-pack PRIVATE -fno-sanitize=all)

add_custom_target(content ALL COMMAND velorin-pack ${PROJECT_BINARY_DIR}/content ${PROJECT_VERSION}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMENT "Packing the content")
