// The unknown external antenna's two fixed texts. Module constants: callers
// that receive them through the factory must not change or free them.
#include "factory/CAntennaFac.h"

const char kUnknownAntennaName[] = "Unknown Ext";
const char kUnknownAntennaLongName[] = "Unknown External";
