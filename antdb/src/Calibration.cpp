/*
 * Turns a calendar date and time into fractional days since 1970, counting years from March so
 * that the leap day falls last.
 */
#include "Calibration.h"

namespace antdb {

DayNumber DayNumberOf(int year, int month, int day, int hour, int minute, double second) {
  // Days from civil (H. Hinnant's algorithm), 1970-01-01 being day 0.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // March is month 0: 1 January gives 306.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const double days = static_cast<double>(era) * 146097.0 + doe - 719468.0;
  return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

}  // namespace antdb
