#include "MyUtils.HeldText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace HeldText {

namespace {
// The mark lives under this key in the user range of format properties; nothing else in these
// documents may use the same key.
constexpr int cHeldCharProperty = QTextFormat::UserProperty + 0x4E42;
// The two arrays are paired by index: U+FDD2 stands for U+2029, U+FDD3 for U+FDD0, U+FDD4 for
// U+FDD1. A new pair must be added to both, and to IsHeld.
constexpr char16_t cStandIns[] = {0xFDD2, 0xFDD3, 0xFDD4};
constexpr char16_t cHelds[] = {0x2029, 0xFDD0, 0xFDD1};

// Not a control character.
bool IsTypedCharacter(QChar C)
{
    return C.unicode() >= 0x20 && C.unicode() != 0x7F;
}
} // namespace

bool IsHeld(QChar C)
{
    return C == QChar::ParagraphSeparator || C.unicode() == 0xFDD0 || C.unicode() == 0xFDD1;
}

bool HoldsAny(const QString &AText)
{
    return std::any_of(AText.begin(), AText.end(), IsHeld);
}

QChar StandInFor(QChar AHeld)
{
    for (std::size_t k = 0; k < std::size(cHelds); ++k)
        if (AHeld.unicode() == cHelds[k]) return QChar(cStandIns[k]);
    return AHeld;
}

QChar HeldFor(QChar AStandIn)
{
    for (std::size_t k = 0; k < std::size(cStandIns); ++k)
        if (AStandIn.unicode() == cStandIns[k]) return QChar(cHelds[k]);
    return AStandIn;
}

bool IsStandInFormat(const QTextCharFormat &AFormat)
{
    // The mark decides, not the character, since a text may contain U+FDD2 in its own right.
    return AFormat.hasProperty(cHeldCharProperty);
}

QTextCharFormat PlainFormat(QTextCharFormat AFormat)
{
    AFormat.clearProperty(cHeldCharProperty);
    return AFormat;
}

int32_t Insert(QTextCursor &C, const QString &ANewText)
{
    QString Text = ANewText;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    // Line ends wait as CR and become U+2029 only after held characters have been sought; changed
    // earlier, they could not be told from a held U+2029.
    Text.replace(u'\n', u'\r');
    const QTextCharFormat Plain = PlainFormat(C.charFormat());
    if (!HoldsAny(Text)) {
        Text.replace(u'\r', QChar::ParagraphSeparator);
        // Text put in right after a stand-in would take on its mark.
        if (IsStandInFormat(C.charFormat()))
            C.insertText(Text, Plain);
        else
            C.insertText(Text);
        return C.position();
    }
    // The text between held characters goes in without the stand-in's mark, each run of held
    // characters as marked stand-ins at once.
    QTextCharFormat AMarked = Plain;
    AMarked.setProperty(cHeldCharProperty, true);
    qsizetype From = 0;
    while (From < Text.size()) {
        const bool bHeld = IsHeld(Text.at(From));
        qsizetype To = From + 1;
        while (To < Text.size() && IsHeld(Text.at(To)) == bHeld) ++To;
        QString Part = Text.mid(From, To - From);
        if (bHeld) {
            for (QChar &Ch : Part) Ch = StandInFor(Ch);
            C.insertText(Part, AMarked);
        } else {
            Part.replace(u'\r', QChar::ParagraphSeparator);
            C.insertText(Part, Plain);
        }
        From = To;
    }
    return C.position();
}

bool SetEditText(QPlainTextEdit *AEdit, const QString &AText)
{
    QTextDocument *ADocument = AEdit->document();
    QString Text = AText;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Each line end must be one character before the runs are counted, because it takes one
    // position in the document; a CR LF left in place would shift all later marks by one.
    Text.replace(u'\r', u'\n');
    // The runs of held characters, each [start, end).
    std::vector<std::pair<int32_t, int32_t>> Runs;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (!IsHeld(Text.at(i))) continue;
        // Held characters at 3, 4 and 7 give the runs [3, 5) and [7, 8).
        if (!Runs.empty() && Runs.back().second == int32_t(i))
            ++Runs.back().second;
        else
            Runs.emplace_back(int32_t(i), int32_t(i) + 1);
        // Replaced before the text is set, as setPlainText would take a U+2029 for a paragraph
        // end.
        Text[i] = StandInFor(Text.at(i));
    }
    AEdit->setPlainText(Text);
    if (Runs.empty()) return false;
    // Each run of held characters marked at once, all in one edit block: the document lays its
    // lines out again once, not once for every mark.
    QTextCursor C(ADocument);
    C.beginEditBlock();
    for (const auto &[From, To] : Runs) {
        C.setPosition(From);
        C.setPosition(To, QTextCursor::KeepAnchor);
        QTextCharFormat AMarked = C.charFormat();
        AMarked.setProperty(cHeldCharProperty, true);
        C.setCharFormat(AMarked);
    }
    C.endEditBlock();
    return true;
}

