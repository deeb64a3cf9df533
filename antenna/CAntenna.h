// CAntenna: the component's NyAntenna, one object per live antenna number.
// Only the antenna cache creates it (FindOrCreateAntenna), from an
// AntennaRecord that the library delivered, and takes the first reference at
// once. Every holder gives its reference back with Release; the last release
// takes the object out of the cache and destroys it, grid and all.
//
// `record` never changes after construction; every library call about this
// antenna passes its address. `grid`, `lookup` and `tableName` belong to the
// phase-centre model: (tableName, grid) is the table for which the grid was
// last decided and the grid loaded for it (null when none); `lookup` holds
// the loaded grid's look-up numbers and is read only while grid is not null.
//
// A release on an object whose count is already 0 is refused (returns 0,
// destroys nothing). Only refCount is changed atomically; the host calls from
// one thread at a time.
#ifndef ANTFAC_ANTENNA_CANTENNA_H
#define ANTFAC_ANTENNA_CANTENNA_H

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "antenna/VariationGrid.h"
#include "antfac/NyAntenna.h"
#include "pcvlib/PcvRecords.h"

class CAntenna final : public NyAntenna {
 public:
  // Inline: a lookup of an antenna that nobody holds creates one.
  explicit CAntenna(const AntennaRecord& source) : record(source) {}
  CAntenna(const CAntenna&) = delete;
  CAntenna& operator=(const CAntenna&) = delete;

  NyUnknown* Query(int interfaceId) override;                                     // 1
  int Release() override;                                                         // 2
  int GetText(int kind, char* buffer, int size) override;                         // 3
  int GetMethodName(int methodId, char* buffer, int size) override;               // 4
  int GetMethodAt(int index, int* methodId, char* buffer, int size) override;     // 5
  int GetMethodId(int selector, int* methodId) override;                          // 6
  int GetMethodCount(int* count) override;                                        // 7
  int ConvertHeight(double* result, double height, int methodId) override;        // 8
  int ConvertMethodHeight(double* result, double height, int methodId) override;  // 9
  int SlantToVertical(double* result, double height, int methodId) override;      // 10
  int GetPhaseCenterCorrection(double elevation, double azimuth, double* correction1,
                               double* correction2) override;                     // 11
  int IsUnknown(bool* result) override;                                           // 12
  int HasVariationGrid(bool* result) override;                                    // 13
  int GetNumberAttribute(int* value) override;                                    // 14
  int HasPhaseVariation(bool* result) override;                                   // 15
  int GetFlagAttribute(bool* result) override;                                    // 16
  virtual ~CAntenna();                                                            // 17

  // Adds one reference atomically; returns the new count. Only the cache
  // calls it. Inline: every lookup takes a reference.
  int AddRef() { return refCount.fetch_add(1) + 1; }

  // True when record.name equals "Unknown Ext", ignoring case.
  bool IsUnknownAntenna() const;

  // The phase-centre model (antenna/PhaseCenterModel.cpp).
  bool EnsureVariationGrid();
  bool IsTableUnchanged();
  // REQUIRES: grid != nullptr.
  void InterpolateVariation(double elevation, double azimuth, double* variation1,
                            double* variation2) const;

 private:
  // The tests read `record` and `refCount` (tests/antenna/CAntennaProbe.h);
  // the antenna itself hands neither out.
  friend struct CAntennaProbe;

  // GetText kind 8 for an antenna other than the unknown one.
  void CutNameSuffix(char* buffer, int size);

  // What a correction reads (grid, tableName, lookup) next to the object's
  // table of operations, in its first 112 bytes; the record after them.
  HeldGrid* grid = nullptr;  // owned
  char tableName[kCurrentTableNameMax + 1] = {};
  std::atomic<int32_t> refCount{0};
  GridLookup lookup;  // grid's look-up (CopyVariationGrid); meaningful while grid is not null
  AntennaRecord record;
};

#endif  // ANTFAC_ANTENNA_CANTENNA_H
