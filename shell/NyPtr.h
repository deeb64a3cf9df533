// NyPtr<T>: holds one host interface, asked for from a source interface on
// construction and released by the destructor. Used as a local object. No
// reference is taken on the source.
#ifndef ANTFAC_SHELL_NYPTR_H
#define ANTFAC_SHELL_NYPTR_H

#include "antfac/NyUnknown.h"

template <typename T>
class NyPtr {
 public:
  // Sets `source`, then asks it for T's interface.
  explicit NyPtr(NyUnknown* from) : iface(nullptr), source(from) {
    iface = static_cast<T*>(source->Query(T::kInterfaceId));
  }
  NyPtr(const NyPtr&) = delete;
  NyPtr& operator=(const NyPtr&) = delete;

  // 1: asks `source` for the interface again; `iface` stays as it is. The
  // caller releases the result.
  virtual T* Requery() { return static_cast<T*>(source->Query(T::kInterfaceId)); }
  // 2: releases the held interface, if any.
  virtual ~NyPtr() {
    if (iface != nullptr) iface->Release();
  }

  T* Get() const { return iface; }

 private:
  T* iface;
  NyUnknown* source;
};

#endif  // ANTFAC_SHELL_NYPTR_H
