#pragma once
// Stops the current action without a message: validation stops and refused
// rules raise it after they have told the user; the event-loop guard and the
// data sets swallow it, so nothing else is shown.
#include <exception>

namespace platform::db {

class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

} // namespace platform::db
