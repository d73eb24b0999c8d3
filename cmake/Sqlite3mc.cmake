# The encrypted SQLite amalgamation of the save store (target tessark_sqlite3mc): fetched once into a cache
# outside the sources by scripts/fetch-sqlite3mc.sh, verified against cmake/sqlite3mc.sha256, built static.
#
# Cipher choice: the store is written with the wxSQLite3 AES-128-CBC page codec (cipher "aes128cbc"), made the
# default cipher at compile time (CODEC_TYPE=CODEC_TYPE_AES128), so a plain sqlite3_key() selects it. Its
# parameter legacy=0 (the default while WXSQLITE3_USE_OLD_ENCRYPTION_SCHEME stays undefined) is the page
# format wxSQLite3 3.1 to 3.5 wrote with its AES-128 codec: bytes 16-23 of page 1 stay readable, the rest of
# every page is encrypted. legacy=1 would be the older format that encrypts the whole of page 1. The store code
# also sets both values on every connection (sqlite3mc_config), so the format never depends on a default.
# Every other cipher is compiled out; the store keeps the rollback journal (never WAL).

set(TESSARK_SQLITE3MC_VERSION "12.11.1")
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_sqlite3mc_cache_root "$ENV{XDG_CACHE_HOME}")
else()
  set(_sqlite3mc_cache_root "$ENV{HOME}/.cache")
endif()
set(TESSARK_SQLITE3MC_DIR "${_sqlite3mc_cache_root}/tessark/sqlite3mc-${TESSARK_SQLITE3MC_VERSION}"
    CACHE PATH "Cache holding the verified sqlite3.c and sqlite3.h of the encrypted SQLite amalgamation")

set(_sqlite3mc_sums "${CMAKE_CURRENT_LIST_DIR}/sqlite3mc.sha256")
set(_sqlite3mc_fetch "${CMAKE_CURRENT_LIST_DIR}/../scripts/fetch-sqlite3mc.sh")

if(NOT EXISTS "${TESSARK_SQLITE3MC_DIR}/sqlite3.c" OR NOT EXISTS "${TESSARK_SQLITE3MC_DIR}/sqlite3.h")
  message(STATUS "Fetching the encrypted SQLite amalgamation into ${TESSARK_SQLITE3MC_DIR}")
  execute_process(COMMAND bash "${_sqlite3mc_fetch}" "${TESSARK_SQLITE3MC_DIR}" RESULT_VARIABLE _sqlite3mc_rc)
  if(NOT _sqlite3mc_rc EQUAL 0)
    message(FATAL_ERROR "Could not fetch the encrypted SQLite amalgamation (scripts/fetch-sqlite3mc.sh failed); "
                        "the save store cannot be built without it.")
  endif()
endif()

# Verify before use, every configure: the cache lives outside the sources and could have been changed.
file(STRINGS "${_sqlite3mc_sums}" _sqlite3mc_lines)
set(_sqlite3mc_src "${CMAKE_CURRENT_BINARY_DIR}/sqlite3mc")
foreach(_line IN LISTS _sqlite3mc_lines)
  if(NOT _line MATCHES "^([0-9a-f]+)  (.+)$")
    message(FATAL_ERROR "Malformed line in ${_sqlite3mc_sums}: ${_line}")
  endif()
  set(_expected "${CMAKE_MATCH_1}")
  set(_name "${CMAKE_MATCH_2}")
  file(SHA256 "${TESSARK_SQLITE3MC_DIR}/${_name}" _actual)
  if(NOT _actual STREQUAL _expected)
    message(FATAL_ERROR "SHA-256 mismatch for ${TESSARK_SQLITE3MC_DIR}/${_name}:\n  expected ${_expected}\n"
                        "  found    ${_actual}\nDelete that folder and configure again to fetch a fresh copy.")
  endif()
  # Build from a copy in the build tree, so the compiled bytes are the ones just verified; a change of the
  # cached file re-runs this check.
  configure_file("${TESSARK_SQLITE3MC_DIR}/${_name}" "${_sqlite3mc_src}/${_name}" COPYONLY)
endforeach()

add_library(tessark_sqlite3mc STATIC "${_sqlite3mc_src}/sqlite3.c")
target_include_directories(tessark_sqlite3mc SYSTEM PUBLIC "${_sqlite3mc_src}")
target_compile_definitions(tessark_sqlite3mc
  PRIVATE
    CODEC_TYPE=CODEC_TYPE_AES128
    HAVE_CIPHER_AES_128_CBC=1
    HAVE_CIPHER_AES_256_CBC=0
    HAVE_CIPHER_CHACHA20=0
    HAVE_CIPHER_SQLCIPHER=0
    HAVE_CIPHER_RC4=0
    HAVE_CIPHER_ASCON128=0
    HAVE_CIPHER_AEGIS=0
    # Multi-thread mode: the save store opens one connection per operation on the main thread, and the
    # game's embedded server keeps its own connection on its worker threads; no connection is shared.
    SQLITE_THREADSAFE=2
    SQLITE_DEFAULT_MEMSTATUS=0
    # The save store, the server's database and their journals are the player's alone.
    SQLITE_DEFAULT_FILE_PERMISSIONS=0600
    SQLITE_DEFAULT_FOREIGN_KEYS=0
    SQLITE_DQS=0
    SQLITE_TEMP_STORE=2
    SQLITE_USE_URI=0
    SQLITE_LIKE_DOESNT_MATCH_BLOBS
    SQLITE_OMIT_DEPRECATED
    SQLITE_OMIT_LOAD_EXTENSION
    SQLITE_OMIT_SHARED_CACHE
    SQLITE_OMIT_PROGRESS_CALLBACK
    SQLITE_OMIT_TCL_VARIABLE
    SQLITE_USER_AUTHENTICATION=0
    HAVE_USLEEP=1)
# The amalgamation is third-party code: no warnings of ours, and no debug info (it only slows every build).
target_compile_options(tessark_sqlite3mc PRIVATE -w -g0)
target_link_libraries(tessark_sqlite3mc PUBLIC m)
set_target_properties(tessark_sqlite3mc PROPERTIES POSITION_INDEPENDENT_CODE ON)
