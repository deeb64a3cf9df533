// NyUnknown: the two operations with which every interface of the host and of
// the antenna component begins, in this order:
//   1. Query(id): the object's interface with that id, or null. The caller
//      releases what it receives.
//   2. Release(): gives the caller's hold on the object back. What that means
//      depends on the object (an antenna drops one reference, an iterator is
//      destroyed, the factory does nothing).
//
// Interfaces are tables of virtual operations whose order is a binary
// contract with the host: operations are only ever appended. None of them
// has a virtual destructor in its table; objects are ended through Release.
#ifndef ANTFAC_NYUNKNOWN_H
#define ANTFAC_NYUNKNOWN_H

// Interface ids that the host fixes. Explicit values: they cross the boundary.
enum NyInterfaceId : int {
  kNyRegistrarId = 102,      // root query: the registrar
  kNyAntennaFactoryId = 147,  // registration id of the antenna factory
  kNySystemId = 385,         // root query: the settings interface
};

class NyUnknown {
 public:
  virtual NyUnknown* Query(int interfaceId) = 0;  // 1
  virtual int Release() = 0;                      // 2

 protected:
  ~NyUnknown() = default;
};

#endif  // ANTFAC_NYUNKNOWN_H
