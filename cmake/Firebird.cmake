# The Firebird 3 client library and its C++ interface headers.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_CLIENT_LIBRARY NAMES fbclient REQUIRED)
add_library(Firebird::Client UNKNOWN IMPORTED)
set_target_properties(Firebird::Client PROPERTIES
  IMPORTED_LOCATION "${FIREBIRD_CLIENT_LIBRARY}"
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${FIREBIRD_INCLUDE_DIR}")
