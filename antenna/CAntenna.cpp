#include "antenna/CAntenna.h"

#include <cmath>
#include <cstring>

#include "antenna/AntennaCache.h"
#include "antenna/PhaseCenterTitle.h"
#include "antenna/UnknownAntenna.h"
#include "antenna/VariationGrid.h"
#include "binding/PcvOperations.h"
#include "binding/RecordField.h"
#include "platform/CodePage.h"

namespace {

// The manufacturer text of the unknown external antenna.
constexpr char kUnknownAntennaMaker[] = "Quellon";

// Scratch size for the kind-7 suffix read while cutting the second name.
constexpr int kSuffixScratchSize = 20;

// The method list serves indices 0 (phase-centre entry) to kMethodListSize.
constexpr int kLastMethodIndex = kMethodListSize;

using pcvlib::FieldText;

bool IsLibraryMethod(int methodId) { return methodId >= 0 && methodId <= 9; }

// Ids the height operations accept: -1 (the default method), 0..9 and 255.
bool IsHeightMethodId(int methodId) {
  return methodId == kDefaultMethodId || IsLibraryMethod(methodId) ||
         methodId == kPhaseCenterMethodId;
}

// The library method an accepted id stands for: -1 is the record's default
// method, used without a further check.
int LibraryMethodId(const AntennaRecord& record, int methodId) {
  return methodId == kDefaultMethodId ? record.defaultMethod : methodId;
}

// Reads a text attribute into `buffer` with the bounded copy. The scratch
// buffer holds the largest attribute (260 bytes) and one more zero byte, so
// the text stays terminated even when the library fills its whole width.
// False when the read fails.
bool ReadTextAttribute(const AntennaRecord& record, int id, char* buffer, int size) {
  char value[kAttrRemarkSize + 1] = {};
  if (pcvlib::CallPcvGetAttribute(&record, id, value) != 0) return false;
  platform::BoundedCopy(buffer, value, size);
  return true;
}

// Reads a 16-bit integer attribute, widened. False when the read fails.
bool ReadIntegerAttribute(const AntennaRecord& record, int id, int* value) {
  int16_t raw = 0;
  if (pcvlib::CallPcvGetAttribute(&record, id, &raw) != 0) return false;
  *value = raw;
  return true;
}

}  // namespace

CAntenna::~CAntenna() {
  // Most antennas never load a grid: no call for them.
  if (grid != nullptr) DiscardGrid(&grid);
}

NyUnknown* CAntenna::Query(int) { return nullptr; }

int CAntenna::Release() {
  const int32_t left = refCount.fetch_sub(1) - 1;
  if (left > 0) return left;
  if (left < 0) {
    // A release beyond the references held, on an object whose count is
    // already 0 (only possible before its first AddRef): refused. The count
    // stays 0 and the object is neither taken out of the cache nor destroyed
    // a second time. A surplus release while others still hold references
    // cannot be told from a legitimate one; it ends the object early.
    refCount.fetch_add(1);
    return 0;
  }
  RemoveAntenna(record.number);
  delete this;
  return 0;
}

bool CAntenna::IsUnknownAntenna() const {
  return platform::CompareNoCase(FieldText<kAntennaNameSize>(record.name).Text(),
                                 kUnknownAntennaName) == 0;
}

int CAntenna::GetText(int kind, char* buffer, int size) {
  if (size > 0) buffer[0] = '\0';
  if (kind < kTextName || kind > kTextLongNameBare) return -2;
  // A buffer of no bytes can hold no text; nothing is read or written.
  if (size <= 0) return -1;

  const bool unknown = IsUnknownAntenna();
  switch (kind) {
    case kTextName:
      platform::BoundedCopy(buffer, FieldText<kAntennaNameSize>(record.name).Text(), size);
      break;
    case kTextLongName:
      platform::BoundedCopy(
          buffer, unknown ? kUnknownAntennaLongName : FieldText<kAntennaLongNameSize>(record.longName).Text(),
          size);
      break;
    case kTextManufacturer:
      if (unknown) {
        platform::BoundedCopy(buffer, kUnknownAntennaMaker, size);
      } else if (!ReadTextAttribute(record, kAttrManufacturer, buffer, size)) {
        return -1;
      }
      break;
    case kTextDisplayName:
      if (unknown) {
        platform::BoundedCopy(buffer, kUnknownAntennaName, size);
      } else if (!ReadTextAttribute(record, kAttrDisplayName, buffer, size)) {
        return -1;
      }
      break;
    case kTextShortCode:
      if (!ReadTextAttribute(record, kAttrShortCode, buffer, size)) return -1;
      break;
    case kTextCalibration:
      if (!ReadTextAttribute(record, kAttrCalibration, buffer, size)) return -1;
      break;
    case kTextRemark:
      if (!ReadTextAttribute(record, kAttrRemark, buffer, size)) return -1;
      break;
    case kTextSuffix:
      if (!ReadTextAttribute(record, kAttrSuffix, buffer, size)) return -1;
      break;
    case kTextLongNameBare:
      if (unknown) {
        platform::BoundedCopy(buffer, kUnknownAntennaLongName, size);
      } else {
        CutNameSuffix(buffer, size);
      }
      break;
  }
  return buffer[0] != '\0' ? 0 : -1;
}

