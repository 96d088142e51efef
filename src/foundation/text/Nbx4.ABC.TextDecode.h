#pragma once
// The one reader of score and template file bytes. A byte-order mark chooses UTF-16LE, UTF-16BE,
// UTF-8 (or UTF-32). Without one the bytes are UTF-8 (this system's text files and most editors')
// or GB18030 (the code page of the Chinese Windows older files come from).
//
// Every two-byte GB18030 character whose bytes are C2-DF then 80-BF is also a two-byte UTF-8
// sequence, so GB18030 text can read cleanly as UTF-8 and still be a misreading ("雪山" reads
// "ѩɽ"); and much UTF-8 text reads cleanly as GB18030 too ("ㄇㄚˇ" reads "銊囥剼藝"). Real text in
// any language, Chinese and the languages written beside it in China among them (zhuyin with its
// tone marks, pinyin with the textbook letters ɑ and ɡ, the Cyrillic and Arabic scripts of the
// minority languages, the apostrophe letter ʼ), reads as it was written when it is UTF-8.
// Each reading is judged as text a person writes: words of one script in that script's ordinary
// letters (Chinese with the digits and capitals that stand beside it in titles, "第1首", "山色A";
// Latin with its accents; Cyrillic, Greek, Arabic and Hebrew words), against the marks of a
// misreading (a C1 control, a code point that is no character, a combining mark after no letter, a
// word of two scripts as "ѩɽ"; an ideograph glued to a Latin word as "Caf茅"). The rule:
// - UTF-8 when its reading holds Chinese writing.
// - A reading without a question where it is plausible and the other is not, or far more plausible
//   (a Russian word of three letters against rare characters, "Москва" and "袦芯褋泻胁邪").
// - Otherwise, both plausible or neither, the user is asked, the more plausible reading offered
//   first: "мама" before "屑邪屑邪", "山色" before "ɽɫ"; the Chinese one where they are as plausible.
// - GB18030 when the bytes are no UTF-8.

#include <QByteArrayView>
#include <QString>

enum TNbx4UnmarkedTextEncoding {
    uteUtf8, // read as UTF-8
    uteGB18030, // read as GB18030
    uteInvalid, // neither reads without an invalid sequence
    uteNoGB18030, // not UTF-8, and this system has no GB18030 codec
};

// Reads bytes that carry no byte-order mark into AText (left empty unless the result is uteUtf8 or
// uteGB18030). An invalid sequence is a failure, never a replacement character. When both readings
// are plausible texts, AText is the one to offer first and AOtherReading (if given) receives the
// other; otherwise it is emptied.
TNbx4UnmarkedTextEncoding ABC_Text_DecodeUnmarked(
    QByteArrayView ABytes, QString &AText, QString *AOtherReading = nullptr);

// The text of a score or template file's bytes, line ends as in the file: by the byte-order mark,
// else by ABC_Text_DecodeUnmarked. False, with the reason in the system's words in AError and AText
// empty, when the bytes are no valid text: a damaged file is never half read. AOtherReading (if
// given) receives, for bytes without a mark whose two readings are both plausible, the reading
// offered second (AText is the one offered first); otherwise it is emptied. bTakenIsUtf8 (if given)
// tells whether AText is the UTF-8 reading.
bool ABC_Text_DecodeScoreFile(QByteArrayView ABytes, QString &AText, QString &AError, QString *AOtherReading = nullptr,
    bool *bTakenIsUtf8 = nullptr);

// The first line of two texts that differs, each cut to a short piece around the first difference.
void ABC_Text_FirstDifferingLines(const QString &A, const QString &B, QString &APiece, QString &BPiece);
