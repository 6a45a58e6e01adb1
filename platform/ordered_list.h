#pragma once
// An ordered list with one current position shared by every walk over it. The board relies on the
// exact cursor rules:
// - after ListReset there is no current element and ListNext yields the first;
// - a step past the last element yields nothing and leaves the last element current;
// - ListInsert puts a new, zeroed element after the current one (at the front when there is none)
//   and makes it current;
// - ListRemoveCurrent makes the previous element current, or none when the first was removed, so
//   the next step continues with the element that followed the removed one.
//
// Every change to the elements gives the list a version no elements have had before, anywhere in
// the program: two lists, or one list at two moments, with the same version hold the same
// elements. So a frame tells an unchanged board from a changed one without a copy of it. The
// elements can only be changed through the operations below, and each of them takes the new
// version itself; walks and cursor moves keep it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

inline std::uint64_t NewListVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

template <typename T>
class OrderedList {
   public:
    OrderedList() = default;
    // A copy holds the same elements, so it keeps the version.
    OrderedList(const OrderedList&) = default;
    OrderedList& operator=(const OrderedList&) = default;
    // What is moved from is left with other elements than the version says.
    OrderedList(OrderedList&& other) noexcept
        : items_(std::move(other.items_)), current_(other.current_), version_(other.version_) {
        other.items_.clear();
        other.version_ = NewListVersion();
    }
    OrderedList& operator=(OrderedList&& other) noexcept {
        if (this == &other) return *this;
        items_ = std::move(other.items_);
        current_ = other.current_;
        version_ = other.version_;
        other.items_.clear();
        other.version_ = NewListVersion();
        return *this;
    }

    const std::vector<T>& Items() const { return items_; }
    // The elements to change; the list takes a new version.
    std::vector<T>& EditItems() {
        version_ = NewListVersion();
        return items_;
    }
    std::uint64_t Version() const { return version_; }

    // Index of the current element; -1 when there is none.
    std::ptrdiff_t Current() const { return current_; }
    void SetCurrent(std::ptrdiff_t at) { current_ = at; }

    bool operator==(const OrderedList& other) const {
        return current_ == other.current_ && (version_ == other.version_ || items_ == other.items_);
    }

   private:
    std::vector<T> items_;
    std::ptrdiff_t current_ = -1;
    std::uint64_t version_ = NewListVersion();
};

template <typename T>
const std::vector<T>& ListItems(const OrderedList<T>& list) {
    return list.Items();
}

template <typename T>
std::vector<T>& ListEditItems(OrderedList<T>& list) {
    return list.EditItems();
}

template <typename T>
void ListReset(OrderedList<T>& list) {
    list.SetCurrent(-1);
}

// The next element, or nullptr at the end (the last element then stays current).
template <typename T>
const T* ListNext(OrderedList<T>& list) {
    const auto next = list.Current() + 1;
    if (next >= static_cast<std::ptrdiff_t>(list.Items().size())) return nullptr;
    list.SetCurrent(next);
    return &list.Items()[static_cast<std::size_t>(next)];
}

template <typename T>
const T& ListInsert(OrderedList<T>& list, const T& value = T{}) {
    const auto at = list.Current() + 1;
    std::vector<T>& items = list.EditItems();
    items.insert(items.begin() + at, value);
    list.SetCurrent(at);
    return items[static_cast<std::size_t>(at)];
}

// Removes the current element; does nothing when there is none.
template <typename T>
void ListRemoveCurrent(OrderedList<T>& list) {
    const auto at = list.Current();
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(list.Items().size())) return;
    std::vector<T>& items = list.EditItems();
    items.erase(items.begin() + at);
    list.SetCurrent(at - 1);
}

// Makes the element at a 0-based position current; -1 (or any position outside) means none.
template <typename T>
void ListSetCurrent(OrderedList<T>& list, std::ptrdiff_t position) {
    const bool inside =
        position >= 0 && position < static_cast<std::ptrdiff_t>(list.Items().size());
    list.SetCurrent(inside ? position : -1);
}

// 0-based position of the current element, -1 when there is none.
template <typename T>
std::ptrdiff_t ListPosition(const OrderedList<T>& list) {
    return list.Current();
}

template <typename T>
const T* ListCurrent(const OrderedList<T>& list) {
    if (list.Current() < 0) return nullptr;
    return &list.Items()[static_cast<std::size_t>(list.Current())];
}

// The current element to change, nullptr when there is none; the list takes a new version.
template <typename T>
T* ListEditCurrent(OrderedList<T>& list) {
    if (list.Current() < 0) return nullptr;
    return &list.EditItems()[static_cast<std::size_t>(list.Current())];
}

template <typename T>
std::size_t ListSize(const OrderedList<T>& list) {
    return list.Items().size();
}

// Inserts after the last element: walks to the end, then inserts there.
template <typename T>
const T& ListAppend(OrderedList<T>& list, const T& value) {
    ListSetCurrent(list, static_cast<std::ptrdiff_t>(list.Items().size()) - 1);
    return ListInsert(list, value);
}

template <typename T>
void ListClear(OrderedList<T>& list) {
    list.EditItems().clear();
    list.SetCurrent(-1);
}
