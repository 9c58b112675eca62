#pragma once

#include <stdexcept>
#include <string>

// A request the server refuses: the HTTP status and a message that says what was wrong.
class RequestError : public std::runtime_error {
public:
    RequestError(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};