// The second name without its name suffix: the suffix goes when the name ends
// with it exactly (case-sensitive) and is longer than it, and so do the
// blanks before it.
void CAntenna::CutNameSuffix(char* buffer, int size) {
  platform::BoundedCopy(buffer, FieldText<kAntennaLongNameSize>(record.longName).Text(), size);
  char suffix[kSuffixScratchSize];
  if (GetText(kTextSuffix, suffix, kSuffixScratchSize) != 0) return;
  const int length = static_cast<int>(std::strlen(buffer));
  const int cut = length - static_cast<int>(std::strlen(suffix));
  if (cut <= 0) return;
  if (std::strcmp(buffer + cut, suffix) != 0) return;
  int end = cut;
  while (end > 0 && buffer[end - 1] == ' ') --end;
  buffer[end] = '\0';
}

int CAntenna::GetMethodName(int methodId, char* buffer, int size) {
  int count = 0;
  if (GetMethodCount(&count) != 0) return -1;
  for (int index = 0; index < count; ++index) {
    int id = 0;
    if (GetMethodAt(index, &id, buffer, size) != 0) return -1;
    if (id == methodId) return 0;
  }
  if (size > 0) buffer[0] = '\0';
  return -1;
}

int CAntenna::GetMethodAt(int index, int* methodId, char* buffer, int size) {
  if (index < 0 || index > kLastMethodIndex) return -1;
  if (index == 0) {
    platform::BoundedCopy(buffer, PhaseCenterTitle, size);
    *methodId = kPhaseCenterMethodId;
    return 0;
  }
  // No comparison with the count: an index past the list's end hands the
  // library whatever that entry holds, and its answer decides.
  const int32_t entry = record.methods[index - 1];
  MeasurementMethodRecord method;
  if (pcvlib::CallPcvGetMethod(&record, static_cast<int16_t>(entry), &method) != 0) return -1;
  platform::BoundedCopy(buffer, FieldText<kMethodTitleSize>(method.title).Text(), size);
  *methodId = entry;
  return 0;
}

int CAntenna::GetMethodId(int selector, int* methodId) {
  if (IsUnknownAntenna()) {
    *methodId = 0;
    return 0;
  }
  switch (selector) {
    case kSelectDefaultMethod:
      *methodId = record.defaultMethod < 0 ? 0 : record.defaultMethod;
      return 0;
    case kSelectPhaseCenterMethod:
      return ReadIntegerAttribute(record, kAttrPhaseCenterMethod, methodId) ? 0 : -1;
    case kSelectPhaseCenterEntry:
      *methodId = kPhaseCenterMethodId;
      return 0;
    default:
      return -2;
  }
}

// The count is 1 (the phase-centre entry) plus the leading entries of the
// list that lie in 0..9. A list whose ten entries all lie in 0..9 has no end
// marker; it counts as a full list of 11, which matches the indices that
// GetMethodAt serves, and the scan never reads past the tenth entry.
int CAntenna::GetMethodCount(int* count) {
  int methods = 0;
  while (methods < kMethodListSize && IsLibraryMethod(record.methods[methods])) ++methods;
  *count = 1 + methods;
  return 0;
}

int CAntenna::ConvertHeight(double* result, double height, int methodId) {
  if (!IsHeightMethodId(methodId)) return -1;
  if (methodId == kPhaseCenterMethodId) {
    *result = height;
    return 0;
  }
  const int id = LibraryMethodId(record, methodId);
  double converted = 0.0;
  if (pcvlib::CallPcvConvertHeight(height, &converted, &record, id) != 0) return -1;
  *result = converted;
  return 0;
}

int CAntenna::ConvertMethodHeight(double* result, double height, int methodId) {
  if (!IsHeightMethodId(methodId)) return -1;
  if (methodId == kPhaseCenterMethodId) {
    *result = height;
    return 0;
  }
  const int id = LibraryMethodId(record, methodId);
  MeasurementMethodRecord method;
  if (pcvlib::CallPcvGetMethod(&record, static_cast<int16_t>(id), &method) != 0) return -1;
  double converted = 0.0;
  if (pcvlib::CallPcvConvertMethodHeight(height, &converted, &method) != 0) return -1;
  *result = converted;
  return 0;
}

// Slant height to vertical height, in the host's unit: with the method's
// horizontal radius r and slant offset a, s = height + a and the vertical
// height is sqrt(s^2 - r^2) with the sign of s. For the phase-centre entry the
// method that attribute 9 names gives the vertical offset v, and the result
// is height - v.
int CAntenna::SlantToVertical(double* result, double height, int methodId) {
  if (!IsHeightMethodId(methodId)) return -1;
  const bool phaseCenter = methodId == kPhaseCenterMethodId;
  int id = LibraryMethodId(record, methodId);
  if (phaseCenter && GetMethodId(kSelectPhaseCenterMethod, &id) != 0) return -1;
  MeasurementMethodRecord method;
  if (pcvlib::CallPcvGetMethod(&record, static_cast<int16_t>(id), &method) != 0) return -1;
  if (phaseCenter) {
    *result = height - method.verticalOffset;
    return 0;
  }
  const double s = height + method.slantOffset;
  const double q = s * s - method.horizontalRadius * method.horizontalRadius;
  if (!(q >= 0.0)) return -1;  // negative, or not a number
  *result = s >= 0.0 ? std::sqrt(q) : -std::sqrt(q);
  return 0;
}

int CAntenna::IsUnknown(bool* result) {
  *result = IsUnknownAntenna();
  return 0;
}

int CAntenna::GetNumberAttribute(int* value) {
  return ReadIntegerAttribute(record, kAttrNumber, value) ? 0 : -1;
}

int CAntenna::HasPhaseVariation(bool* result) {
  *result = pcvlib::CallPcvCheckVariation(&record) == 0;
  return 0;
}

int CAntenna::GetFlagAttribute(bool* result) {
  int flag = 0;
  if (!ReadIntegerAttribute(record, kAttrFlag, &flag)) return -1;
  *result = flag == 1;
  return 0;
}
