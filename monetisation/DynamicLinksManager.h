#pragma once
// Receives the dynamic links that open the game. The partner's link (SorvantoDeepLink) announces a
// player who came from the partner app; any other link is logged and ignored.

#include "infra/Singleton.h"

#include <string>

namespace tessara {

class DynamicLinksManager : public Singleton<DynamicLinksManager> {
public:
    // The partner's dynamic-link address (config/partners.json).
    static std::string SorvantoDeepLink();

    // Publishes SorvantoLoginRewardMessage for the partner's link.
    static void OnDynamicLink(const std::string& url);
    // Whether `url` is the partner's link, with or without a query or a further path.
    static bool IsSorvantoLink(const std::string& url);

protected:
    // Becomes the receiver of the dynamic-links service; a link that started the game arrives now.
    void Init() override;
};

} // namespace tessara
