// Growable array of plain elements, the list type under every framework and GUI list.
// Elements are moved bytewise by reallocation: no constructor or destructor of an element
// ever runs, so only plain records, numbers and pointers may be stored. An array of owned
// pointers is emptied by its owner, who deletes the objects first.
#pragma once

#include <cstdlib>
#include <cstring>

#include <windows.h>

template <typename T>
class CGrowArray {
public:
  CGrowArray() = default;
  ~CGrowArray() { RemoveAll(); }
  CGrowArray(const CGrowArray&) = delete;
  CGrowArray& operator=(const CGrowArray&) = delete;

  // Makes room for size elements without changing the count; the storage never shrinks
  // except to nothing for size 0. E_INVALIDARG for a negative size, E_OUTOFMEMORY with the
  // array unchanged when the storage cannot grow.
  HRESULT SetSize(int size) {
    if (size < 0) return E_INVALIDARG;
    if (size == 0) {
      RemoveAll();
      return S_OK;
    }
    if (m_data != nullptr && size <= m_capacity) return S_OK;
    int capacity = m_capacity == 0 ? 16 : m_capacity * 2;
    if (size > capacity) capacity = size;
    void* grown = std::realloc(static_cast<void*>(m_data), sizeof(T) * static_cast<size_t>(capacity));
    if (grown == nullptr) return E_OUTOFMEMORY;
    m_data = static_cast<T*>(grown);
    m_capacity = capacity;
    return S_OK;
  }

  // Appends a copy; a failed growth is returned with the array unchanged.
  HRESULT Add(const T& element) {
    // Copied first: the element may live in this array's own storage, which growing moves.
    unsigned char copy[sizeof(T)];
    std::memcpy(copy, static_cast<const void*>(&element), sizeof(T));
    HRESULT hr = SetSize(m_count + 1);
    if (FAILED(hr)) return hr;
    std::memcpy(static_cast<void*>(&m_data[m_count]), copy, sizeof(T));
    m_count++;
    return S_OK;
  }

  int IndexOf(const T& element) const {
    for (int i = 0; i < m_count; i++) {
      if (m_data[i] == element) return i;
    }
    return -1;
  }

  bool Contains(const T& element) const { return IndexOf(element) != -1; }

  // Indexes outside 0..count-1 change nothing.
  void Remove(int index) {
    if (index < 0 || index >= m_count) return;
    std::memmove(static_cast<void*>(&m_data[index]), &m_data[index + 1],
                 sizeof(T) * static_cast<size_t>(m_count - index - 1));
    m_count--;
  }

  void RemoveAll() {
    std::free(static_cast<void*>(m_data));
    m_data = nullptr;
    m_count = 0;
    m_capacity = 0;
  }

  int GetSize() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  T& GetAt(int index) { return m_data[index]; }
  const T& GetAt(int index) const { return m_data[index]; }
  T& operator[](int index) { return m_data[index]; }
  const T& operator[](int index) const { return m_data[index]; }
  T* GetData() { return m_data; }
  const T* GetData() const { return m_data; }

private:
  T* m_data = nullptr;
  int m_count = 0;
  int m_capacity = 0;
};
