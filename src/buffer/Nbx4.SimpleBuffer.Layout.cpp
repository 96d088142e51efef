// The layout: advance widths, lines, pages and the placement of every symbol.

#include "Nbx4.SimpleBuffer.h"

// Lays the score out. Nothing is laid out yet.
void TNbx4SimpleBuffer::LocateAllSymbols() { }
