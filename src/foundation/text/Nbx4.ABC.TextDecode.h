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
// minority languages, the apostrophe letter ʼ), reads as it was written when it is UTF-8. The rule:
// - UTF-8 unless its reading holds what no real text holds: a C1 control, a code point that is
//   no character, a combining mark that follows no letter, or a word whose letters (and the marks on
//   them) belong to two scripts ("ѩɽ"; a word of Greek and Latin letters is phonetic transcription,
//   such as "θɪŋk", when it holds a letter of the phonetic alphabet's block); a reading that holds
//   Chinese writing is UTF-8 all the same.
// - GB18030 when the UTF-8 reading holds such a thing and the GB18030 reading is Chinese throughout.
// - GB18030 when the bytes are no UTF-8.
// Short GB18030 texts whose UTF-8 reading is plausible text of another language (a one- or
// two-character title such as "山色", whose UTF-8 reading is "ɽɫ") cannot be told from UTF-8 and read
// as UTF-8; the reading that was not taken is handed back, so that the user can be asked.

#include <QByteArrayView>
#include <QString>

enum TNbx4UnmarkedTextEncoding {
    uteUtf8, // read as UTF-8
    uteGB18030, // read as GB18030
    uteInvalid, // neither reads without an invalid sequence
    uteNoGB18030, // not UTF-8, and this system has no GB18030 codec
};

// Reads bytes that carry no byte-order mark into AText (left empty unless the result is uteUtf8 or
// uteGB18030). An invalid sequence is a failure, never a replacement character. When the bytes read
// validly both ways and the two readings differ, AOtherReading (if given) receives the reading that
// was not taken; otherwise it is emptied.
TNbx4UnmarkedTextEncoding ABC_Text_DecodeUnmarked(
    QByteArrayView ABytes, QString &AText, QString *AOtherReading = nullptr);

// The text of a score or template file's bytes, line ends as in the file: by the byte-order mark,
// else by ABC_Text_DecodeUnmarked. False, with the reason in the system's words in AError and AText
// empty, when the bytes are no valid text: a damaged file is never half read. AOtherReading (if
// given) receives, for bytes without a mark that read validly both ways into different texts, the
// reading that was not taken, and bTakenIsUtf8 (if given) whether the reading taken is UTF-8;
// otherwise AOtherReading is emptied.
bool ABC_Text_DecodeScoreFile(QByteArrayView ABytes, QString &AText, QString &AError, QString *AOtherReading = nullptr,
    bool *bTakenIsUtf8 = nullptr);

// The first line of two texts that differs, each cut to a short piece around the first difference.
void ABC_Text_FirstDifferingLines(const QString &A, const QString &B, QString &APiece, QString &BPiece);
