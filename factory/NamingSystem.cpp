/*
 * Holds the names by mapped value; 0 and 4 name no system.
 */
#include "factory/NamingSystem.h"

const char NamingSystemNames[kNamingSystemCount][kNamingSystemNameSize] = {
    "", "Survey", "RINEX", "Velloran", "",
};