void PutBack(const QTextDocument *ADocument, QString &AText, int32_t AStart)
{
    const auto AFirstIt = std::find_if(AText.cbegin(), AText.cend(), [](QChar Ch) { return HeldFor(Ch) != Ch; });
    if (AFirstIt == AText.cend()) return;
    const int32_t AFirst = int32_t(AFirstIt - AText.cbegin());
    const int32_t AEnd = AStart + int32_t(AText.size());
    for (QTextBlock B = ADocument->findBlock(AStart + AFirst); B.isValid() && B.position() < AEnd; B = B.next())
        for (QTextBlock::iterator It = B.begin(); !It.atEnd(); ++It) {
            const QTextFragment F = It.fragment();
            if (!F.isValid() || !IsStandInFormat(F.charFormat())) continue;
            // A fragment may reach beyond the piece: with AStart 10 and a piece of 5, a fragment
            // covering 8 to 11 is cut to 10 and 11, which are indexes 0 and 1 of AText.
            const int32_t From = std::max(F.position(), AStart), To = std::min(F.position() + F.length(), AEnd);
            for (int32_t p = From; p < To; ++p) AText[p - AStart] = HeldFor(AText.at(p - AStart));
        }
}

QString DocumentText(const QTextDocument *ADocument, QChar ALineEnd)
{
    QString Text = ADocument->toRawText();
    // Line ends are replaced before the held characters return, or a held U+2029 would become a
    // line end too. ALineEnd is a single character, so the positions still fit for PutBack.
    Text.replace(QChar::ParagraphSeparator, ALineEnd);
    PutBack(ADocument, Text, 0);
    return Text;
}

QString SelectedText(const QTextCursor &ACursor, const QString &ALineEnd)
{
    // A line end of the document is a paragraph separator in the raw selection; a held one is
    // given back only after the line ends are written.
    const QString ARaw = ACursor.selectedText();
    // ARaw tells where the line ends are, AHeld gives the characters. Both keep the same length,
    // while Text may grow when ALineEnd has more than one character.
    QString AHeld = ARaw;
    PutBack(ACursor.document(), AHeld, ACursor.selectionStart());
    QString Text;
    Text.reserve(ARaw.size());
    for (qsizetype i = 0; i < ARaw.size(); ++i)
        if (ARaw.at(i) == QChar::ParagraphSeparator)
            Text += ALineEnd;
        else
            Text += AHeld.at(i);
    return Text;
}

QString Trimmed(const QString &AText)
{
    // U+2028 and U+2029 count as spaces in Qt but are content here, so the usual trimming would
    // lose them at either end.
    const auto IsAround = [](QChar C) {
        return C.isSpace() && C != QChar::LineSeparator && C != QChar::ParagraphSeparator;
    };
    qsizetype From = 0, To = AText.size();
    while (From < To && IsAround(AText.at(From))) ++From;
    while (To > From && IsAround(AText.at(To - 1))) --To;
    return AText.mid(From, To - From);
}

void SetMemoText(QPlainTextEdit *AMemo, const QString &AText)
{
    if (!AMemo) return;
    // Handlers of the memo's own signals, such as textChanged, do not run while the text is set.
    const QSignalBlocker ABlocker(AMemo);
    SetEditText(AMemo, AText);
}

QString MemoText(const QPlainTextEdit *AMemo)
{
    return AMemo ? DocumentText(AMemo->document(), u'\n') : QString();
}

void ReplaceSelection(QPlainTextEdit *AEdit, const QString &AText)
{
    QTextCursor C = AEdit->textCursor();
    // One edit block makes the removal of the selection and all inserted parts a single undo step.
    C.beginEditBlock();
    const int32_t AEnd = Insert(C, AText);
    C.endEditBlock();
    C.setPosition(AEnd);
    AEdit->setTextCursor(C);
    AEdit->ensureCursorVisible();
}

// ---- Typing --------------------------------------------------------------------------------------------

