// NyAntenna: one antenna of the antenna database, shared and reference
// counted. Every antenna the factory or an iterator hands out is the one live
// object for its antenna number; the holder of a reference gives it back with
// Release, and the last release destroys the object.
//
// The order of the operations is a binary contract with the host: append
// only. Status results: 0 success, -1 failure, -2 a kind or selector out of
// range. A bool output is one byte, 1 true, 0 false. Text buffers are filled
// with a bounded copy (at most size - 1 bytes and a NUL, never splitting a
// double-byte character). Angles are radians, heights are in the host's unit,
// corrections are metres.
//
// Measurement-method ids: 0..9 a method of the antenna; -1 the antenna's
// default method; 255 the phase-centre entry, first in every method list.
//
// Called from one thread at a time; only the reference count is atomic.
#ifndef ANTFAC_NYANTENNA_H
#define ANTFAC_NYANTENNA_H

#include "antfac/NyUnknown.h"

// Text kinds of GetText.
enum NyTextKind : int {
  kTextName = 0,          // database name
  kTextLongName = 1,      // second name
  kTextManufacturer = 2,
  kTextDisplayName = 3,
  kTextShortCode = 4,
  kTextCalibration = 5,
  kTextRemark = 6,
  kTextSuffix = 7,        // name suffix (IGS radome code)
  kTextLongNameBare = 8,  // second name without its suffix
};

// Selectors of GetMethodId.
enum NyMethodSelector : int {
  kSelectDefaultMethod = 0,
  kSelectPhaseCenterMethod = 1,  // the method whose offset the phase centre uses
  kSelectPhaseCenterEntry = 2,   // always 255
};

enum : int { kPhaseCenterMethodId = 255, kDefaultMethodId = -1 };

class NyAntenna : public NyUnknown {
 public:
  // 1 Query: always null. 2 Release: the count left, 0 when destroyed.
  virtual int GetText(int kind, char* buffer, int size) = 0;                           // 3
  virtual int GetMethodName(int methodId, char* buffer, int size) = 0;                 // 4
  virtual int GetMethodAt(int index, int* methodId, char* buffer, int size) = 0;       // 5
  virtual int GetMethodId(int selector, int* methodId) = 0;                            // 6
  virtual int GetMethodCount(int* count) = 0;                                          // 7
  virtual int ConvertHeight(double* result, double height, int methodId) = 0;          // 8
  virtual int ConvertMethodHeight(double* result, double height, int methodId) = 0;    // 9
  virtual int SlantToVertical(double* result, double height, int methodId) = 0;        // 10
  // Corrections of both frequencies in metres for a direction of arrival
  // (elevation, azimuth clockwise from north, radians). -1: no grid.
  virtual int GetPhaseCenterCorrection(double elevation, double azimuth, double* correction1,
                                       double* correction2) = 0;                       // 11
  virtual int IsUnknown(bool* result) = 0;                                             // 12
  virtual int HasVariationGrid(bool* result) = 0;                                      // 13
  virtual int GetNumberAttribute(int* value) = 0;                                      // 14
  virtual int HasPhaseVariation(bool* result) = 0;                                     // 15
  virtual int GetFlagAttribute(bool* result) = 0;                                      // 16

 protected:
  ~NyAntenna() = default;
};

#endif  // ANTFAC_NYANTENNA_H
