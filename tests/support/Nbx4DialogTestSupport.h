#pragma once
// Helpers of the dialog tests: modal forms driven offscreen, a picture's ink, labels that show whole.

#include "Nbx4.HMI.Common.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

// Whether a picture holds any pixel that is not opaque white.
inline bool Nbx4HasInk(const QImage &APicture)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (I.pixel(x, y) != 0xFFFFFFFFu) return true;
    return false;
}

// Every modal form the code runs from now on is shown offscreen and handed to ADrive; its modal
// result is the form's own. The caller resets the answerer (SetModalAnswerer(nullptr)) when done.
template <class TForm>
void Nbx4DriveModalForms(const std::function<void(TForm &)> &ADrive)
{
    TNbx4HMICommon::SetModalAnswerer([ADrive](QDialog *AForm) {
        AForm->show();
        ADrive(*static_cast<TForm *>(AForm));
        return AForm->result();
    });
}

// The lines a label's text is drawn in at the width AWidth: its own lines, each wrapped as the label
// wraps it when it wraps words.
inline QStringList Nbx4LabelLines(const QLabel *ALabel, const QString &AText, bool bRich, int AWidth)
{
    QStringList ALines;
    QTextDocument ADocument;
    ADocument.setDocumentMargin(0);
    ADocument.setDefaultFont(ALabel->font());
    if (bRich)
        ADocument.setHtml(AText);
    else
        ADocument.setPlainText(AText);
    QTextOption AOption = ADocument.defaultTextOption();
    AOption.setWrapMode(ALabel->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    ADocument.setDefaultTextOption(AOption);
    ADocument.setTextWidth(ALabel->wordWrap() ? AWidth : -1);
    ADocument.size(); // lays the blocks out
    for (QTextBlock ABlock = ADocument.begin(); ABlock.isValid(); ABlock = ABlock.next()) {
        const QTextLayout *ALayout = ABlock.layout();
        for (int i = 0; ALayout && i < ALayout->lineCount(); ++i) {
            const QTextLine ALine = ALayout->lineAt(i);
            ALines << ABlock.text().mid(ALine.textStart(), ALine.textLength());
        }
    }
    return ALines;
}

// The labels of a window whose text does not show whole: text that needs more room than the label's
// rectangle, text cut by the edge of a parent (a group box, the window itself), or a line of it that
// is punctuation alone (a sentence's last mark wrapped or broken onto a line of its own). One entry
// per fault: "name: text (why)". A window not yet shown is sized as a modal run sizes it and laid out
// without being put on the screen, so that its layouts place the labels; it is hidden again after.
inline QStringList Nbx4ClippedLabels(QWidget *AForm)
{
    const bool bWasVisible = AForm->isVisible();
    const bool bWasOffScreen = AForm->testAttribute(Qt::WA_DontShowOnScreen);
    if (!bWasVisible) {
        if (!AForm->parentWidget() && !AForm->testAttribute(Qt::WA_Moved)) AForm->adjustSize();
        AForm->setAttribute(Qt::WA_DontShowOnScreen, true);
        AForm->show();
    }
    QStringList AResult;
    for (const QLabel *L : AForm->findChildren<QLabel *>()) {
        const QString AText = L->text();
        if (AText.trimmed().isEmpty() || !L->isVisibleTo(AForm)) continue;
        const QString AName = (L->objectName().isEmpty() ? QStringLiteral("(label)") : L->objectName())
            + QStringLiteral(": ") + QString(AText).replace(u'\n', u'|');
        const QRect R = L->contentsRect().marginsRemoved(QMargins(L->margin(), L->margin(), L->margin(), L->margin()));
        // The part of the label its parents leave in sight, in the label's own coordinates; what a
        // scroll area holds is brought into sight by scrolling, so its view does not cut.
        QRect AInSight = L->rect();
        for (const QWidget *W = L; W != AForm && W->parentWidget(); W = W->parentWidget()) {
            const QWidget *AParent = W->parentWidget();
            if (qobject_cast<const QAbstractScrollArea *>(AParent->parentWidget())) break;
            // A parent's frame and title (a group box's) are no room for a label's text.
            const QRect AContents = AParent->contentsRect();
            AInSight &= QRect(L->mapFrom(AParent, AContents.topLeft()), AContents.size());
        }
        // A label wholly out of sight belongs to a part of the window that is folded away.
        if (AInSight.isEmpty()) continue;
        const bool bRich
            = L->textFormat() == Qt::RichText || (L->textFormat() == Qt::AutoText && Qt::mightBeRichText(AText));
        QRect AInk; // where the text is drawn, in the label's coordinates
        if (bRich) {
            QTextDocument ADocument;
            ADocument.setDocumentMargin(0);
            ADocument.setDefaultFont(L->font());
            ADocument.setHtml(AText);
            if (L->wordWrap()) ADocument.setTextWidth(R.width());
            const QSize ANeeded(int(std::ceil(ADocument.idealWidth())), int(std::ceil(ADocument.size().height())));
            AInk = QStyle::alignedRect(L->layoutDirection(), L->alignment(), ANeeded, R);
        } else {
            int AFlags = int(L->alignment()) | (L->wordWrap() ? int(Qt::TextWordWrap) : 0);
            if (L->buddy()) AFlags |= int(Qt::TextShowMnemonic);
            AInk = L->fontMetrics().boundingRect(R, AFlags, AText);
        }
        for (const QString &ALine : Nbx4LabelLines(L, AText, bRich, R.width()))
            if (!ALine.trimmed().isEmpty()
                && std::all_of(ALine.begin(), ALine.end(), [](QChar Ch) { return Ch.isPunct() || Ch.isSpace(); })) {
                AResult << AName + QStringLiteral(" (a line of punctuation alone: ") + ALine + QStringLiteral(")");
                break;
            }
        if (AInk.width() > R.width() || AInk.height() > R.height())
            AResult << AName
                    + QStringLiteral(" (needs %1x%2, has %3x%4)")
                          .arg(AInk.width())
                          .arg(AInk.height())
                          .arg(R.width())
                          .arg(R.height());
        else if (!AInSight.contains(AInk & R))
            AResult << AName
                    + QStringLiteral(" (cut by its parent: drawn at %1,%2 %3x%4, in sight %5,%6 %7x%8)")
                          .arg(AInk.x())
                          .arg(AInk.y())
                          .arg(AInk.width())
                          .arg(AInk.height())
                          .arg(AInSight.x())
                          .arg(AInSight.y())
                          .arg(AInSight.width())
                          .arg(AInSight.height());
    }
    if (!bWasVisible) {
        AForm->hide();
        AForm->setAttribute(Qt::WA_DontShowOnScreen, bWasOffScreen);
    }
    return AResult;
}
