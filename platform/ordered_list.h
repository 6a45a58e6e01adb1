#pragma once
// An ordered list with one current position shared by every walk over it. The board relies on the
// exact cursor rules:
// - after ListReset there is no current element and ListNext yields the first;
// - a step past the last element yields nothing and leaves the last element current;
// - ListInsert puts a new, zeroed element after the current one (at the front when there is none)
//   and makes it current;
// - ListRemoveCurrent makes the previous element current, or none when the first was removed, so
//   the next step continues with the element that followed the removed one.

#include <cstddef>
#include <vector>

template <typename T>
struct OrderedList {
    std::vector<T> items;
    // Index of the current element; -1 when there is none.
    std::ptrdiff_t current = -1;
    bool operator==(const OrderedList&) const = default;
};

template <typename T>
void ListReset(OrderedList<T>& list) {
    list.current = -1;
}

// The next element, or nullptr at the end (the last element then stays current).
template <typename T>
T* ListNext(OrderedList<T>& list) {
    const auto next = list.current + 1;
    if (next >= static_cast<std::ptrdiff_t>(list.items.size())) return nullptr;
    list.current = next;
    return &list.items[static_cast<std::size_t>(next)];
}

template <typename T>
T& ListInsert(OrderedList<T>& list) {
    const auto at = list.current + 1;
    list.items.insert(list.items.begin() + at, T{});
    list.current = at;
    return list.items[static_cast<std::size_t>(at)];
}

template <typename T>
T& ListInsert(OrderedList<T>& list, const T& value) {
    T& slot = ListInsert(list);
    slot = value;
    return slot;
}

// Removes the current element; does nothing when there is none.
template <typename T>
void ListRemoveCurrent(OrderedList<T>& list) {
    if (list.current < 0 || list.current >= static_cast<std::ptrdiff_t>(list.items.size())) return;
    list.items.erase(list.items.begin() + list.current);
    list.current -= 1;
}

// Makes the element at a 0-based position current; -1 (or any position outside) means none.
template <typename T>
void ListSetCurrent(OrderedList<T>& list, std::ptrdiff_t position) {
    if (position < 0 || position >= static_cast<std::ptrdiff_t>(list.items.size())) {
        list.current = -1;
        return;
    }
    list.current = position;
}

// 0-based position of the current element, -1 when there is none.
template <typename T>
std::ptrdiff_t ListPosition(const OrderedList<T>& list) {
    return list.current;
}

template <typename T>
T* ListCurrent(OrderedList<T>& list) {
    if (list.current < 0) return nullptr;
    return &list.items[static_cast<std::size_t>(list.current)];
}

template <typename T>
std::size_t ListSize(const OrderedList<T>& list) {
    return list.items.size();
}

// Inserts after the last element: walks to the end, then inserts there.
template <typename T>
T& ListAppend(OrderedList<T>& list, const T& value) {
    ListSetCurrent(list, static_cast<std::ptrdiff_t>(list.items.size()) - 1);
    return ListInsert(list, value);
}

template <typename T>
void ListClear(OrderedList<T>& list) {
    list.items.clear();
    list.current = -1;
}
