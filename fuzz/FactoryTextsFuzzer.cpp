// The factory's text entries through the component bound to the real
// database library, on the small fixture database of the program's tests.
// The input is a script of calls: every lookup with arbitrary key bytes and
// naming-system values, the table entries with arbitrary indexes and
// sizes, and on each antenna found GetText, GetMethodAt and GetMethodName
// with arbitrary kinds, indexes and sizes. Keys and output buffers live on
// the heap at exactly their size, so AddressSanitizer sees a byte read or
// written outside them; a key without terminator is 200 bytes long, more
// than any lookup reads. Each antenna is released after its calls, and that
// release must be the last reference: the component keeps none for itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "antfac/NyAntennaFactory.h"
#include "antfac/NyHost.h"
#include "fuzz/FuzzCheck.h"
#include "host/HostRoot.h"
#include "pcvlib/PcvRecords.h"

extern "C" int LoadApp(NyUnknown* root);

namespace {

// Longer than any text a lookup reads of its key.
constexpr std::size_t kUnterminatedKeySize = 200;
constexpr char kFill = 'x';
// Calls on one input, and on one antenna: enough to reach every branch,
// few enough that one input stays fast.
constexpr int kMaxCalls = 64;
constexpr int kMaxAntennaCalls = 16;

// The component started once for the process, with the fixture database.
NyAntennaFactory* Factory() {
  static host::HostSettings settings;
  static host::HostRegistrar registrar;
  static host::HostRoot root{registrar, settings};
  static NyAntennaFactory* const factory = [] {
    settings.Set(kSettingDatabaseLocation, ANTFAC_FUZZ_FACTORY_DATABASE);
    FUZZ_CHECK(LoadApp(&root) == 0);
    auto* registered = static_cast<NyAntennaFactory*>(registrar.Registered(kNyAntennaFactoryId));
    FUZZ_CHECK(registered != nullptr);
    return registered;
  }();
  return factory;
}

// A whole number: mostly near the values that mean something (from `low`
// to `high`), sometimes any int.
int PickInt(FuzzedDataProvider& input, int low, int high) {
  if (input.ConsumeIntegralInRange(0, 7) == 0) return input.ConsumeIntegral<int>();
  return input.ConsumeIntegralInRange(low, high);
}

// An output buffer of exactly `size` bytes (none for a size <= 0), filled so
// that a missing terminator shows.
struct OutputBuffer {
  explicit OutputBuffer(int size)
      : size(size), bytes(new char[size > 0 ? static_cast<std::size_t>(size) : 0]) {
    if (size > 0) std::memset(bytes.get(), kFill, static_cast<std::size_t>(size));
  }
  bool Terminated() const {
    return size > 0 && std::memchr(bytes.get(), '\0', static_cast<std::size_t>(size)) != nullptr;
  }
  int size;
  std::unique_ptr<char[]> bytes;
};

// Sizes around the real ones (text fields up to 260 bytes) and beyond.
int PickSize(FuzzedDataProvider& input) {
  const int size = PickInt(input, -2, 300);
  // Only a buffer that exists can be exactly that size: a huge size gets a
  // small buffer's worth of room, which the texts of the fixture never fill.
  return size > 4096 ? input.ConsumeIntegralInRange(0, 300) : size;
}

// A key of arbitrary bytes: NUL-terminated right after them, or, without
// terminator, the bytes repeated to fill a 200-byte buffer.
std::vector<char> PickKey(FuzzedDataProvider& input) {
  const bool terminated = input.ConsumeBool();
  std::vector<char> bytes = input.ConsumeBytes<char>(input.ConsumeIntegralInRange<std::size_t>(0, 120));
  if (terminated) {
    bytes.push_back('\0');
    return bytes;
  }
  if (bytes.empty()) bytes.push_back('A');
  std::vector<char> key(kUnterminatedKeySize);
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = bytes[i % bytes.size()];
  return key;
}

// A heap copy of `key` of exactly its size.
std::unique_ptr<char[]> Exact(const std::vector<char>& key) {
  std::unique_ptr<char[]> copy(new char[key.size()]);
  std::memcpy(copy.get(), key.data(), key.size());
  return copy;
}

void CheckStatus(int status) { FUZZ_CHECK(status == 0 || status == -1 || status == -2); }

void CallTexts(FuzzedDataProvider& input, NyAntenna* antenna) {
  const int calls = input.ConsumeIntegralInRange(1, kMaxAntennaCalls);
  for (int call = 0; call < calls && input.remaining_bytes() > 0; ++call) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
      case 0: {
        const int kind = PickInt(input, -1, 9);
        OutputBuffer buffer(PickSize(input));
        const int status = antenna->GetText(kind, buffer.bytes.get(), buffer.size);
        CheckStatus(status);
        FUZZ_CHECK((status == -2) == (kind < kTextName || kind > kTextLongNameBare));
        // Every kind empties the buffer first, so it is always a text.
        if (buffer.size > 0) FUZZ_CHECK(buffer.Terminated());
        break;
      }
      case 1: {
        const int index = PickInt(input, -1, 12);
        OutputBuffer buffer(PickSize(input));
        int methodId = INT_MIN;
        const int status = antenna->GetMethodAt(index, &methodId, buffer.bytes.get(), buffer.size);
        CheckStatus(status);
        if (status == 0) {
          FUZZ_CHECK(methodId == kPhaseCenterMethodId || (methodId >= 0 && methodId <= 9));
          if (buffer.size > 0) FUZZ_CHECK(buffer.Terminated());
        }
        break;
      }
      default: {
        const int methodId = PickInt(input, -2, 256);
        OutputBuffer buffer(PickSize(input));
        const int status = antenna->GetMethodName(methodId, buffer.bytes.get(), buffer.size);
        CheckStatus(status);
        if (buffer.size > 0) FUZZ_CHECK(buffer.Terminated());
        break;
      }
    }
  }
}

