#pragma once
// The record of the extension-glyph attachment: one or more glyphs of the core font's extension set
// hung on a basic symbol, each with an optional position and transform, written as a braced list
// ("{{\uF0D4}, {1.50, 0.00, \uF00C, 2.00, 1.00}}"). This unit holds the list's records, its reader
// and writer, and the attachment's value record; the symbol that draws it is
// Nbx4.Symbol.AttachExtend.
//
// Positions are in digit cells of the core font (the cell of a note digit: 0.4 by 0.5 of the font's
// size). A list is centred horizontally on the attachment's anchor; each glyph's text box has its
// top-left at the glyph's position.

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.PureNoteStyle.h"

#include <QString>

#include <vector>

struct TrecNbx4AttachExtendDataItem
{
    QString Text_ABC; // the glyph's text as escaped in the score text
    TGPPointF Pos;
    TrecNbx4SymbolTransform2 Transform;

    void SetToDefault();
    void Initialize(const QString &AText_ABC, const TGPPointF &APos, const TrecNbx4SymbolTransform2 &ATransform);
    bool IsInvalid() const { return Text_ABC.isEmpty(); }
    // The unescaped text is exactly one character (one code point), handed out.
    bool IsSingleChar(char32_t &ACode) const;
    // "{" [x, y, ] text [, transform] "}": the position only when not (0, 0), the transform only when
    // not the identity.
    QString ToABCText() const;
    // The glyph's outline and its text box (see the unit's head); no path when bOnlyCalc.
    TGPRectF ToPath(TGPGraphicsPath &APath, bool bOnlyCalc) const;
};

struct TrecNbx4AttachExtendData
{
    std::vector<TrecNbx4AttachExtendDataItem> Items;

    void SetToDefault() { Items.clear(); }
    // Appends the item unless it has no text.
    void AddItem(const TrecNbx4AttachExtendDataItem &AItem);
    int32_t GetItemCount() const { return int32_t(Items.size()); }
    bool IsEmtpy() const { return Items.empty(); }
    bool IsSingleChar(char32_t &ACode) const;
    bool IsBrace_ZhiKuoHao() const;
    // The first glyph steps to the next (previous) character of the core font; False when the list
    // is empty or the font has no such character.
    bool EditFirstChar_Next();
    bool EditFirstChar_Prev();
    // Each item's text joined by ", ", the whole in braces when bWithBraces.
    QString ToABCText(bool bWithBraces = true) const;
    // The items' outlines joined, centred horizontally on the origin; the united text boxes.
    TGPRectF ToPath(TGPGraphicsPath &APath, bool bOnlyCalc) const;
};

// The glyph list at the start of ARange: "{" up to its matching "}". ALast is that "}". False when
// no item reads; reading stops at the first item that does not.
bool ABC_AttachExtend_ReadData(const QString &AText, const TRkRange &ARange, TrecNbx4AttachExtendData &AData,
    int32_t &ALast);
bool ABC_AttachExtend_ReadData(const QString &AText, TrecNbx4AttachExtendData &AData);

struct TrecNbx4SymbolAttachExtend
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TNbx4CharArray2 Text_ABC {}; // the whole list text
    TrecNbx4SymbolTransform2 Transform; // applied to the whole list
    TNbx4AttachmentsOcupyTypes Ocupy;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;
    // The last list text stored was longer than the 1000 characters the record keeps and lost its tail.
    bool bABCText_Cut = false;

    TrecNbx4SymbolAttachExtend() { SetToDefault(); }
    void SetToDefault();
    void Initialize(const QString &AListText_ABC, float ASx, float ASy, TNbx4AttachmentsOcupyTypes AOcupy,
        bool AMirror, bool AItalic, const TrecNbx4Rotate &ARotate);
    // One glyph given by its character.
    void Initialize(char32_t ACode, float ASx, float ASy, TNbx4AttachmentsOcupyTypes AOcupy);
    void SetABCTextFromEscapedText(const QString &AText_ABC)
    {
        bABCText_Cut = AText_ABC.size() > int32_t(std::tuple_size_v<TNbx4CharArray2>) - 1;
        Text_ABC = ABC_StringToCharArray2(AText_ABC);
    }
    QString GetABCText() const { return ABC_CharArray2ToString(Text_ABC); }
    bool GetData(TrecNbx4AttachExtendData &AData) const;
    TGPColor GetColor() const;
    // The list's outline under the record's transform; ALayoutBounds is the list's text box
    // transformed, AOutlineBounds the transformed outline's own bounds. False (all empty) when the
    // list does not read.
    bool GetPath(TGPGraphicsPath &APath, TGPRectF &ALayoutBounds, TGPRectF &AOutlineBounds) const;
    bool EditFirstChar_Next();
    bool EditFirstChar_Prev();
    bool IsBrace_ZhiKuoHao() const;
    bool IsSingleChar(char32_t &ACode) const;
    // The list is the single line piece U+F00C; AVertical is always False here.
    bool IsLineSymbol(bool &AVertical) const;
    // The attachment's values: text, transform, ocupy, colour, automatic colour; only the text and
    // transform when the ocupy set is empty and the colour automatic, and the text alone for the
    // identity transform.
    QString ToABCText() const;
};
