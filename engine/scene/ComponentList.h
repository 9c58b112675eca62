#pragma once
// Components in the order the frame passes visit them: their objects' creation order, then the order
// in which they were added to their object (the order of World::objects() and of each object's
// components). The world keeps one list per frame pass and one per tracked type, so a pass visits only
// the components it concerns. Removing leaves a hole that is closed after the walk, and a component
// added while the list is walked is visited in the same walk only when it sorts after the current one,
// just as a walk over the objects would meet it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    void Insert(Component* component);
    void Remove(const Component* component);
    bool Contains(const Component* component) const;

    // Calls fn(Component&) for every component in the list, in order.
    template <class Fn>
    void ForEach(Fn&& fn) {
        ++walks_;
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_)
            if (Component* c = items_[cursor_].component) fn(*c);
        if (--walks_ == 0) Compact();
    }

    // Entries in order; holes read as null while a walk is under way.
    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i].component; }
    void Clear() { items_.clear(); }

private:
    struct Item {
        std::uint64_t objectOrder;
        std::uint64_t order;
        Component* component;
    };
    static Item KeyOf(const Component* component);
    std::vector<Item>::iterator Find(const Component* component);
    void Compact();

    std::vector<Item> items_;
    std::size_t cursor_ = 0;
    int walks_ = 0;
    bool holes_ = false;
};

} // namespace engine
