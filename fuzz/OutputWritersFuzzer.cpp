// The program's writers on arbitrary bytes: a JSON document always parses
// and holds the text made valid UTF-8; an SVG text and a whole plot with it
// in the caption are well-formed (valid UTF-8, no control character, no bare
// markup character, U+FFFE/U+FFFF shown); terminal text has no control
// character left and comes out the same however the writes are split; a
// batch row from any four numbers is one line of four fields that read back
// as the numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "host/app/Correction.h"
#include "host/app/JsonText.h"
#include "host/app/TerminalText.h"
#include "host/app/Utf8Text.h"
#include "host/app/VariationPlot.h"

namespace {

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = app::Utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

bool HasControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) return true;
  }
  return false;
}

void CheckJson(const std::string& text) {
  nlohmann::json keys = nlohmann::json::object();
  keys[text] = 1;
  const nlohmann::json document = {{"name", text}, {"list", {text, 1.5, nullptr}}, {"keys", keys}};
  const std::string dumped = app::JsonText(document, 2);
  FUZZ_CHECK(nlohmann::json::accept(dumped));
  const nlohmann::json parsed = nlohmann::json::parse(dumped);
  const std::string repaired = app::ValidUtf8(text);
  FUZZ_CHECK(parsed["name"] == repaired);
  FUZZ_CHECK(parsed["list"][0] == repaired);
  FUZZ_CHECK(parsed["keys"].size() == 1 && parsed["keys"].begin().key() == repaired);
  if (IsValidUtf8(text)) FUZZ_CHECK(repaired == text);
}

void CheckSvg(const std::string& text) {
  const std::string escaped = app::SvgText(text);
  FUZZ_CHECK(IsValidUtf8(escaped));
  FUZZ_CHECK(!HasControl(escaped));
  FUZZ_CHECK(escaped.find_first_of("<>\"") == std::string::npos);
  FUZZ_CHECK(escaped.find("\xEF\xBF\xBE") == std::string::npos && escaped.find("\xEF\xBF\xBF") == std::string::npos);
  for (std::size_t at = escaped.find('&'); at != std::string::npos; at = escaped.find('&', at + 1)) {
    const std::string_view rest = std::string_view(escaped).substr(at);
    FUZZ_CHECK(rest.rfind("&amp;", 0) == 0 || rest.rfind("&lt;", 0) == 0 || rest.rfind("&gt;", 0) == 0 ||
               rest.rfind("&quot;", 0) == 0);
  }
  // A whole plot with the text as names and codes: the document stays valid UTF-8
  // without control characters.
  antdb::PhaseModel model;
  model.elevStart = 0;
  model.elevEnd = 90;
  model.elevStep = 45;
  model.rows = 3;
  model.columns = 1;
  model.first.valuesMm = {0.0f, 1.0f, 2.0f};
  model.first.code = text;
  model.table = text;
  // The text as the frequency codes too: the second, which the model
  // lacks, is named from the caption's codes alone.
  const std::string svg = app::RenderVariationPlot(model, app::PlotCaption{text, text, {text, text}});
  FUZZ_CHECK(IsValidUtf8(svg));
  FUZZ_CHECK(!HasControl(svg));
}

void CheckTerminal(const std::string& text, std::size_t split) {
  const std::string shown = app::VisibleText(text);
  // A C2 at the very end stays as it is: nothing after it makes a control.
  FUZZ_CHECK(!HasControl(shown));
  std::ostringstream target;
  {
    app::TerminalTextBuffer buffer(target.rdbuf());
    std::ostream out(&buffer);
    out << text.substr(0, split);
    out << text.substr(split);
    out.flush();
  }
  FUZZ_CHECK(target.str() == shown);
}

void CheckRow(const std::uint8_t* data, std::size_t size) {
  double values[4] = {0.0, 0.0, 0.0, 0.0};
  std::memcpy(values, data, size < sizeof values ? size : sizeof values);
  const bool hasSecond = size > sizeof values && (data[sizeof values] & 1) != 0;
  app::Correction correction{values[0], values[1], {values[2], std::nullopt}};
  if (hasSecond) correction.values[1] = values[3];
  const std::string row = app::CorrectionRow(correction);
  FUZZ_CHECK(!row.empty() && row.back() == '\n');
  FUZZ_CHECK(row.find('\n') == row.size() - 1);
  std::istringstream fields(row);
  std::string field[4];
  fields >> field[0] >> field[1] >> field[2] >> field[3];
  FUZZ_CHECK(!field[3].empty() && fields.peek() == '\n');
  FUZZ_CHECK((field[3] == "-") == !hasSecond);
  const int decimals[4] = {2, 2, app::kCorrectionDecimals, app::kCorrectionDecimals};
  for (int i = 0; i < (hasSecond ? 4 : 3); ++i) {
    if (!std::isfinite(values[i])) continue;
    // Rounded to the field's decimals; a large value to its own precision.
    const double read = std::strtod(field[i].c_str(), nullptr);
    FUZZ_CHECK(std::fabs(read - values[i]) <= 0.51 * std::pow(10.0, -decimals[i]) + std::fabs(values[i]) * 1e-15);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckJson(text);
  CheckSvg(text);
  CheckTerminal(text, size == 0 ? 0 : data[0] % (size + 1));
  CheckRow(data, size);
  return 0;
}
