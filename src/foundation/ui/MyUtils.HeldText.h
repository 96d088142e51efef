#pragma once
// Text with characters a text document takes for line breaks wherever they are put in: the
// paragraph separator and the two code points the document uses for the bounds of frames. A text
// control that shows score text (the text view, the text boxes of the dialogs) holds each of them
// behind a stand-in, a noncharacter whose character format names the real one, and gives the real
// one back when its text is read. Positions stay the same, each is one code unit either way.

#include <QString>
#include <QTextCharFormat>

#include <cstdint>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

namespace HeldText {

inline constexpr char16_t cStandIn = 0xFDD2;

bool IsHeld(QChar C);
bool HoldsAny(const QString &AText);
// The format marks a stand-in.
bool IsStandInFormat(const QTextCharFormat &AFormat);
// AFormat without the mark of a stand-in.
QTextCharFormat PlainFormat(QTextCharFormat AFormat);

// Puts ANewText in at the cursor (in place of its selection), line ends CR or LF, each held
// character as a marked stand-in and the rest without the mark; the cursor's position after it.
int32_t Insert(QTextCursor &ACursor, const QString &ANewText);
// The control's whole text becomes AText (line ends CR or LF; through its own setPlainText), its
// held characters behind stand-ins, marked in one edit block (the document lays its lines out
// once). True when it holds one.
bool SetEditText(QPlainTextEdit *AEdit, const QString &AText);
// Gives back the held characters for the stand-ins of AText, the document's text from AStart: the
// document's runs of characters from the first stand-in on, each read once.
void PutBack(const QTextDocument *ADocument, QString &AText, int32_t AStart);
// The document's text as the user sees it, each line end ALineEnd, held characters given back,
// every other character (a line separator, a no-break space) as it is.
QString DocumentText(const QTextDocument *ADocument, QChar ALineEnd);

// AText without the white space around it, as QString::trimmed() but a line or paragraph separator
// is score text, not white space around it, and stays: for a one-line field, which holds every held
// character as it is.
QString Trimmed(const QString &AText);

// A text box of a dialog: its text set without its signals (as SetEditText sets it), and read back
// with the held characters as they are, line ends LF.
void SetMemoText(QPlainTextEdit *AMemo, const QString &AText);
QString MemoText(const QPlainTextEdit *AMemo);

} // namespace HeldText
