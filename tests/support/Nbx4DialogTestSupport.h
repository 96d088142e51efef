#pragma once
// Helpers of the dialog tests: modal forms driven offscreen, a picture's ink, labels that show whole.

#include "Nbx4.HMI.Common.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>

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

// The labels of a form whose text does not show whole: text cut at a side of the label's rectangle,
// or a line of it that is a lone punctuation mark. One entry per label: "name: text (why)". The form
// is sized as a modal run sizes it and shown (offscreen), so that its layouts place the labels.
inline QStringList Nbx4ClippedLabels(QDialog *AForm)
{
    if (!AForm->parentWidget() && !AForm->testAttribute(Qt::WA_Moved)) AForm->adjustSize();
    const bool bWasVisible = AForm->isVisible();
    AForm->show();
    QStringList AResult;
    for (const QLabel *L : AForm->findChildren<QLabel *>()) {
        const QString AText = L->text();
        if (AText.trimmed().isEmpty() || !L->isVisibleTo(AForm)) continue;
        const QString AName = (L->objectName().isEmpty() ? QStringLiteral("(label)") : L->objectName())
            + QStringLiteral(": ") + QString(AText).replace(u'\n', u'|');
        const QRect R = L->contentsRect().marginsRemoved(QMargins(L->margin(), L->margin(), L->margin(), L->margin()));
        QSize ANeeded;
        const bool bRich
            = L->textFormat() == Qt::RichText || (L->textFormat() == Qt::AutoText && Qt::mightBeRichText(AText));
        if (bRich) {
            QTextDocument ADocument;
            ADocument.setDocumentMargin(0);
            ADocument.setDefaultFont(L->font());
            ADocument.setHtml(AText);
            if (L->wordWrap()) ADocument.setTextWidth(R.width());
            ANeeded = QSize(int(std::ceil(ADocument.idealWidth())), int(std::ceil(ADocument.size().height())));
        } else {
            const int AFlags = int(L->alignment()) | (L->wordWrap() ? int(Qt::TextWordWrap) : 0);
            ANeeded = L->fontMetrics().boundingRect(R, AFlags, AText).size();
            for (const QString &ALine : AText.split(u'\n'))
                if (!ALine.trimmed().isEmpty()
                    && std::all_of(ALine.begin(), ALine.end(), [](QChar Ch) { return Ch.isPunct() || Ch.isSpace(); }))
                    AResult << AName + QStringLiteral(" (a line of punctuation alone)");
        }
        if (ANeeded.width() > R.width() || ANeeded.height() > R.height())
            AResult << AName
                    + QStringLiteral(" (needs %1x%2, has %3x%4)")
                          .arg(ANeeded.width())
                          .arg(ANeeded.height())
                          .arg(R.width())
                          .arg(R.height());
    }
    if (!bWasVisible) AForm->hide();
    return AResult;
}
