#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// A vector of reference-counted objects that retains each element it holds.
template <class T>
class RefVector {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T*> items) {
        for (T* item : items) {
            pushBack(item);
        }
    }
    RefVector(const RefVector& other) : m_items(other.m_items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            m_items = std::move(other.m_items);
            other.m_items.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    // Appends and retains an element; null is ignored.
    void pushBack(T* item) {
        if (item == nullptr) {
            return;
        }
        item->retain();
        m_items.push_back(item);
    }
    // Inserts and retains an element before the index; null is ignored.
    void insert(std::size_t index, T* item) {
        if (item == nullptr) {
            return;
        }
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
    }
    // Removes and releases the element at the index.
    void erase(std::size_t index) {
        if (index >= m_items.size()) {
            return;
        }
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Removes and releases the first occurrence of the element.
    void eraseObject(T* item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it != m_items.end()) {
            erase(static_cast<std::size_t>(it - m_items.begin()));
        }
    }
    // Removes and releases the last element.
    void popBack() {
        if (!m_items.empty()) {
            erase(m_items.size() - 1);
        }
    }
    // Releases every element.
    void clear() {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* item : items) {
            item->release();
        }
    }
    // Exchanges the contents of two vectors.
    void swap(RefVector& other) noexcept { m_items.swap(other.m_items); }

    // The element at the index (no bounds check beyond the standard vector's).
    T* at(std::size_t index) const { return m_items.at(index); }
    T* operator[](std::size_t index) const { return m_items[index]; }
    // The first element, or null.
    T* front() const { return m_items.empty() ? nullptr : m_items.front(); }
    // The last element, or null.
    T* back() const { return m_items.empty() ? nullptr : m_items.back(); }
    // The number of elements.
    std::size_t size() const { return m_items.size(); }
    // Whether there is no element.
    bool empty() const { return m_items.empty(); }
    // Whether the element is held.
    bool contains(const T* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    // The index of the first occurrence, or -1.
    long getIndex(const T* item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    // The raw pointers, in order.
    const std::vector<T*>& items() const { return m_items; }

private:
    void retainAll() {
        for (T* item : m_items) {
            item->retain();
        }
    }

    std::vector<T*> m_items;
};

}  // namespace engine
