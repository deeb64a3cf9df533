/*
 * Holds the shared title; GetMethodAt succeeds for index 0 even while it is still empty.
 */
#include "antenna/PhaseCenterTitle.h"

char PhaseCenterTitle[kPhaseCenterTitleSize] = {};
