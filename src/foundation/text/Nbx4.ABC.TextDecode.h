#pragma once
// The one reader of score and template file bytes. A byte-order mark chooses UTF-16LE, UTF-16BE,
// UTF-8 (or UTF-32). Without one the bytes are UTF-8 (this system's text files and most editors')
// or GB18030 (the code page of the Chinese Windows older files come from).
//
// Every two-byte GB18030 character whose bytes are C2-DF then 80-BF is also a two-byte UTF-8
// sequence, so GB18030 text can read cleanly as UTF-8 and still be a misreading ("雪山" reads
// "ѩɽ"); and every UTF-8 text of Latin, Greek or Cyrillic letters reads cleanly as GB18030 too
// ("Für" reads "F眉r"). The rule:
// - UTF-8 whenever its reading is plausible text: it holds Chinese, or its characters are ones
//   real text uses (Latin-1 and Latin Extended letters and symbols, pinyin's tone vowels, basic
//   Greek and Cyrillic letters, a combining mark after a letter, and everything from U+0800 on:
//   punctuation, musical symbols, fractions and the like).
// - GB18030 only when the UTF-8 reading looks like a misread, that is it holds a character that
//   ordinary text seldom holds (C1 controls, IPA, spacing modifiers, a combining mark after no
//   letter, Greek and Cyrillic supplements, Armenian, Hebrew, Arabic and the other scripts up to
//   U+07FF) or a word whose letters mix scripts, and the GB18030 reading is Chinese throughout.
// - GB18030 when the bytes are no UTF-8.
// A one-character GB18030 text whose UTF-8 reading is a single Latin letter, Latin-1 symbol or
// basic Greek or Cyrillic letter cannot be told from UTF-8 and reads as UTF-8.

#include <QByteArrayView>
#include <QString>

enum TNbx4UnmarkedTextEncoding {
    uteUtf8, // read as UTF-8
    uteGB18030, // read as GB18030
    uteInvalid, // neither reads without an invalid sequence
    uteNoGB18030, // not UTF-8, and this system has no GB18030 codec
};

// Reads bytes that carry no byte-order mark into AText (left empty unless the result is uteUtf8 or
// uteGB18030). An invalid sequence is a failure, never a replacement character.
TNbx4UnmarkedTextEncoding ABC_Text_DecodeUnmarked(QByteArrayView ABytes, QString &AText);

// The text of a score or template file's bytes, line ends as in the file: by the byte-order mark,
// else by ABC_Text_DecodeUnmarked. False, with the reason in the system's words in AError and AText
// empty, when the bytes are no valid text: a damaged file is never half read.
bool ABC_Text_DecodeScoreFile(QByteArrayView ABytes, QString &AText, QString &AError);
