// A recording fake of the antenna database library for the component's tests.
// It exports the sixteen Pcv... operations under their library names (so the
// component binds it by name like the real library, file libpcvfake.so) and
// behind them:
// - one programmable handler per operation, with the operation's own
//   signature; Reset() restores the defaults below;
// - a log of every call with its arguments, copied at the time of the call.
//
// Defaults after Reset(): PcvIsOpen returns 1 and PcvOpen 0 (a database is
// open); every other operation fails (-1; PcvNumberByCode -1).
//
// One instance per process (Instance()); not thread-safe.
#ifndef ANTFAC_TESTS_FAKE_FAKELIBRARY_H
#define ANTFAC_TESTS_FAKE_FAKELIBRARY_H

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "pcvlib/PcvRecords.h"

// On Windows the module-definition file exports the operations at their
// ordinals, and this marks the C++ API beside them.
#ifdef _WIN32
#define PCVFAKE_EXPORT __declspec(dllexport)
#else
#define PCVFAKE_EXPORT __attribute__((visibility("default")))
#endif

namespace pcvfake {

// One call as the library received it. Which fields an operation fills:
//   PcvOpen             text = path
//   PcvFindByName       text = naming system, text2 = record->name, integer = reserved
//   PcvResolveAlias     text = alias
//   PcvNameByNumber     integer = number
//   PcvNumberByCode     text = code
//   PcvNextAntenna      text = naming system, integer = *cursor on entry
//   PcvGetAttribute     integer = attribute id
//   PcvGetMethod        integer = method id
//   PcvConvertHeight    real = height, integer = method id
//   PcvConvertMethodHeight real = height
//   PcvEnumTables       integer = selector
//   PcvSelectTable      integer = value
// `address` is the record, buffer or entry pointer the operation was given
// (the AntennaRecord for the operations that take one); null texts are
// std::nullopt.
struct PCVFAKE_EXPORT Call {
  int ordinal = 0;
  std::optional<std::string> text;
  std::optional<std::string> text2;
  int64_t integer = 0;
  double real = 0.0;
  const void* address = nullptr;
  const void* address2 = nullptr;  // the output pointer (result, value buffer, grid)
};

class PCVFAKE_EXPORT FakeLibrary {
 public:
  static FakeLibrary& Instance();

  // Clears the log and restores every default handler.
  void Reset();
  void ClearLog() { calls.clear(); }

  const std::vector<Call>& Calls() const { return calls; }
  std::vector<Call> CallsOf(int ordinal) const;
  int CountOf(int ordinal) const;
  // The ordinals of the log, in call order.
  std::vector<int> Ordinals() const;

  std::function<int()> isOpen;
  std::function<int(const char*)> open;
  std::function<int(const char*, int, AntennaRecord*)> findByName;
  std::function<int(const char*, char*)> resolveAlias;
  std::function<int(int, char*)> nameByNumber;
  std::function<int(const char*)> numberByCode;
  std::function<int(const char*, int32_t*, AntennaRecord*)> nextAntenna;
  std::function<int(const AntennaRecord*, int, void*)> getAttribute;
  std::function<int(const AntennaRecord*, int16_t, MeasurementMethodRecord*)> getMethod;
  std::function<int(double, double*, const AntennaRecord*, int)> convertHeight;
  std::function<int(double, double*, const MeasurementMethodRecord*)> convertMethodHeight;
  std::function<int(const AntennaRecord*)> checkVariation;
  std::function<int(const AntennaRecord*, PhaseGridRecord*)> getVariationGrid;
  std::function<int(int, PhaseTableEntry*)> enumTables;
  std::function<int(char*)> getCurrentTable;
  std::function<int(int32_t)> selectTable;

  // Used by the exported operations.
  void Record(const Call& call) { calls.push_back(call); }

 private:
  FakeLibrary() { Reset(); }
  std::vector<Call> calls;
};

// An AntennaRecord with the given fields; methods end with -1 unless all ten
// are given. Texts longer than their fields are cut (NUL inside the field).
PCVFAKE_EXPORT AntennaRecord MakeRecord(const std::string& name, const std::string& longName,
                                        int number, int defaultMethod = -1,
                                        std::initializer_list<int> methods = {});

// A MeasurementMethodRecord with r, v, a and a title.
PCVFAKE_EXPORT MeasurementMethodRecord MakeMethod(double horizontalRadius, double verticalOffset,
                                                  double slantOffset, const std::string& title);

}  // namespace pcvfake

#endif  // ANTFAC_TESTS_FAKE_FAKELIBRARY_H
