/*
 * Keeps components sorted by their object's order, then their own, so binary search finds them.
 * The list may change during a walk: insertions shift the cursor, removals leave holes, and
 * Compact drops those later.
 */
#include "engine/scene/ComponentList.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
bool Before(std::uint64_t objectA, std::uint64_t a, std::uint64_t objectB, std::uint64_t b) {
    return objectA != objectB ? objectA < objectB : a < b;
}
} // namespace

ComponentList::Item ComponentList::KeyOf(const Component* component) {
    return {component->gameObject().order_, component->order_, const_cast<Component*>(component)};
}

std::vector<ComponentList::Item>::iterator ComponentList::Find(const Component* component) {
    Item key = KeyOf(component);
    auto it = std::lower_bound(items_.begin(), items_.end(), key, [](const Item& x, const Item& y) {
        return Before(x.objectOrder, x.order, y.objectOrder, y.order);
    });
    return it != items_.end() && it->objectOrder == key.objectOrder && it->order == key.order ? it
                                                                                              : items_.end();
}

// With the cursor at 3, an insert at 3 pushes the current component to 4 and the cursor follows;
// an insert at 4 is still ahead and will be reached.
void ComponentList::Insert(Component* component) {
    Item key = KeyOf(component);
    auto it = std::upper_bound(items_.begin(), items_.end(), key, [](const Item& x, const Item& y) {
        return Before(x.objectOrder, x.order, y.objectOrder, y.order);
    });
    std::size_t at = static_cast<std::size_t>(it - items_.begin());
    items_.insert(it, key);
    // Landing at or before the walk's position: the walk goes on after the component it is at.
    if (walks_ > 0 && at <= cursor_) ++cursor_;
}

void ComponentList::Remove(const Component* component) {
    auto it = Find(component);
    if (it == items_.end() || !it->component) return;
    if (walks_ > 0) {
        // The emptied entry keeps its keys, so positions stay put and the order remains
        // searchable.
        it->component = nullptr;
        holes_ = true;
    } else {
        items_.erase(it);
    }
}

// Compares pointers over the whole list, so the component itself is never dereferenced.
bool ComponentList::Contains(const Component* component) const {
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.component == component; });
}

// Erasing shifts positions, which would upset the cursor of a walk in progress.
void ComponentList::Compact() {
    if (!holes_) return;
    std::erase_if(items_, [](const Item& i) { return i.component == nullptr; });
    holes_ = false;
}

} // namespace engine
