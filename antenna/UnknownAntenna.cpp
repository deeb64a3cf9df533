/*
 * Defines the two texts; the header's extern declarations give these const arrays external
 * linkage.
 */
#include "antenna/UnknownAntenna.h"

const char kUnknownAntennaName[] = "Unknown Ext";
const char kUnknownAntennaLongName[] = "Unknown External";
