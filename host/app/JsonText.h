// JsonText: the one place where the program's JSON documents become text.
// The documents hold names, messages and header fields read from files and
// arguments, which need not be UTF-8; JSON text must be. Every string (keys
// included) is made valid UTF-8 as Utf8Text.h describes (a stray byte is
// read as Latin-1), so that the output always parses and never aborts.
#ifndef ANTFAC_HOST_APP_JSONTEXT_H
#define ANTFAC_HOST_APP_JSONTEXT_H

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// `document` as JSON text, indented by `indent` spaces per level (-1: all on
// one line), without a line feed at the end.
std::string JsonText(const nlohmann::json& document, int indent);

}  // namespace app

#endif  // ANTFAC_HOST_APP_JSONTEXT_H
