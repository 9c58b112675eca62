#pragma once
// Placeholder: the persistent data folder.
#include <string>
namespace engine {
class DataFolder {
public:
    explicit DataFolder(std::string root) : root_(std::move(root)) {}
    std::string PathOf(const std::string& name) const { return root_ + "/" + name; }

private:
    std::string root_;
};
} // namespace engine