// One lookup; null when nothing was found.
NyAntenna* Lookup(FuzzedDataProvider& input, NyAntennaFactory* factory) {
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: {
      const std::unique_ptr<char[]> name = Exact(PickKey(input));
      return factory->FindByName(name.get(), PickInt(input, -1, 4));
    }
    case 1: {
      const std::unique_ptr<char[]> name = Exact(PickKey(input));
      return factory->FindByAlias(name.get(), PickInt(input, -1, 4));
    }
    case 2: {
      const std::unique_ptr<char[]> name = Exact(PickKey(input));
      const std::unique_ptr<char[]> suffix = Exact(PickKey(input));
      return factory->FindByNameAndSuffix(name.get(), suffix.get(), PickInt(input, -1, 4));
    }
    case 3: {
      const std::unique_ptr<char[]> code = Exact(PickKey(input));
      return factory->FindByCode(code.get(), PickInt(input, -1, 4));
    }
    default: {
      const int number = PickInt(input, -1, 12);
      return factory->FindByNumber(number, PickInt(input, -1, 4));
    }
  }
}

void CallTables(FuzzedDataProvider& input, NyAntennaFactory* factory) {
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
      const int index = PickInt(input, -1, 4);
      OutputBuffer name(PickSize(input));
      OutputBuffer description(PickSize(input));
      bool flag = false;
      const int status =
          factory->GetTable(index, &flag, name.bytes.get(), name.size, description.bytes.get(), description.size);
      FUZZ_CHECK(status == 0 || status == -1);
      if (status == 0) {
        if (name.size > 0) FUZZ_CHECK(name.Terminated());
        if (description.size > 0) FUZZ_CHECK(description.Terminated());
      }
      break;
    }
    case 1: {
      const char* current = nullptr;
      if (factory->GetCurrentTable(&current) == 0) {
        FUZZ_CHECK(current != nullptr && std::strlen(current) <= static_cast<std::size_t>(kCurrentTableNameMax));
      }
      break;
    }
    default: {
      const int status = factory->SelectTable(PickInt(input, -1, 3));
      FUZZ_CHECK(status == 0 || status == -1);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NyAntennaFactory* const factory = Factory();
  FuzzedDataProvider input(data, size);
  for (int call = 0; call < kMaxCalls && input.remaining_bytes() > 0; ++call) {
    if (input.ConsumeIntegralInRange(0, 5) == 0) {
      CallTables(input, factory);
      continue;
    }
    NyAntenna* const antenna = Lookup(input, factory);
    if (antenna == nullptr) continue;
    CallTexts(input, antenna);
    FUZZ_CHECK(antenna->Release() == 0);
  }
  return 0;
}
