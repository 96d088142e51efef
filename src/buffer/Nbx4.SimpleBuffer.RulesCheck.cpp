// The typesetting rules check of the score.

#include "Nbx4.SimpleBuffer.h"

// Checks the laid-out score against the typesetting rules; online, only the checks shown while
// editing run. Nothing is checked yet.
void TNbx4SimpleBuffer::RulesCheck(bool bOnline) { }
