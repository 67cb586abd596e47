# The socket's and the server's threads under the thread sanitizer. It cannot join the address sanitizer, so a build
# of its own, in build/tsan, compiles only these two programs and what they link; a test of this build makes it first.

if(NOT VELORIN_SANITIZERS MATCHES thread)
  add_test(NAME tsan.build COMMAND ${PROJECT_SOURCE_DIR}/devtools/scripts/build tsan velorin-net-tests
    velorin-server-tests)
  set_tests_properties(tsan.build PROPERTIES FIXTURES_SETUP tsan TIMEOUT 1800)
  # In shards, so that its slow runs share the cores with the other tests.
  set(shards 4)
  math(EXPR last "${shards} - 1")
  foreach(program net server)
    foreach(shard RANGE ${last})
      add_test(NAME tsan.${program}.${shard} COMMAND ${PROJECT_SOURCE_DIR}/build/tsan/velorin-${program}-tests
        --gtest_brief=1)
      set_tests_properties(tsan.${program}.${shard} PROPERTIES FIXTURES_REQUIRED tsan ENVIRONMENT
        "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard};TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1")
    endforeach()
  endforeach()
endif()