QString TypedText(const QKeyEvent *AKey)
{
    const QString AText = AKey->text();
    // Keys with Ctrl, Alt or Meta give no text, so the memo passes them to the base control and
    // shortcuts keep working.
    if (AText.isEmpty() || (AKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QString();
    return std::all_of(AText.begin(), AText.end(), IsTypedCharacter) ? AText : QString();
}

bool TypeIntoLineEdit(QObject *AWatched, const QKeyEvent *AKey)
{
    auto *ALine = qobject_cast<QLineEdit *>(AWatched);
    if (!ALine || ALine->isReadOnly() || !ALine->isEnabled()) return false;
    const QString ATyped = TypedText(AKey);
    // An empty text ends here as well, since none_of is true for it. Only a text with a
    // noncharacter is inserted by this function; for all other keys the false result leaves the
    // typing to the line edit.
    if (std::none_of(ATyped.begin(), ATyped.end(), [](QChar C) { return QChar::isNonCharacter(C.unicode()); }))
        return false;
    ALine->insert(ATyped);
    return true;
}

// ---- The text control ------------------------------------------------------------------------------

TMemo::TMemo(QWidget *AParent)
    : QPlainTextEdit(AParent)
{
}

void TMemo::keyPressEvent(QKeyEvent *AEvent)
{
    // Shift+Return would put a line separator inside a line; every line break is a real line end.
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter)
        && (AEvent->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent Plain(AEvent->type(), AEvent->key(), AEvent->modifiers() & ~Qt::ShiftModifier, AEvent->text());
        QPlainTextEdit::keyPressEvent(&Plain);
        // The base class saw only the copy, so its verdict must be carried over to the real event.
        AEvent->setAccepted(Plain.isAccepted());
        return;
    }
    // Printable text typed over the selection, as the control would type it.
    const QString ATyped = TypedText(AEvent);
    if (!ATyped.isEmpty() && InsertTypedText(ATyped)) {
        AEvent->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(AEvent);
}

void TMemo::inputMethodEvent(QInputMethodEvent *AEvent)
{
    // Only a plain commit is taken over. A composition still in progress, or one that replaces
    // surrounding text, stays with the base class.
    if (AEvent->preeditString().isEmpty() && AEvent->replacementLength() == 0 && !AEvent->commitString().isEmpty()
        && InsertTypedText(AEvent->commitString())) {
        AEvent->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(AEvent);
}

bool TMemo::InsertTypedText(const QString &AText)
{
    if (isReadOnly()) return false;
    // The control itself drops a noncharacter typed (a stand-in's own code point among them).
    const bool bNonCharacter
        = std::any_of(AText.begin(), AText.end(), [](QChar Ch) { return QChar::isNonCharacter(Ch.unicode()); });
    if (!bNonCharacter && !HoldsAny(AText) && !IsStandInFormat(textCursor().charFormat())) return false;
    ReplaceSelection(AText);
    return true;
}

void TMemo::ReplaceSelection(const QString &AText)
{
    if (HoldsAny(AText)) FbHoldsStandIns = true;
    HeldText::ReplaceSelection(this, AText);
}

int32_t TMemo::InsertAt(QTextCursor &ACursor, const QString &ANewText)
{
    if (HoldsAny(ANewText)) FbHoldsStandIns = true;
    return Insert(ACursor, ANewText);
}

void TMemo::SetHeldText(const QString &AText)
{
    // The whole text is new, so this is the one place where the flag may also fall back to false.
    FbHoldsStandIns = SetEditText(this, AText);
}

void TMemo::PutBackHeldCharacters(QString &AText, int32_t AStart) const
{
    if (FbHoldsStandIns) PutBack(document(), AText, AStart);
}

QMimeData *TMemo::createMimeDataFromSelection() const
{
    const QTextCursor C = textCursor();
    if (!C.hasSelection()) return QPlainTextEdit::createMimeDataFromSelection();
    // A line end of the document is a line feed on the clipboard, as the control gives it; a
    // stand-in is the character it holds.
    auto *AData = new QMimeData;
    // Only plain text is offered, so neither formats nor marks leave the control. The caller takes
    // ownership of the returned object.
    AData->setText(SelectedText(C, QStringLiteral("\n")));
    return AData;
}

bool TMemo::canInsertFromMimeData(const QMimeData *ASource) const
{
    return ASource && ASource->hasText();
}

void TMemo::insertFromMimeData(const QMimeData *ASource)
{
    if (!ASource || !ASource->hasText() || isReadOnly()) return;
    const QString AText = ASource->text();
    // An empty text on the clipboard must not delete the selection.
    if (AText.isEmpty()) return;
    ReplaceSelection(AText);
}

} // namespace HeldText
