/*
 * Turns style codes, one byte per document position, into Qt character formats. The constructor
 * prepares a format for each of the 256 byte values, so highlightBlock can index the table with
 * any code unchecked. Codes handed to SetStyles show only when the blocks are highlighted again.
 */
#include "Rk.ABCSynHighlighter.h"

#include <QTextBlock>

#include <algorithm>

TRkABCSynHighlighter::TRkABCSynHighlighter(QObject *AParent)
    : QSyntaxHighlighter(AParent)
{
    for (size_t i = 0; i < FFormats.size(); ++i) {
        const uint8_t Style = static_cast<uint8_t>(i);
        QTextCharFormat &F = FFormats[i];
        F.setForeground(ColorOf(Style));
        F.setFontWeight((Style & ascBold) ? QFont::Bold : QFont::Normal);
        F.setFontItalic((Style & ascItalic) != 0);
    }
}

QColor TRkABCSynHighlighter::ColorOf(uint8_t AStyle)
{
    // The mask drops the bold and italic flags: 0x45 is ascBlue with ascBold and gives blue. Black
    // and unnamed codes fall to the default.
    switch (AStyle & ascColorMask) {
    case ascSilver:
        return QColor(192, 192, 192);
    case ascGreen:
        return QColor(0, 128, 0);
    case ascNavy:
        return QColor(0, 0, 128);
    case ascFuchsia:
        return QColor(255, 0, 255);
    case ascBlue:
        return QColor(0, 0, 255);
    case ascMaroon:
        return QColor(128, 0, 0);
    case ascSkyBlue:
        return QColor(166, 202, 240);
    case ascPurple:
        return QColor(128, 0, 128);
    default:
        return QColor(0, 0, 0);
    }
}

// Runs of equal codes become one format range each; plain runs are left without a format.
void TRkABCSynHighlighter::highlightBlock(const QString &AText)
{
    const int64_t Start = currentBlock().position();
    const int64_t Count = static_cast<int64_t>(FStyles.size());
    if (Start >= Count) return;
    const int64_t End = std::min<int64_t>(Start + AText.size(), Count);
    int64_t i = Start;
    while (i < End) {
        const uint8_t Style = FStyles[size_t(i)];
        int64_t j = i + 1;
        while (j < End && FStyles[size_t(j)] == Style) ++j;
        // setFormat counts from the block's start. In a block at position 10 with codes 0, 0, 5,
        // 5, 5 the one call is for offset 2, length 3.
        if (Style != ascDefault) setFormat(int(i - Start), int(j - i), FFormats[Style]);
        i = j;
    }
}
