#include "ui/StyleUnlockVideo.h"

#include "monetisation/AdsManager.h"
#include "ui/StyleChangePopup.h"

#include <memory>

namespace tessara {

void StyleUnlockVideo::Install() {
    StyleChangePopup::SetRewardedVideo([](const std::string& placement, std::function<void(bool)> done) {
        AdsManager* ads = AdsManager::Instance();
        if (!ads) {
            done(false);
            return;
        }
        // The picker hears of a reward once, however often the network repeats it. A video closed
        // early never answers: the picker changes nothing then either way.
        auto answered = std::make_shared<bool>(false);
        ads->ShowRewarded(
            [answered, done] {
                if (*answered) return;
                *answered = true;
                done(true);
            },
            {placement});
    });
}

} // namespace tessara
