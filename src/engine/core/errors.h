// The engine's exception types. Game conditions are log lines, never exceptions; these are for
// misuse of a library (the first four) and for bad data (DataError).
#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A call made in a state that does not allow it (showing a panel that is already showing, ...).
struct InvalidOperationError : std::logic_error {
    using std::logic_error::logic_error;
};
// An index or argument outside its allowed range.
struct OutOfRangeError : std::out_of_range {
    using std::out_of_range::out_of_range;
};
// A value of one type read as another.
struct InvalidCastError : std::logic_error {
    using std::logic_error::logic_error;
};
// An operation the type does not support (resetting a Routine, ...).
struct NotSupportedError : std::logic_error {
    using std::logic_error::logic_error;
};
// Bad data: the message names the file and where in it (JSON pointer or byte offset).
struct DataError : std::runtime_error {
    DataError(std::string file, std::string where, const std::string& what)
        : std::runtime_error(file + (where.empty() ? "" : " at " + where) + ": " + what),
          file(std::move(file)),
          where(std::move(where)) {}
    std::string file;
    std::string where;
    // A reference to something missing: the loader reports it and goes on without it.
    bool recoverable = false;
};

// A DataError for a reference to a missing object, template or asset.
inline DataError MissingReference(std::string file, std::string where, const std::string& what) {
    DataError e(std::move(file), std::move(where), what);
    e.recoverable = true;
    return e;
}

}  // namespace Engine
