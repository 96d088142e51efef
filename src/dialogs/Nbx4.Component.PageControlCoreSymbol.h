#pragma once
// The symbol palette: one tab per group of the core font's extension glyphs ("通用1" ... "其他"),
// each a grid of 40 x 40 buttons with 32 x 32 pictures of the glyphs and the glyph's code in the
// hint. A click hands the glyph to the owner's callback, or, without one, posts it to the main
// window (group; button index in the high word, code point in the low word). The floating tool
// window and the extension-symbol picker both show it.
//
// The grid of picture buttons (TNbx4ImageButtonGroup) also carries the floating tool's pages of
// special-text characters. Pictures are drawn when a tab is first looked at, so a palette that is
// never opened costs nothing.

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.ExtendSymbols.h"

#include <QImage>
#include <QScrollArea>
#include <QTabWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QGridLayout;
class QToolButton;

// The scale at which a "6" of the font usage fills 40 % of a 32-pixel-wide picture.
float Nbx4PaletteCharScale(TNbx4FontUsage AFontUsage);
// One character in a 32 x 32 picture: white ground, the character black at AScale, centred; a
// character that cannot be drawn gives a black picture.
QImage Nbx4DrawPaletteCharImage(TNbx4FontUsage AFontUsage, char16_t AChar, float AScale);

// A grid of picture buttons filling its place (scrolling when they do not fit); its tag names the
// group it shows. Clicked gives the button's index.
class TNbx4ImageButtonGroup : public QScrollArea
{
    Q_OBJECT

public:
    explicit TNbx4ImageButtonGroup(int32_t ATag, QWidget *AParent = nullptr);

    int32_t Tag() const { return FTag; }
    // Appends a button with the picture and the hint.
    QToolButton *AddButton(const QImage &AImage, const QString &AHint);
    // Gives button AIndex a new picture, keeping the button and its hint.
    void SetButtonImage(int32_t AIndex, const QImage &AImage);
    int32_t ButtonCount() const { return int32_t(FButtons.size()); }
    QToolButton *Button(int32_t AIndex) const;
    QImage ButtonImage(int32_t AIndex) const;

signals:
    void ButtonClicked(int32_t AIndex);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void Relayout();

    int32_t FTag;
    QWidget *FInner = nullptr;
    std::vector<QToolButton *> FButtons;
    std::vector<QImage> FImages;
    int32_t FColumns = 0;
};

class TNbx4PageControlCoreSymbol : public QTabWidget
{
    Q_OBJECT

public:
    // AUnicode: the code point of the clicked glyph.
    using TButtonClickedProc = std::function<void(QObject *ASender, char16_t AUnicode)>;

    // The palette as a child of AParent; an empty callback makes the clicks post to the main window.
    TNbx4PageControlCoreSymbol(TButtonClickedProc AButtonClickedProc, QWidget *AParent);

    // The button group of a group's tab, its pictures drawn.
    TNbx4ImageButtonGroup *ButtonGroup(int32_t AGroup);
    // A click on button AIndex of group AGroup.
    void SymbolButtonClick(int32_t AGroup, int32_t AIndex);

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void BuildPage(int32_t AGroup);

    TButtonClickedProc FButtonClickedProc;
    float FScale = 0.0f;
    std::vector<TNbx4ImageButtonGroup *> FGroups;
    std::vector<bool> FBuilt;
};
