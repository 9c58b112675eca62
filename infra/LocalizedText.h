#pragma once
// Put on a text label: when the label starts, and whenever the language changes, its text becomes the
// localized text of `_id`.

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace tessara {

class LocalizedText : public engine::Component {
public:
    std::string _id;
    // When set, the label shows what this gives instead of the row's text: a text built from rows of
    // the table and values (such as "Seed {0}"), rebuilt on every language change. `_id` names its
    // main row.
    std::function<std::string()> compose;

    // Rewrites the label now.
    void Refresh();

    // Adds a LocalizedText with `id` to the label's object and shows its text at once.
    static LocalizedText* Attach(engine::Text& label, const std::string& id);
    // The same with a composed text (the label's LocalizedText is reused when it has one).
    static LocalizedText* AttachComposed(engine::Text& label, const std::string& id,
                                         std::function<std::string()> compose);

protected:
    void Start() override;
};

} // namespace tessara
