#pragma once
// Memory the program has freed but the allocator still holds. A large score makes tens of
// thousands of records, symbols and paths; once that document is replaced, the allocator keeps
// their pages for later use, and the program's resident size stays that of the largest score
// opened so far. Giving those pages back after a document is replaced lets the size follow the
// score that is open.

// Returns the allocator's free pages to the system, but for as much free room as the memory in use
// (an edit builds the new score beside the old one). Costs a walk over the object pool's free
// blocks and the allocator's hand-back (a few hundred milliseconds after a score of 1000 pages):
// call it after a document is replaced, never per keystroke.
void MyUtils_ReleaseFreeMemory();
