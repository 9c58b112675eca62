/*
 * Tests each link the service delivers against the configured partner address and turns a match
 * into a message for whoever grants the reward.
 */
#include "monetisation/DynamicLinksManager.h"

#include "monetisation/SorvantoLinks.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "services/DynamicLinks.h"

#include "engine/platform/Log.h"

namespace tessara {

std::string DynamicLinksManager::SorvantoDeepLink() {
    return SorvantoLinks::Get().deepLink;
}

bool DynamicLinksManager::IsSorvantoLink(const std::string& url) {
    const std::string link = SorvantoDeepLink();
    // An empty address would be a prefix of every link, so it matches none.
    if (link.empty() || url.rfind(link, 0) != 0) return false;
    if (url.size() == link.size()) return true;
    // The prefix must end at a boundary: for an address ending in "/app", "/app?a=1" matches and
    // "/apple" does not.
    const char next = url[link.size()];
    return next == '?' || next == '/' || next == '#';
}

void DynamicLinksManager::OnDynamicLink(const std::string& url) {
    if (!IsSorvantoLink(url)) {
        engine::Log::Info("Dynamic link ignored: " + url);
        return;
    }
    Events::EventAggregator::Publish(Events::SorvantoLoginRewardMessage{});
}

void DynamicLinksManager::Init() {
    DynamicLinks::Instance().SetReceiver([](const std::string& url) { OnDynamicLink(url); });
}

} // namespace tessara
