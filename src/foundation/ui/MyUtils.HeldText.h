#pragma once
// Text with characters a text document takes for line breaks wherever they are put in: the
// paragraph separator and the two code points the document uses for the bounds of frames. A text
// control that shows score text (the text view, the text boxes of the dialogs) holds each of them
// behind a stand-in, a noncharacter of its own whose character format marks it as a stand-in, and
// gives the real one back when its text is read. Positions stay the same, each is one code unit
// either way. The same noncharacters without the mark are the user's own and stay as they are.
//
// TMemo is such a text control: whatever the user types, commits through an input method, pastes
// or drops goes in as it stands (a held character behind its stand-in, a noncharacter kept, a line
// break typed with Shift+Enter a real line end), and what it copies, cuts or drags is the real text.

#include <QPlainTextEdit>
#include <QString>
#include <QTextCharFormat>

#include <cstdint>

class QKeyEvent;
class QLineEdit;
class QMimeData;
class QTextCursor;
class QTextDocument;

namespace HeldText {

bool IsHeld(QChar C);
bool HoldsAny(const QString &AText);
// The stand-in of a held character (U+FDD2 for the paragraph separator, U+FDD3 and U+FDD4 for the
// two frame bounds), and the held character a stand-in code point names (C itself for another).
QChar StandInFor(QChar AHeld);
QChar HeldFor(QChar AStandIn);
// The format marks a stand-in.
bool IsStandInFormat(const QTextCharFormat &AFormat);
// AFormat without the mark of a stand-in.
QTextCharFormat PlainFormat(QTextCharFormat AFormat);

// Puts ANewText in at the cursor (in place of its selection), line ends CR or LF, each run of held
// characters as marked stand-ins and the rest without the mark; the cursor's position after it.
int32_t Insert(QTextCursor &ACursor, const QString &ANewText);
// The control's selection replaced by ANewText as Insert puts it in, in one edit block (one step to
// undo); the caret after the new text, in view.
void ReplaceSelection(QPlainTextEdit *AEdit, const QString &ANewText);
// The control's whole text becomes AText (line ends CR or LF; through its own setPlainText), its
// held characters behind stand-ins, each run of them marked at once, in one edit block (the
// document lays its lines out once). True when it holds one.
bool SetEditText(QPlainTextEdit *AEdit, const QString &AText);
// Gives back the held characters for the stand-ins of AText, the document's text from AStart: the
// document's runs of characters from the first stand-in on, each read once.
void PutBack(const QTextDocument *ADocument, QString &AText, int32_t AStart);
// The document's text as the user sees it, each line end ALineEnd, held characters given back,
// every other character (a line separator, a no-break space) as it is.
QString DocumentText(const QTextDocument *ADocument, QChar ALineEnd);
// The cursor's selection as the user sees it: each line end ALineEnd, held characters given back.
QString SelectedText(const QTextCursor &ACursor, const QString &ALineEnd);

// AText without the white space around it, as QString::trimmed() but a line or paragraph separator
// is score text, not white space around it, and stays: for a one-line field, which holds every held
// character as it is.
QString Trimmed(const QString &AText);

// A text box of a dialog: its text set without its signals (as SetEditText sets it), and read back
// with the held characters as they are, line ends LF.
void SetMemoText(QPlainTextEdit *AMemo, const QString &AText);
QString MemoText(const QPlainTextEdit *AMemo);

// The text a key types: its text when every character is printable or a noncharacter and no
// Ctrl, Alt or Meta is held; else empty.
QString TypedText(const QKeyEvent *AKey);
// A one-line field drops a noncharacter typed into it: a key typing one into an editable field
// (AWatched) puts its text in as the field's own typing would. True when it did.
bool TypeIntoLineEdit(QObject *AWatched, const QKeyEvent *AKey);

class TMemo : public QPlainTextEdit
{
public:
    explicit TMemo(QWidget *AParent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *ASource) const override;
    void insertFromMimeData(const QMimeData *ASource) override;

    // Puts ANewText in place of the cursor's selection (Insert), noting whether the document now
    // holds stand-ins; the cursor's position after it.
    int32_t InsertAt(QTextCursor &ACursor, const QString &ANewText);
    // The control's whole text (SetEditText).
    void SetHeldText(const QString &AText);
    // Gives back the held characters for the stand-ins of AText, the document's text from AStart.
    void PutBackHeldCharacters(QString &AText, int32_t AStart) const;

private:
    // The document holds stand-ins (set once one went in, until a new text is put in whole).
    bool FbHoldsStandIns = false;
    // Typed or inserted text goes in through Insert in place of the selection when the control
    // itself would not put it in as it stands: it holds a held character or a noncharacter (which
    // the control drops), or the caret's format is a stand-in's, which the new text must not take
    // on. True when it went in that way.
    bool InsertTypedText(const QString &AText);
    // The selection replaced by a text (HeldText::ReplaceSelection).
    void ReplaceSelection(const QString &AText);
};

} // namespace HeldText
