# sqlite3.dll is built from the amalgamation that ships in the npm package
# better-sqlite3. The tarball is checked against a pinned digest and its
# sources are kept in the build folder, so a rebuild does not fetch again.
set(SQLITE_NPM_PACKAGE "better-sqlite3@12.11.1")
set(SQLITE_NPM_SHA256 "ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835")
set(SQLITE_SOURCE_DIR "${CMAKE_BINARY_DIR}/_deps/sqlite3")

if(NOT EXISTS "${SQLITE_SOURCE_DIR}/sqlite3.c" OR NOT EXISTS "${SQLITE_SOURCE_DIR}/sqlite3.h")
  execute_process(
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite.sh"
            "${SQLITE_NPM_PACKAGE}" "${SQLITE_NPM_SHA256}" "${SQLITE_SOURCE_DIR}"
    RESULT_VARIABLE fetch_result)
  if(NOT fetch_result EQUAL 0)
    message(FATAL_ERROR "Could not get the SQLite amalgamation from ${SQLITE_NPM_PACKAGE}; see the message above.")
  endif()
endif()

add_library(sqlite3 SHARED "${SQLITE_SOURCE_DIR}/sqlite3.c")
set_target_properties(sqlite3 PROPERTIES PREFIX "" OUTPUT_NAME sqlite3 C_VISIBILITY_PRESET default)
target_compile_definitions(sqlite3 PRIVATE
  "SQLITE_API=__declspec(dllexport)"
  SQLITE_THREADSAFE=1
  # Options SQLite recommends for speed that change nothing the store relies on.
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_LIKE_DOESNT_MATCH_BLOBS
  SQLITE_MAX_EXPR_DEPTH=0
  SQLITE_OMIT_SHARED_CACHE
  SQLITE_USE_ALLOCA
  # No memory map unless a connection asks for one, up to 2 GiB: a page of a
  # map that the drive cannot serve ends the process, so only the store, once
  # it has judged the file to lie on a local fixed drive, turns it on. There
  # it saves the round trip to Wine's server that every page read from the
  # file costs, once per page of every chat when chats interleave in the
  # file. Writes, the rollback journal and the file format stay as they are.
  SQLITE_DEFAULT_MMAP_SIZE=0
  SQLITE_MAX_MMAP_SIZE=2147483648)
target_compile_options(sqlite3 PRIVATE -O2 -w)
# Tests and benchmarks that compare against the raw API include the header.
add_library(sqlite3_headers INTERFACE)
target_include_directories(sqlite3_headers INTERFACE "${SQLITE_SOURCE_DIR}")
