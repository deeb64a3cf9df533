/*
 * Stands in for the antenna library by turning each exported C call into a log entry followed by a
 * call of a replaceable handler. An operation builds a Call from its arguments, appends it to the
 * log of the single FakeLibrary instance and returns the handler's result unchanged. Recording
 * comes first, so the entry holds the inputs as they were before the handler could write through
 * the pointers. Tests assign handlers, run the component and then query the log by ordinal. Log
 * and handlers are shared by the whole process, so a test has to call Reset() before it programs
 * its own. The builders at the end of the namespace make zero-filled records for handlers to hand
 * out.
 */
#include "tests/fake/FakeLibrary.h"

#include <algorithm>
#include <cstring>

#include "pcvlib/PcvApi.h"
#include "binding/PcvOperations.h"

namespace pcvfake {
namespace {

// Keeps a null pointer apart from an empty string in the log, and copies the text so that the
// entry outlives the caller's buffer.
std::optional<std::string> TextOf(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// Cuts the text to width - 1 bytes, so the zero fill leaves a NUL at the end: "ABCDE" in a field
// of 4 becomes "ABC". The width must be at least 1, since width - 1 would wrap around at zero.
void CopyField(char* field, size_t width, const std::string& text) {
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

}  // namespace

FakeLibrary& FakeLibrary::Instance() {
  // Built on the first call, and the constructor runs Reset(), so the handlers are set before any
  // operation can reach them; calling an empty std::function would throw.
  static FakeLibrary library;
  return library;
}

void FakeLibrary::Reset() {
  // Replacing the handlers below matters as much as clearing the log: lambdas from an earlier test
  // may hold references to its locals.
  calls.clear();
  isOpen = [] { return 1; };
  open = [](const char*) { return 0; };
  // The failing defaults return without touching their output pointers, so a test can check that a
  // failure leaves the caller's data alone.
  findByName = [](const char*, int, AntennaRecord*) { return -1; };
  resolveAlias = [](const char*, char*) { return -1; };
  nameByNumber = [](int, char*) { return -1; };
  numberByCode = [](const char*) { return -1; };
  nextAntenna = [](const char*, int32_t*, AntennaRecord*) { return -1; };
  getAttribute = [](const AntennaRecord*, int, void*) { return -1; };
  getMethod = [](const AntennaRecord*, int16_t, MeasurementMethodRecord*) { return -1; };
  convertHeight = [](double, double*, const AntennaRecord*, int) { return -1; };
  convertMethodHeight = [](double, double*, const MeasurementMethodRecord*) { return -1; };
  checkVariation = [](const AntennaRecord*) { return -1; };
  getVariationGrid = [](const AntennaRecord*, PhaseGridRecord*) { return -1; };
  enumTables = [](int, PhaseTableEntry*) { return -1; };
  getCurrentTable = [](char*) { return -1; };
  selectTable = [](int32_t) { return -1; };
}

// Returns copies, which stay valid when later calls grow the log or it is cleared.
std::vector<Call> FakeLibrary::CallsOf(int ordinal) const {
  std::vector<Call> selected;
  for (const Call& call : calls) {
    if (call.ordinal == ordinal) selected.push_back(call);
  }
  return selected;
}

int FakeLibrary::CountOf(int ordinal) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [ordinal](const Call& call) { return call.ordinal == ordinal; }));
}

std::vector<int> FakeLibrary::Ordinals() const {
  std::vector<int> ordinals;
  for (const Call& call : calls) ordinals.push_back(call.ordinal);
  return ordinals;
}

AntennaRecord MakeRecord(const std::string& name, const std::string& longName, int number,
                         int defaultMethod, std::initializer_list<int> methods) {
  AntennaRecord record;
  // Covers the fields that are not set below as well, so that records built from equal arguments
  // hold equal field values.
  std::memset(&record, 0, sizeof record);
  CopyField(record.name, sizeof record.name, name);
  CopyField(record.longName, sizeof record.longName, longName);
  record.number = number;
  record.defaultMethod = defaultMethod;
  int i = 0;
  for (int method : methods) {
    // Methods beyond the size of the list are dropped, which keeps the write inside the array.
    if (i == kMethodListSize) break;
    record.methods[i++] = method;
  }
  // Continues where the loop above stopped: with the methods {3, 5}, slots 0 and 1 are taken and
  // the rest become -1. The zeros left by memset would not do, as -1 is the end mark. A full list
  // gets no mark.
  for (; i < kMethodListSize; ++i) record.methods[i] = -1;
  return record;
}

MeasurementMethodRecord MakeMethod(double horizontalRadius, double verticalOffset,
                                   double slantOffset, const std::string& title) {
  MeasurementMethodRecord method;
  std::memset(&method, 0, sizeof method);
  method.horizontalRadius = horizontalRadius;
  method.verticalOffset = verticalOffset;
  method.slantOffset = slantOffset;
  CopyField(method.title, sizeof method.title, title);
  return method;
}

}  // namespace pcvfake

using pcvfake::Call;
using pcvfake::FakeLibrary;

namespace {

FakeLibrary& Fake() { return FakeLibrary::Instance(); }

// The other fields keep their defaults, so an operation sets just those that it has arguments for.
Call MakeCall(int ordinal) {
  Call call;
  call.ordinal = ordinal;
  return call;
}

}  // namespace

