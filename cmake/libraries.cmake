# The third-party libraries, as targets named PkgConfig::<group>. Header-only ones need no target.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(fmt REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(engine_libraries REQUIRED IMPORTED_TARGET
  sdl2 glesv2 freetype2 fontconfig icu-uc sqlite3 libcrypto lua5.4-c++ pugixml libzip
  libqrencode)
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
pkg_check_modules(packer_libraries REQUIRED IMPORTED_TARGET librsvg-2.0 libzip libcrypto pugixml lua5.4-c++ icu-uc)
