#include "MyUtils.HeldText.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace HeldText {

namespace {
constexpr int cHeldCharProperty = QTextFormat::UserProperty + 0x4E42;
} // namespace

bool IsHeld(QChar C)
{
    return C == QChar::ParagraphSeparator || C.unicode() == 0xFDD0 || C.unicode() == 0xFDD1;
}

bool HoldsAny(const QString &AText)
{
    return std::any_of(AText.begin(), AText.end(), IsHeld);
}

bool IsStandInFormat(const QTextCharFormat &AFormat)
{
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
    // The text between held characters goes in without the stand-in's mark, each held character as
    // a marked stand-in.
    qsizetype From = 0;
    for (qsizetype i = 0; i <= Text.size(); ++i) {
        if (i < Text.size() && !IsHeld(Text.at(i))) continue;
        if (i > From) {
            QString Part = Text.mid(From, i - From);
            Part.replace(u'\r', QChar::ParagraphSeparator);
            C.insertText(Part, Plain);
        }
        if (i < Text.size()) {
            QTextCharFormat AMarked = Plain;
            AMarked.setProperty(cHeldCharProperty, int(Text.at(i).unicode()));
            C.insertText(QString(QChar(cStandIn)), AMarked);
        }
        From = i + 1;
    }
    return C.position();
}

bool SetEditText(QPlainTextEdit *AEdit, const QString &AText)
{
    QTextDocument *ADocument = AEdit->document();
    QString Text = AText;
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(u'\r', u'\n');
    std::vector<std::pair<int32_t, QChar>> Held;
    for (qsizetype i = 0; i < Text.size(); ++i)
        if (IsHeld(Text.at(i))) {
            Held.emplace_back(int32_t(i), Text.at(i));
            Text[i] = QChar(cStandIn);
        }
    AEdit->setPlainText(Text);
    if (Held.empty()) return false;
    // Each run of one held character marked at once, all in one edit block: the document lays its
    // lines out again once, not once for every mark.
    QTextCursor C(ADocument);
    C.beginEditBlock();
    for (std::size_t k = 0; k < Held.size();) {
        std::size_t e = k + 1;
        while (e < Held.size() && Held[e].first == Held[e - 1].first + 1 && Held[e].second == Held[k].second) ++e;
        C.setPosition(Held[k].first);
        C.setPosition(Held[e - 1].first + 1, QTextCursor::KeepAnchor);
        QTextCharFormat AMarked = C.charFormat();
        AMarked.setProperty(cHeldCharProperty, int(Held[k].second.unicode()));
        C.setCharFormat(AMarked);
        k = e;
    }
    C.endEditBlock();
    return true;
}

void PutBack(const QTextDocument *ADocument, QString &AText, int32_t AStart)
{
    const qsizetype AFirst = AText.indexOf(QChar(cStandIn));
    if (AFirst < 0) return;
    const int32_t AEnd = AStart + int32_t(AText.size());
    for (QTextBlock B = ADocument->findBlock(AStart + int32_t(AFirst)); B.isValid() && B.position() < AEnd; B = B.next())
        for (QTextBlock::iterator It = B.begin(); !It.atEnd(); ++It) {
            const QTextFragment F = It.fragment();
            if (!F.isValid()) continue;
            const QVariant AHeld = F.charFormat().property(cHeldCharProperty);
            if (!AHeld.isValid()) continue;
            const int32_t From = std::max(F.position(), AStart), To = std::min(F.position() + F.length(), AEnd);
            for (int32_t p = From; p < To; ++p)
                if (AText[p - AStart] == QChar(cStandIn)) AText[p - AStart] = QChar(char16_t(AHeld.toInt()));
        }
}

QString DocumentText(const QTextDocument *ADocument, QChar ALineEnd)
{
    QString Text = ADocument->toRawText();
    Text.replace(QChar::ParagraphSeparator, ALineEnd);
    PutBack(ADocument, Text, 0);
    return Text;
}

QString Trimmed(const QString &AText)
{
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
    const QSignalBlocker ABlocker(AMemo);
    SetEditText(AMemo, AText);
}

QString MemoText(const QPlainTextEdit *AMemo)
{
    return AMemo ? DocumentText(AMemo->document(), u'\n') : QString();
}

} // namespace HeldText
