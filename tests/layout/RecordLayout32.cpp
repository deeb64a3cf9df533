// Compiled with -m32 only: the record layouts must be the 32-bit ones
// exactly, which PcvRecords.h locks with static_assert for this build.
#include "pcvlib/PcvRecords.h"

static_assert(sizeof(void*) == 4, "this check is meant for a 32-bit build");
static_assert(sizeof(PhaseGridRecord) == 44, "32-bit PhaseGridRecord");
