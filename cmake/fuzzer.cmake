# The fuzzer of `./bench --stress`. It needs the address sanitizer, and is built only when asked for.

if(CMAKE_BUILD_TYPE STREQUAL "Check" AND NOT VELORIN_SANITIZERS MATCHES thread)
  add_program(velorin-fuzz devtools/stress/fuzzer.cpp app)
  set_target_properties(velorin-fuzz PROPERTIES EXCLUDE_FROM_ALL TRUE)
  target_link_options(velorin-fuzz PRIVATE -fsanitize=fuzzer)
  # The decoders of outside input, and every handler of the server's, whose branches guide it. Coverage alone, unlike
  # the sanitizer that asks for it, leaves them the precompiled headers.
  file(GLOB_RECURSE server_sources CONFIGURE_DEPENDS server/*.cpp)
  list(FILTER server_sources EXCLUDE REGEX "/main\\.cpp$")
  set_source_files_properties(
    src/engine/io/xml.cpp src/engine/io/zip.cpp src/engine/media/media_decoder.cpp src/engine/media/picture.cpp
    src/engine/media/picture_decoders.cpp
    src/engine/text/rich_text.cpp
    src/net/bundle_manifest.cpp src/net/protocol/protobuf_serilizer.cpp src/net/socket_client.cpp
    src/core/campaigns/activity_integration_data.cpp ${server_sources}
    src/reading/books/book_text.cpp src/reading/books/chapter_text.cpp src/reading/books/epub_book.cpp
    PROPERTIES COMPILE_OPTIONS -fsanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table)
endif()
