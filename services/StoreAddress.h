#pragma once
// Store addresses ("market://details?id=<package id>") have no handler on a desktop; they open as the
// store's web page instead. The web page's address is configuration: a pattern in which "{id}" stands
// for the package id.

#include <string>

namespace tessara {

// A package id as stores accept it: letters, digits, '.' and '_', starting with a letter.
bool IsPackageId(const std::string& id);
// The store address of a package.
std::string StoreAddressOf(const std::string& packageId);
// The web page for a store address with a valid package id, by `webPagePattern`; any other address
// as it is (an empty pattern keeps store addresses as they are too).
std::string DesktopAddress(const std::string& address, const std::string& webPagePattern);
// Opens the address with the platform's opener, a store address as the web page of the store
// catalogue's "webPage" pattern (config/store.json). Answers whether the opener took it.
bool OpenStoreAddress(const std::string& address);

} // namespace tessara
