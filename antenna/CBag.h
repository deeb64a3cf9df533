// CBag<T>: an ordered sequence of pointers behind a small virtual interface,
// kept in a std::deque. The bag owns the pointer values only: no operation
// releases, deletes or otherwise touches what an element points to. Whoever
// puts a pointer in a bag keeps the duty of releasing its target.
//
// Index i is the distance from the front. Access by index, appending and
// removal at either end cost constant (amortised) time.
//
// The order of the virtual operations is fixed: append only.
// REQUIRES (the bag does not check): 0 <= index < count for ElementAt and
// GetAt; count >= 1 for RemoveTail and RemoveHead; count >= 0 for SetSize.
// Not thread-safe.
#ifndef ANTFAC_ANTENNA_CBAG_H
#define ANTFAC_ANTENNA_CBAG_H

#include <cstddef>
#include <deque>

template <typename T>
class CBag {
 public:
  CBag() = default;
  CBag(const CBag&) = delete;
  CBag& operator=(const CBag&) = delete;

  virtual ~CBag() = default;                                      // 1
  virtual int GetCount() const { return static_cast<int>(items.size()); }  // 2
  virtual void RemoveAll() { items.clear(); }                     // 3
  // Appends `item`; returns its index.
  virtual int Add(const T& item) {                                 // 4
    items.push_back(item);
    return static_cast<int>(items.size()) - 1;
  }
  virtual T& ElementAt(int index) { return items[static_cast<std::size_t>(index)]; }  // 5
  virtual T& GetAt(int index) { return items[static_cast<std::size_t>(index)]; }      // 6
  virtual int GetSize() const { return GetCount(); }             // 7
  virtual void RemoveTail() { items.pop_back(); }                // 8
  virtual void RemoveHead() { items.pop_front(); }               // 9
  // Makes the bag hold exactly `count` elements: appends copies of `fill`,
  // or removes elements from the back. Elements below `count` keep their
  // places and values.
  virtual void SetSize(int count, T fill) { items.resize(static_cast<std::size_t>(count), fill); }  // 10

 private:
  std::deque<T> items;
};

#endif  // ANTFAC_ANTENNA_CBAG_H
