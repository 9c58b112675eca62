/*
 * Builds and checks store addresses, and turns them into web page addresses before the platform
 * opens them.
 */
#include "services/StoreAddress.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Resources.h"

#include <cctype>

namespace tessara {

namespace {
constexpr const char* storePrefix = "market://details?id=";
}

bool IsPackageId(const std::string& id) {
    // The cast matters because isalpha is undefined for negative char values, which non-ASCII
    // bytes can be.
    if (id.empty() || !std::isalpha(static_cast<unsigned char>(id[0]))) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}

std::string StoreAddressOf(const std::string& packageId) {
    return storePrefix + packageId;
}

std::string DesktopAddress(const std::string& address, const std::string& webPagePattern) {
    const std::string prefix = storePrefix;
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    if (webPagePattern.empty() || address.rfind(prefix, 0) != 0) return address;
    const std::string id = address.substr(prefix.size());
    const std::size_t slot = webPagePattern.find("{id}");
    // An id with anything appended, such as "com.a&x=1", fails here and the address stays
    // unchanged.
    if (!IsPackageId(id) || slot == std::string::npos) return address;
    std::string page = webPagePattern;
    // 4 is the length of "{id}"; only its first occurrence is replaced.
    page.replace(slot, 4, id);
    return page;
}

bool OpenStoreAddress(const std::string& address) {
    engine::Engine& engine = engine::Engine::Instance();
    std::string pattern;
    // If the catalogue or its "webPage" string is absent, the pattern stays empty and
    // DesktopAddress returns the address untouched.
    if (std::optional<nlohmann::ordered_json> json = engine.resources().LoadConfigJson("store"))
        if (json->is_object() && json->contains("webPage") && (*json)["webPage"].is_string())
            pattern = (*json)["webPage"].get<std::string>();
    return engine.platform().OpenUrl(DesktopAddress(address, pattern));
}

} // namespace tessara
