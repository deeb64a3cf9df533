/*
 * Turns a gathered description, or just an IGS name, number and remark, into an antenna whose
 * delivery record is filled once, at construction. Both constructors write the names, number and
 * method ids into record_; a described antenna that departs from the defaults also moves its own
 * parts into own_, which otherwise stays null. The accessors look at own_ first and fall back to
 * the database name, the shared vertical method or a shared empty value.
 */
#include "Antenna.h"

#include <cstring>

#include "FieldText.h"
#include "IgsName.h"

namespace antdb {
namespace {

const std::vector<Method>& VerticalToArp() {
  static const std::vector<Method> vertical{Method{0, "Vertical to ARP", 0.0, 0.0, 0.0}};
  return vertical;
}

const std::string& NoText() {
  static const std::string empty;
  return empty;
}

// True when the description has a part that a table-only antenna has not.
bool HasOwnParts(const AntennaDescription& d) {
  if (d.catalogueLine != 0 || d.catalogue != nullptr || !d.methods.empty() || !d.displayName.empty() ||
      !d.remark.empty()) {
    return true;
  }
  // A system name equal to the database name does not count: its bit in systems_ and the record's
  // name already reproduce it, so own_ can stay null.
  for (const std::string& name : d.systemNames) {
    if (!name.empty() && name != d.databaseName) return true;
  }
  return false;
}

}  // namespace

const std::vector<Method>& AntennaDescription::Methods() const {
  return methods.empty() ? VerticalToArp() : methods;
}

Antenna::Antenna(AntennaDescription d)
    : phaseCenterMethod_(d.phaseCenterMethod), external_(d.external), suffix_(std::move(d.suffix)) {
  // Without padding, setting the two names, two numbers and the method list defines every byte
  // that a delivery copies.
  static_assert(sizeof(AntennaRecord) == kAntennaNameSize + kAntennaLongNameSize + 4 * (2 + kMethodListSize),
                "AntennaRecord has no padding");
  CopyField(record_.name, d.databaseName, kAntennaNameSize);
  databaseNameSize_ = static_cast<unsigned char>(std::string_view(record_.name).size());
  CopyField(record_.longName, d.longName.empty() ? d.databaseName : d.longName, kAntennaLongNameSize);
  record_.number = d.number;
  record_.defaultMethod = d.defaultMethod;
  // Has to come before d.methods is moved out below, because an emptied list would read as
  // Vertical to ARP.
  FillMethodIds(d.Methods());
  // Names in systems 0 and 2, say, set bits 1 and 4, so systems_ becomes 5.
  for (int system = 0; system < kSystemCount; ++system) {
    if (!d.systemNames[static_cast<size_t>(system)].empty()) systems_ |= static_cast<unsigned char>(1U << system);
  }
  if (HasOwnParts(d)) {
    auto own = std::make_unique<OwnParts>();
    for (int system = 0; system < kSystemCount; ++system) {
      CopyField(own->systemNames[system], d.systemNames[static_cast<size_t>(system)], kAntennaNameSize);
    }
    own->displayName = std::move(d.displayName);
    own->methods = std::move(d.methods);
    own->texts = std::move(d.catalogue);
    own->remark = std::move(d.remark);
    own->line = d.catalogueLine;
    own_ = std::move(own);
    // Views the string inside the heap object, not the moved-from d.remark; that object keeps its
    // address when the antenna itself is moved.
    remark_ = own_->remark;
  }
}

Antenna::Antenna(std::string_view igsName, int number, std::string_view remark)
    : systems_(static_cast<unsigned char>(1U << kRinex)), remark_(remark), suffix_(RadomeOf(igsName)) {
  CopyField(record_.name, igsName, kAntennaNameSize);
  databaseNameSize_ = static_cast<unsigned char>(igsName.size());
  CopyField(record_.longName, igsName, kAntennaLongNameSize);
  record_.number = number;
  record_.defaultMethod = VerticalToArp().front().id;
  phaseCenterMethod_ = record_.defaultMethod;
  FillMethodIds(VerticalToArp());
}

void Antenna::FillMethodIds(const std::vector<Method>& methods) {
  int used = 0;
  for (const Method& method : methods) {
    // Ids beyond the kMethodListSize slots are dropped, which keeps the write inside the record.
    if (used < kMethodListSize) record_.methods[used++] = method.id;
  }
  for (int i = used; i < kMethodListSize; ++i) record_.methods[i] = -1;
}

void Antenna::FillOwnName(int system, AntennaRecord* record) const {
  // Not in the system: the record keeps the database name.
  if (system < 0 || system >= kSystemCount || !InSystem(system)) return;
  // FillRecord calls this when own_ is set, so the pointer needs no test. Copying the whole field
  // leaves no tail of the database name behind.
  std::memcpy(record->name, own_->systemNames[system], kAntennaNameSize);
}

bool Antenna::HasName(const NameKey& key) const {
  if (key.SameAsField(record_.name)) return true;
  if (own_ == nullptr) return false;  // every name it has is the database name
  for (int system = 0; system < kSystemCount; ++system) {
    if (InSystem(system) && key.SameAsField(own_->systemNames[system])) return true;
  }
  return false;
}

std::string_view Antenna::DisplayName() const {
  return own_ != nullptr && !own_->displayName.empty() ? std::string_view(own_->displayName) : DatabaseName();
}

const std::vector<Method>& Antenna::Methods() const {
  return own_ != nullptr && !own_->methods.empty() ? own_->methods : VerticalToArp();
}

const std::string& Antenna::Code() const { return own_ && own_->texts ? own_->texts->code : NoText(); }

const std::string& Antenna::Manufacturer() const {
  return own_ && own_->texts ? own_->texts->manufacturer : NoText();
}

const std::string& Antenna::Calibration() const {
  return own_ && own_->texts ? own_->texts->calibration : NoText();
}

const std::vector<std::string>& Antenna::Aliases() const {
  static const std::vector<std::string> none;
  return own_ && own_->texts ? own_->texts->aliases : none;
}

}  // namespace antdb
