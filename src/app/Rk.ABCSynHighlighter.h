#pragma once
// The colouring of the text view. The view decides the look of every text position from the
// structure buffer in one sweep (a style code per position); this highlighter only hands those
// codes to Qt block by block, so that colouring never touches the document's content, its
// modified flag or the edit history.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <cstdint>
#include <vector>

// A style code: a colour in the low bits, bold and italic as flags. Code 0 is the plain look.
enum TRkABCSynColor : uint8_t
{
    ascDefault, // black, the plain look
    ascSilver,
    ascGreen,
    ascNavy,
    ascFuchsia,
    ascBlue,
    ascBlack,
    ascMaroon,
    ascSkyBlue,
    ascPurple,
    ascColorCount
};

constexpr uint8_t ascBold = 0x40;
constexpr uint8_t ascItalic = 0x80;
constexpr uint8_t ascColorMask = 0x3F;

class TRkABCSynHighlighter : public QSyntaxHighlighter
{
public:
    explicit TRkABCSynHighlighter(QObject *AParent);

    // One code per text position (positions past the end of the array stay plain).
    void SetStyles(std::vector<uint8_t> &&AStyles) { FStyles = std::move(AStyles); }
    const std::vector<uint8_t> &Styles() const { return FStyles; }

    static QColor ColorOf(uint8_t AStyle);

protected:
    void highlightBlock(const QString &AText) override;

private:
    std::vector<uint8_t> FStyles;
    std::array<QTextCharFormat, 256> FFormats;
};
