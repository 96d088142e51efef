#pragma once
// The text work of the lyric verse dialog, without widgets: blanks taken out where lyrics do not
// need them, sentence marks put at line ends, the control marks of the lyric text (braces, brackets,
// melisma lines, position slashes) stripped when lyrics are copied out or cleaned.

#include <QString>

// A blank: a code 0 to 32 other than CR and LF, U+0085 or U+00A0.
bool LyricVerseText_IsBlank(QChar C);
// With bAlsoIdeographicSpace every U+3000 goes first. Then, until nothing more goes: blanks at the
// start of the text, and every blank that follows a CJK character (above U+2FFF), a control
// character or line end, U+0085 or U+00A0. A single blank between two western words stays.
QString LyricVerseText_RemoveBlanks(const QString &AText, bool bAlsoIdeographicSpace);
// Every non-empty line that does not end with a sentence mark gets "," (bHalfWidth) or "，"; each
// line then ends with CR LF (a line break that ends the text starts no line of its own).
QString LyricVerseText_AddPunctuation(const QString &AText, bool bHalfWidth);
// "_", "[" and "]" go, "{", "}" and "/" become blanks, then the blanks are removed (U+3000 too).
QString LyricVerseText_StripControlChars(const QString &AText);
// The blanks removed (U+3000 too), then every "/" goes; one that followed a Latin letter leaves a
// blank, so that the words stay apart.
QString LyricVerseText_RemoveSlashes(const QString &AText);
