// A vector that grows at its front as cheaply as at its back: room is kept
// before the first element, so putting k elements in front moves the others
// only now and then (amortized O(k)), while walks and removals run over one
// contiguous block, unlike a deque's many small ones.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <typename T>
class FrontGrowingVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    size_t size() const { return mItems.size() - mFirst; }
    bool empty() const { return size() == 0; }
    T& operator[](size_t i) { return mItems[mFirst + i]; }
    const T& operator[](size_t i) const { return mItems[mFirst + i]; }
    T& front() { return mItems[mFirst]; }
    iterator begin() { return mItems.begin() + static_cast<std::ptrdiff_t>(mFirst); }
    iterator end() { return mItems.end(); }
    const_iterator begin() const { return mItems.begin() + static_cast<std::ptrdiff_t>(mFirst); }
    const_iterator end() const { return mItems.end(); }

    // Frees the storage too.
    void clear()
    {
        std::vector<T>().swap(mItems);
        mFirst = 0;
    }
    iterator insert(iterator at, T item) { return mItems.insert(at, std::move(item)); }
    void push_back(T item) { mItems.push_back(std::move(item)); }
    iterator erase(iterator from, iterator to) { return mItems.erase(from, to); }

    // Puts the items, in their order, before the first element.
    void InsertFront(std::vector<T>&& items)
    {
        size_t count = items.size();
        if (count > mFirst) {
            // Room for half as many again as there are, so that the
            // elements move only each time the list has grown by half.
            size_t room = count + size() / 2;
            std::vector<T> grown(room + size());
            std::move(begin(), end(), grown.begin() + static_cast<std::ptrdiff_t>(room));
            mItems = std::move(grown);
            mFirst = room;
        }
        mFirst -= count;
        std::move(items.begin(), items.end(), begin());
    }

private:
    std::vector<T> mItems;  // [0, mFirst) is free room of default-made elements
    size_t mFirst = 0;
};
