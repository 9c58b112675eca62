#pragma once
// Placeholder: data assets and templates.
#include <string>
namespace engine {
class Resources {
public:
    explicit Resources(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

private:
    std::string root_;
};
} // namespace engine
