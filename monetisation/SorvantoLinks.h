#pragma once
// Where the partner promotions lead: the partner app's package id and deep-link address and the
// package ids of the studio's other games, from config/partners.json. Read once per running engine;
// an unusable file is logged and leaves every address empty, so the buttons open nothing.

#include <array>
#include <string>

namespace tessara {

struct SorvantoLinks {
    static constexpr const char* configName = "partners";

    std::string partnerPackageId;
    // The partner's dynamic link (DynamicLinksManager::SorvantoDeepLink).
    std::string deepLink;
    // The package ids of the studio's other games, in the order of the more-games buttons.
    std::array<std::string, 3> otherGames;

    static const SorvantoLinks& Get();
    // Reads the configuration text; false with `error` naming the fault when it is not usable.
    static bool Parse(const std::string& text, SorvantoLinks& links, std::string& error);
};

} // namespace tessara
