/*
 * Defines the shared suspension counter, which starts at zero so selections widen.
 */
#include "FieldGuard.h"

int FieldGuardSuspend = 0;
