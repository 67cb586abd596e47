# How the release build lays out the app's code, so that a launch to the home screen pages in little of it.
#
# Each function and each piece of data is a section of its own, the linker drops what nothing reaches and folds the
# functions that are the same, byte for byte, and whose addresses no one compares. It then puts the functions in the
# order that startup-order.txt gives, the order in which a launch to the home screen first runs them, so that those
# lie together at the front of the code: the system reads code in blocks around each page that is first touched, and
# a start-up that touched code all over the program had all of it read. docs/startup-order.md tells how to make the
# order again; a stale one still links and works, it only packs the start-up less tightly.
set(VELORIN_STARTUP_ORDER ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)

if(VELORIN_RECORD_STARTUP)
  # The build that makes the order: its app writes the functions that it enters, in the order of their first call.
  add_compile_options(-finstrument-functions-after-inlining)
  add_library(startup_recorder OBJECT ${PROJECT_SOURCE_DIR}/devtools/startup_order/recorder.cpp)
  link_libraries(startup_recorder)
elseif(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-ffunction-sections -fdata-sections)
  # The relocations that only add the load address are packed, a bit a word: the loader reads them all at launch.
  add_link_options(LINKER:--gc-sections LINKER:--icf=safe LINKER:-z,pack-relative-relocs
    LINKER:--symbol-ordering-file=${VELORIN_STARTUP_ORDER} LINKER:--no-warn-symbol-ordering)
endif()
