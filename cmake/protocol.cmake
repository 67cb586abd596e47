# The `protocol` module, which the app and the server share: the generated messages, their serializer, and the reader
# of the content's tables.

file(GLOB proto_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src src/net/protocol/*.proto)
set(generated_folder ${PROJECT_BINARY_DIR}/generated)
list(TRANSFORM proto_files PREPEND ${PROJECT_SOURCE_DIR}/src/ OUTPUT_VARIABLE proto_paths)
list(TRANSFORM proto_files REPLACE "(.*)\\.proto" "${generated_folder}/\\1.pb.cc" OUTPUT_VARIABLE generated_sources)
list(TRANSFORM proto_files REPLACE "(.*)\\.proto" "${generated_folder}/\\1.pb.h" OUTPUT_VARIABLE generated_headers)

file(MAKE_DIRECTORY ${generated_folder})
add_custom_command(OUTPUT ${generated_sources} ${generated_headers}
  COMMAND protobuf::protoc --proto_path=${PROJECT_SOURCE_DIR}/src --cpp_out=${generated_folder} ${proto_paths}
  DEPENDS ${proto_paths}
  COMMENT "Generating the protocol")
include_directories(SYSTEM ${generated_folder})

# Generated code is not ours to check, and compiles several times faster without.
add_library(protocol_messages STATIC ${generated_sources} ${generated_headers})
target_compile_options(protocol_messages PRIVATE -w $<$<CONFIG:Check>:-O0 -g0 -fno-sanitize=all>)
target_link_libraries(protocol_messages PUBLIC protobuf::libprotobuf)

set(protocol_headers ${common_headers} <net/protocol/reply.pb.h>)
add_precompiled_header(protocol_pch ${protocol_headers})
target_link_libraries(protocol_pch PRIVATE protocol_messages)

add_module(protocol FOLDERS src/net/protocol src/net/tables PCH protocol_pch LINKS protocol_messages)
