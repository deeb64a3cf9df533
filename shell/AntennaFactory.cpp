/*
 * Assignment copies nothing, since the class holds no data.
 */
#include "shell/AntennaFactory.h"

AntennaFactory& AntennaFactory::operator=(const AntennaFactory&) { return *this; }
