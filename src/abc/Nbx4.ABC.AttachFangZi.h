#pragma once
// The record of an attached volta: a volta bracket, a repeat bracket without count, or a plain
// dashed, solid or wave line, hung on a basic symbol by the attachments section.

#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.PureNoteStyle.h"

#include <QString>

#include <cstdint>

struct TrecNbx4SymbolAttachFangZi
{
    // The volta text keeps at most this many characters.
    static constexpr int32_t MaxTextLength = 200;

    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TNbx4AttachFangZiType FangZiType = afztFangZi;
    TNbx4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length = 30.0f; // mm
    QString Text_ABC = QStringLiteral("1."); // as written, escapes not decoded
    bool bOcupy = false;
    bool bAutoAlign = false;
    // The last text stored was longer than MaxTextLength and lost its tail.
    bool bABCText_Cut = false;

    // The default note style, a length of 30 mm, the text "1.", taking no room.
    void SetToDefault(TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlignOn)
    {
        *this = TrecNbx4SymbolAttachFangZi();
        FangZiType = AType;
        ContinueStyle = AContinueStyle;
        bAutoAlign = bAutoAlignOn;
    }
    void SetText(const QString &AText)
    {
        bABCText_Cut = AText.size() > MaxTextLength;
        Text_ABC = AText.left(MaxTextLength);
    }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
};
