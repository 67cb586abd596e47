# The fuzzer of `./bench --stress`. It needs the sanitizers, and is built only when asked for.

if(CMAKE_BUILD_TYPE STREQUAL "Check" AND NOT VELORIN_SANITIZERS MATCHES thread)
  add_program(velorin-fuzz devtools/stress/fuzzer.cpp app)
  set_target_properties(velorin-fuzz PROPERTIES EXCLUDE_FROM_ALL TRUE)
  target_link_options(velorin-fuzz PRIVATE -fsanitize=fuzzer)
  # The decoders of outside input, whose branches guide it.
  set_source_files_properties(
    src/engine/io/xml.cpp src/engine/io/zip.cpp src/engine/media/media_decoder.cpp src/engine/text/rich_text.cpp
    src/net/bundle_manifest.cpp src/net/protocol/protobuf_serilizer.cpp src/net/socket_client.cpp
    server/core/backend.cpp server/transport/dispatcher.cpp server/transport/http_front.cpp
    server/transport/socket_front.cpp
    src/reading/books/book_text.cpp src/reading/books/chapter_text.cpp src/reading/books/epub_book.cpp
    PROPERTIES COMPILE_OPTIONS -fsanitize=fuzzer-no-link SKIP_PRECOMPILE_HEADERS TRUE)
endif()
