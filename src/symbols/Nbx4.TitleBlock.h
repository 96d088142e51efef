#pragma once
// Text layout of the title block, shared with texts and attached texts: a text spread evenly over
// a given width, and a column of such texts.

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.GDIPlus.Path.h"

#include <QStringList>

// The text with its left-top at APt, its characters spread so that it spans AWidth (never closer
// than their natural spacing); a spread below 0.1 mm draws the text as it is, centred in AWidth.
// The result is the text's box at APt with its width replaced by AWidth.
TGPRectF TitleBlock_CreatePath_ScatterAlignedText(const QString &AText, TNbx4FontUsage AUsage, const TGPPointF &APt,
    float AWidth, bool bOnlyCalc, TGPGraphicsPath &APath);
// One text per line, one line spacing of the font apart, all spread to the widest of them (at
// least AMinWidth). The result is the block: (APt, that width, lines x line spacing).
TGPRectF TitleBlock_CreatePath_MultiLineText(TNbx4FontUsage AUsage, const QStringList &ANames, const TGPPointF &APt,
    float AMinWidth, bool bOnlyCalc, TGPGraphicsPath &APath);
