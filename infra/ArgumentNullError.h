#pragma once
// Raised by the message bus when a required argument is empty (a null subscriber, message or marshal).
// what() names the argument so the caller sees at once which one was missing.

#include <stdexcept>
#include <string>

namespace tessara::Events {

class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& parameterName)
        : std::invalid_argument("Value cannot be null (argument \"" + parameterName + "\")."),
          parameterName_(parameterName) {}

    // The name of the empty argument: "subscriber", "message" or "marshal".
    const std::string& ParameterName() const { return parameterName_; }

private:
    std::string parameterName_;
};

} // namespace tessara::Events
