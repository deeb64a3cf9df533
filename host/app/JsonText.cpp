#include "host/app/JsonText.h"

#include "host/app/Utf8Text.h"

namespace app {

namespace {

// A copy of `value` with every string and key valid UTF-8.
nlohmann::json Repaired(const nlohmann::json& value) {
  if (value.is_string()) return ValidUtf8(value.get_ref<const std::string&>());
  if (value.is_array()) {
    nlohmann::json array = nlohmann::json::array();
    for (const nlohmann::json& element : value) array.push_back(Repaired(element));
    return array;
  }
  if (value.is_object()) {
    nlohmann::json object = nlohmann::json::object();
    for (auto member = value.begin(); member != value.end(); ++member) {
      object[ValidUtf8(member.key())] = Repaired(member.value());
    }
    return object;
  }
  return value;
}

}  // namespace

std::string JsonText(const nlohmann::json& document, int indent) {
  // Nearly every document is valid UTF-8 already: it is dumped as it is,
  // and only a document that the strict dump refuses is copied and repaired.
  try {
    return document.dump(indent);
  } catch (const nlohmann::json::type_error&) {
    return Repaired(document).dump(indent);
  }
}

}  // namespace app
