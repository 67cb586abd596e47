# The third-party libraries, as targets named PkgConfig::<group>. Header-only ones need no target.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# Linked from its archive, as are those that `LinkArchives` names below.
set(Protobuf_USE_STATIC_LIBS ON)
find_package(Protobuf REQUIRED)
find_package(ZLIB REQUIRED)
set_property(TARGET protobuf::libprotobuf APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB Threads::Threads)
find_package(GTest REQUIRED)

# Takes the named libraries of a pkg-config target from their archives, into the programs themselves. Each library
# that a program loads has its symbols looked up through all the others', and so do the graphics driver's when the
# window opens: the four C++ and database libraries that need no sharing made the launch 4 ms longer, loaded apart.
function(LinkArchives target)
  get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
  foreach(name IN LISTS ARGN)
    string(REPLACE "+" "\\+" pattern "/lib${name}\\.so$")
    list(TRANSFORM libraries REPLACE "${pattern}" "/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

pkg_check_modules(fmt REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(engine_libraries REQUIRED IMPORTED_TARGET
  sdl2 glesv2 freetype2 fontconfig expat icu-uc sqlite3 libcrypto lua5.4-c++ libqrencode)
# Video and sound decoding, the sound, transfer and picture libraries, and ICU's regular expressions (icu-i18n, whose
# headers are icu-uc's): the engine loads these itself, when first needed or on a thread of their own, so only their
# headers are used.
pkg_check_modules(media_libraries REQUIRED libavformat libavcodec libavutil libswscale libswresample openal libcurl
  icu-i18n SDL2_image)
# The shaper is included as <harfbuzz/hb.h> from the font code alone, which loads it with the first text that needs
# shaping: neither its folders nor its library are named.
pkg_check_modules(shaping_libraries REQUIRED harfbuzz)
# Only what the benchmarks' minimal window program needs.
pkg_check_modules(window_libraries REQUIRED IMPORTED_TARGET sdl2 glesv2)
pkg_check_modules(server_libraries REQUIRED IMPORTED_TARGET cpp-httplib sqlite3 libcrypto libzip libjpeg libpng)
LinkArchives(PkgConfig::engine_libraries sqlite3 lua5.4-c++)
LinkArchives(PkgConfig::server_libraries sqlite3)
# The tests write JPEGs that the app never would: hundreds of scans, or four components.
pkg_check_modules(jpeg_writer REQUIRED IMPORTED_TARGET libjpeg)
# The app reads zips itself, with zlib; the server checks an upload, and the packer and the tests write zips, with this.
pkg_check_modules(zip_library REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(packer_libraries REQUIRED IMPORTED_TARGET librsvg-2.0 libzip libcrypto pugixml lua5.4-c++ icu-uc)
