/*
 * Asks the database library to describe one table and joins its frequency codes for display,
 * turning a failed description into an empty list.
 */
#include "host/app/TableFrequencies.h"

#include "antdb/TableInfo.h"

namespace app {

std::vector<std::string> TableFrequencies(int index) {
  antdb::TableInfo info;
  return antdb::DescribeTable(index, &info) ? info.frequencies : std::vector<std::string>();
}

std::string FrequencyPairText(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text += (text.empty() ? "" : "/") + code;
  return text.empty() ? "-" : text;
}

}  // namespace app
