#pragma once
// One rule for a held key in every window of the program: its repeats are marked as repeats, and
// they reach only the window its first press went to.
//
// The X server repeats a held key as a release and a press with one time stamp. The toolkit marks
// the pair as a repeat only when it finds both in its queue at once, which a busy program often
// does not; an unmarked pair reads as the key let go and pressed again. So the filter, ahead of
// every other handler and filter, holds each release back until it knows what follows it: a press
// of the same key (scan code) with the release's time stamp makes the release vanish and the press
// arrive as a repeat (isAutoRepeat()); anything else (another key, a click) or a short wait lets the
// release go on as it came. Every window can then trust isAutoRepeat(): the page view and the tool
// windows act once for a held key (the arrows step at each repeat), the keyboard piano sounds a
// held key once and keeps it sounding, a text field repeats as usual.
//
// A repeat whose window is not the one that took the key's first press is dropped: the key that
// opened a dialog, held, never presses that dialog's buttons or closes it, and the Enter that
// closed a dialog, held, does nothing in the window beneath (one physical press, one action).
//
// Events made by a program (no scan code or no time stamp) are never joined into a pair.

// Installs the filter for the running application; once is enough, every further call does
// nothing. The windows that count on marked repeats call it when they are made.
void Nbx4InstallKeyRepeatFilter();

// How long a release waits for the press that would make it part of a repeat, in milliseconds.
inline constexpr int Nbx4KeyRepeatWaitMs = 40;