extern "C" {

int PcvIsOpen(void) {
  Fake().Record(MakeCall(pcvlib::kOrdIsOpen));
  return Fake().isOpen();
}

int PcvOpen(const char* path) {
  Call call = MakeCall(pcvlib::kOrdOpen);
  call.text = pcvfake::TextOf(path);
  Fake().Record(call);
  return Fake().open(path);
}

int PcvFindByName(const char* namingSystem, int reserved, AntennaRecord* record) {
  Call call = MakeCall(pcvlib::kOrdFindByName);
  call.text = pcvfake::TextOf(namingSystem);
  // The name in the record is an input here and must be copied before the handler overwrites the
  // record. strnlen stops at the field's width, so a name without a NUL is not read beyond it. A
  // null record leaves text2 empty.
  if (record) call.text2 = std::string(record->name, strnlen(record->name, sizeof record->name));
  call.integer = reserved;
  call.address = record;
  Fake().Record(call);
  return Fake().findByName(namingSystem, reserved, record);
}

int PcvResolveAlias(const char* alias, char* databaseName) {
  Call call = MakeCall(pcvlib::kOrdResolveAlias);
  call.text = pcvfake::TextOf(alias);
  // An output buffer: its address is logged but its content is not read, as it may not be
  // initialised yet.
  call.address = databaseName;
  Fake().Record(call);
  return Fake().resolveAlias(alias, databaseName);
}

int PcvNameByNumber(int number, char* name) {
  Call call = MakeCall(pcvlib::kOrdNameByNumber);
  call.integer = number;
  call.address = name;
  Fake().Record(call);
  return Fake().nameByNumber(number, name);
}

int PcvNumberByCode(const char* code) {
  Call call = MakeCall(pcvlib::kOrdNumberByCode);
  call.text = pcvfake::TextOf(code);
  // The pointer is logged beside the copied text, so a test can also check which buffer was
  // passed.
  call.address = code;
  Fake().Record(call);
  return Fake().numberByCode(code);
}

int PcvNextAntenna(const char* namingSystem, int32_t* cursor, AntennaRecord* record) {
  Call call = MakeCall(pcvlib::kOrdNextAntenna);
  call.text = pcvfake::TextOf(namingSystem);
  // Read before the handler can advance it, so the log shows where each step began. A null cursor
  // is logged as 0 like a cursor at 0; address2 tells the two apart.
  call.integer = cursor ? *cursor : 0;
  call.address = record;
  call.address2 = cursor;
  Fake().Record(call);
  return Fake().nextAntenna(namingSystem, cursor, record);
}

int PcvGetAttribute(const AntennaRecord* record, int id, void* value) {
  Call call = MakeCall(pcvlib::kOrdGetAttribute);
  call.integer = id;
  call.address = record;
  // The type behind this pointer depends on the id, so the fake just passes it on; a handler must
  // write the type that the caller expects for that id.
  call.address2 = value;
  Fake().Record(call);
  return Fake().getAttribute(record, id, value);
}

int PcvGetMethod(const AntennaRecord* record, int16_t methodId, MeasurementMethodRecord* method) {
  Call call = MakeCall(pcvlib::kOrdGetMethod);
  // Widening keeps the sign: a method id of -1 is logged as -1, not 65535.
  call.integer = methodId;
  call.address = record;
  call.address2 = method;
  Fake().Record(call);
  return Fake().getMethod(record, methodId, method);
}

int PcvConvertHeight(double height, double* result, const AntennaRecord* record, int methodId) {
  Call call = MakeCall(pcvlib::kOrdConvertHeight);
  call.real = height;
  call.integer = methodId;
  call.address = record;
  call.address2 = result;
  Fake().Record(call);
  return Fake().convertHeight(height, result, record, methodId);
}

int PcvConvertMethodHeight(double height, double* result, const MeasurementMethodRecord* method) {
  Call call = MakeCall(pcvlib::kOrdConvertMethodHeight);
  call.real = height;
  // Here `address` is the method record, whereas PcvConvertHeight logs the antenna record there.
  call.address = method;
  call.address2 = result;
  Fake().Record(call);
  return Fake().convertMethodHeight(height, result, method);
}

int PcvCheckVariation(const AntennaRecord* record) {
  Call call = MakeCall(pcvlib::kOrdCheckVariation);
  call.address = record;
  Fake().Record(call);
  return Fake().checkVariation(record);
}

int PcvGetVariationGrid(const AntennaRecord* record, PhaseGridRecord* grid) {
  Call call = MakeCall(pcvlib::kOrdGetVariationGrid);
  call.address = record;
  call.address2 = grid;
  Fake().Record(call);
  return Fake().getVariationGrid(record, grid);
}

int PcvEnumTables(int selector, PhaseTableEntry* entry) {
  Call call = MakeCall(pcvlib::kOrdEnumTables);
  // The fake keeps no place in the list; a handler that answers a walk must remember its position
  // between calls.
  call.integer = selector;
  call.address = entry;
  Fake().Record(call);
  return Fake().enumTables(selector, entry);
}

int PcvGetCurrentTable(char* name) {
  Call call = MakeCall(pcvlib::kOrdGetCurrentTable);
  // No size comes with the buffer, so a handler must itself stay within what the caller provides.
  call.address = name;
  Fake().Record(call);
  return Fake().getCurrentTable(name);
}

int PcvSelectTable(int32_t value) {
  Call call = MakeCall(pcvlib::kOrdSelectTable);
  call.integer = value;
  Fake().Record(call);
  return Fake().selectTable(value);
}

}  // extern "C"
