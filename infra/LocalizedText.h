#pragma once
// Put on a text label: when the label starts, and whenever the language changes, its text becomes the
// localized text of `_id`.

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace tessara {

class LocalizedText : public engine::Component {
public:
    std::string _id;

    // Rewrites the label now.
    void Refresh();

    // Adds a LocalizedText with `id` to the label's object and shows its text at once.
    static LocalizedText* Attach(engine::Text& label, const std::string& id);

protected:
    void Start() override;
};

} // namespace tessara
