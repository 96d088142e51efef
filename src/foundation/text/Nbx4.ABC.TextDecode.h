#pragma once
// Score files without a byte-order mark come in two encodings: UTF-8 (this system's text files and
// most editors') and GB18030 (the code page of the Chinese Windows older files come from). Many
// GB18030 characters are, alone, a valid two-byte UTF-8 sequence ("雪山" reads "ѩɽ"), so a short
// GB18030 text can read cleanly as UTF-8 and still be misread. When the bytes read both ways, the
// reading that is Chinese text wins: UTF-8 Chinese is made of three-byte sequences (CJK ideographs
// and punctuation), while GB18030 read as UTF-8 gives Latin, Greek, Cyrillic and other letters.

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
