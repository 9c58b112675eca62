/*
 * Turns an exception that escaped an event handler into a log entry, naming the component or game
 * object that owned the subscription when the caller still has a live one.
 */
#include "engine/scene/Event.h"

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace engine {

namespace detail {

void ReportHandlerException(std::exception_ptr error, const Object* owner) {
    std::string where = "at event handler";
    if (owner) {
        if (const auto* component = dynamic_cast<const Component*>(owner))
            where = "at " + component->TypeName() + " event handler (" + component->gameObject().name + ")";
        else if (const auto* object = dynamic_cast<const GameObject*>(owner))
            where = "at event handler of " + object->name;
    }
    // Rethrowing is how the message inside an exception_ptr is reached; a thrown value not derived
    // from std::exception has no what().
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), where);
    } catch (...) {
        Log::Exception("unknown exception", where);
    }
}

} // namespace detail

} // namespace engine
