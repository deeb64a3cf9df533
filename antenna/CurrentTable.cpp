/*
 * Holds the module's single table-name buffer, which reads as empty text before the first check.
 */
#include "antenna/CurrentTable.h"

char CurrentTableName[kCurrentTableNameSize] = {};
